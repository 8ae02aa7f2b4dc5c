/*
 * Non-modal log window with its own frame, kept as a child of the main window. Lines given to
 * appendLine wait in m_pending, and a zero-interval single-shot timer adds them in one edit on the
 * next pass of the event loop; log() and showEvent add them at once. m_atLastLine follows the
 * vertical scroll bar so the view stays on the last line when the range grows. The screen place is
 * restored on the first show and saved in the destructor only if the window was ever shown.
 */
#include "gui/dialogs/loginoutwindow.h"

#include "base/language.h"
#include "gui/widgets/closeonescape.h"
#include "gui/widgets/windowfit.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {
// Settings section under which the window's place is saved and restored.
const QString kSection = QStringLiteral("Form_LogInOut");
} // namespace

// Qt::Window gives the widget its own frame while it stays owned by the main window.
TForm_LogInOut::TForm_LogInOut(const QString &settingsFile, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window), m_settingsFile(settingsFile), m_mainWindow(mainWindow),
      m_firmwareCaption(new QLabel(this)), m_firmware(new QLabel(QStringLiteral("---"), this)),
      m_log(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("Form_LogInOut"));
    m_firmwareCaption->setObjectName(QStringLiteral("Label_Firmware"));
    m_firmware->setObjectName(QStringLiteral("Label_FirmwareVal"));
    m_firmware->setAccessibleName(QStringLiteral("Firmware Version"));
    m_log->setObjectName(QStringLiteral("SynEdit_LogInOut"));
    m_log->setReadOnly(true);
    m_log->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The system fixed-width font keeps columns of logged data aligned.
    m_log->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QFont bold = m_firmware->font();
    bold.setBold(true);
    m_firmware->setFont(bold);

    auto *top = new QHBoxLayout;
    top->addWidget(m_firmwareCaption);
    top->addWidget(m_firmware);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_log);
    resize(420, 520);
    CloseOnEscape(this);
    ApplyTexts();
    // The view stays at the last line while it is there, also when a long line brings the
    // horizontal scroll bar and so takes height from the view after the lines were added.
    QScrollBar *vertical = m_log->verticalScrollBar();
    // Records whether the user is at the bottom; scrolling up clears the flag, so new lines no
    // longer pull the view down.
    connect(vertical, &QScrollBar::valueChanged, this,
            [this, vertical](int value) { m_atLastLine = value == vertical->maximum(); });
    // When the scrollable range changes while at the bottom, the view follows to the new maximum.
    connect(vertical, &QScrollBar::rangeChanged, this, [this, vertical](int, int maximum) {
        if (m_atLastLine)
            vertical->setValue(maximum);
    });
    // Zero interval with single shot means the timer fires once, after the current batch of
    // appendLine calls.
    m_addPending.setSingleShot(true);
    m_addPending.setInterval(0);
    connect(&m_addPending, &QTimer::timeout, this, &TForm_LogInOut::addPendingLines);
}

// Saving only after a placement means a window that was never shown does not overwrite the kept
// place with its default geometry.
TForm_LogInOut::~TForm_LogInOut()
{
    if (m_settingsFile.isEmpty() || !m_placed)
        return;
    SaveWindowPlace(*this, m_settingsFile, kSection);
}

void TForm_LogInOut::ApplyTexts()
{
    setWindowTitle(pickText(QStringLiteral("gelesenen / geschriebene Daten"),
                            QStringLiteral("Data read / write")));
    m_firmwareCaption->setText(QStringLiteral("Firmware Version : "));
    m_log->setAccessibleName(windowTitle());
}

// Example: three calls in one pass start the timer once, and all three lines are added as one edit
// when it fires.
void TForm_LogInOut::appendLine(const QString &line)
{
    m_pending.append(line);
    if (!m_addPending.isActive())
        m_addPending.start();
}

// Stopping the timer first lets direct calls from log() and showEvent cancel the pending timeout;
// with nothing queued, the view is not moved.
void TForm_LogInOut::addPendingLines()
{
    m_addPending.stop();
    if (m_pending.isEmpty())
        return;
    m_log->appendPlainText(m_pending.join(QLatin1Char('\n')));
    m_pending.clear();
    showLastLineStart();
}

void TForm_LogInOut::showLastLineStart()
{
    // The view's cursor moves along with the appended text to the end of the last line,
    // which would scroll a long line sideways; its start is where the line is read from.
    QTextCursor cursor = m_log->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::StartOfBlock);
    m_log->setTextCursor(cursor);
    m_log->horizontalScrollBar()->setValue(m_log->horizontalScrollBar()->minimum());
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
    m_atLastLine = true;
}

// Flushes the queue first so the caller sees every line appended so far.
QPlainTextEdit *TForm_LogInOut::log()
{
    addPendingLines();
    return m_log;
}

// Queued lines are dropped and the timer stopped so they do not reappear after the view is
// cleared.
void TForm_LogInOut::clear()
{
    m_pending.clear();
    m_addPending.stop();
    m_log->clear();
}

void TForm_LogInOut::setFirmware(const QString &text)
{
    m_firmware->setText(text);
}

// Placement runs once, before the base show. After it, queued lines are added and the view is put
// on the last line's start, even when nothing was queued.
void TForm_LogInOut::showEvent(QShowEvent *event)
{
    ApplyTexts();
    if (!m_placed) {
        m_placed = true;
        restorePlacement();
    }
    QWidget::showEvent(event);
    addPendingLines();
    showLastLineStart();
}

// Uses the kept place when the settings file has one. Otherwise the window is centred on the main
// window's frame; without a main window it starts at the origin. Either way it is kept within the
// work area of the screen under its centre.
void TForm_LogInOut::restorePlacement()
{
    if (!m_settingsFile.isEmpty() && RestoreWindowPlace(*this, m_settingsFile, kSection))
        return;
    // Without a kept place the window opens over the main window, whole on its screen.
    QRect r(0, 0, width(), height());
    if (m_mainWindow)
        r.moveCenter(m_mainWindow->frameGeometry().center());
    setGeometry(KeptInWorkArea(r, QMargins(), WorkAreaAt(r.center())));
}
