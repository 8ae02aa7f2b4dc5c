/*
 * Shows the data log columns as a grid of check box, name and hidden id, and writes each check box
 * change back to the column list it was given by reference. Every show rebuilds the texts and the
 * rows from the built column list, looking up each row's visibility by id in that referenced list.
 * A toggle goes through itemChanged to CheckBoxClicked, which reads the id back from the hidden
 * cell, sets the column's visibility and emits columnsChanged. The referenced list has to outlive
 * this window. F1 and the title bar's help button both emit helpRequested with the same topic.
 */
#include "gui/datalog/tform_quorix_logsettings.h"

#include "base/language.h"
#include "gui/datalog/centredcheckdelegate.h"
#include "gui/datalog/logwindowtopics.h"
#include "gui/widgets/closeonescape.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace {

constexpr int kRowHeight = 18;

} // namespace

TForm_Quorix_LogSettings::TForm_Quorix_LogSettings(tLogDatArray &columns, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowContextHelpButtonHint | Qt::WindowCloseButtonHint),
      m_columns(columns)
{
    setObjectName(QStringLiteral("Form_Quorix_LogSettings"));
    resize(250, 520);
    CloseOnEscape(this);

    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("Grid_Columns"));
    // The third column holds each row's column id as text; it stays hidden and is only read back
    // by CheckBoxClicked.
    m_grid->setColumnCount(3);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setColumnWidth(kCheckColumn, 40);
    m_grid->setColumnWidth(kNameColumn, 160);
    m_grid->setColumnHidden(kIdColumn, true);
    // No cell can be edited or selected; only the check box toggles, through the centred delegate.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setItemDelegateForColumn(kCheckColumn, new TCentredCheckDelegate(m_grid));
    // itemChanged fires for any change of any item, including while the grid is filled; FillGrid
    // blocks signals, so only a user's toggle reaches CheckBoxClicked.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == kCheckColumn)
            CheckBoxClicked(item->row(), item->checkState() == Qt::Checked);
    });

    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("BitBtn_Close"));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addLayout(buttons);

    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { Q_EMIT helpRequested(kLogDataHelpTopic); });
    // The title bar's help button starts the "What's this?" mode of the application.
    qApp->installEventFilter(this);
}

bool TForm_Quorix_LogSettings::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the application, so it sees the mode start from any window.
    // isActiveWindow limits the answer to this window, which leaves the mode at once and asks for
    // the help topic instead. Returning true stops the event there.
    if (event->type() == QEvent::EnterWhatsThisMode && isActiveWindow()) {
        QWhatsThis::leaveWhatsThisMode();
        Q_EMIT helpRequested(kLogDataHelpTopic);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm_Quorix_LogSettings::showEvent(QShowEvent *event)
{
    // Texts and rows are rebuilt on each show, so a language change and column changes made
    // meanwhile in the data log window are picked up.
    ApplyTexts();
    FillGrid();
    QWidget::showEvent(event);
}

void TForm_Quorix_LogSettings::ApplyTexts()
{
    setWindowTitle(
        pickText(QStringLiteral("Einstellungen Daten Log"), QStringLiteral("Settings Data Log")));
    m_close->setText(pickText(QStringLiteral("Schließen"), QStringLiteral("Close")));
    m_close->setAccessibleName(m_close->text());
    m_grid->setAccessibleName(windowTitle());
    m_grid->setHorizontalHeaderLabels({QString(),
                                       pickText(QStringLiteral("Spalte"), QStringLiteral("Column")),
                                       QStringLiteral("Id")});
}

void TForm_Quorix_LogSettings::FillGrid()
{
    const QSignalBlocker blocker(m_grid);
    // One row per column in number order, whatever the display order.
    const tLogDatArray columns = BuiltLogColumns();
    // setRowCount adds or drops rows to match, and setItem replaces the item already in each cell.
    m_grid->setRowCount(int(columns.size()));
    for (int row = 0; row < columns.size(); ++row) {
        const tLogDat &column = columns.at(row);
        const int at = IndexOfLogColumn(m_columns, column.Id);
        // A column missing from m_columns (at is -1) shows unchecked.
        const bool visible = at >= 0 && m_columns.at(at).Visible;

        auto *check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        check->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
        // Screen readers name the check box by the column it shows or hides.
        check->setData(Qt::AccessibleTextRole, column.Name);
        m_grid->setItem(row, kCheckColumn, check);
        auto *name = new QTableWidgetItem(column.Name);
        name->setFlags(Qt::ItemIsEnabled);
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_grid->setItem(row, kNameColumn, name);
        auto *id = new QTableWidgetItem(QString::number(column.Id));
        id->setFlags(Qt::ItemIsEnabled);
        m_grid->setItem(row, kIdColumn, id);
    }
}

void TForm_Quorix_LogSettings::CheckBoxClicked(int row, bool checked)
{
    const QTableWidgetItem *item = m_grid->item(row, kIdColumn);
    bool ok = false;
    // A missing id cell, or text that is no number, leaves ok false, and the toggle is dropped
    // without a signal.
    const int id = item ? item->text().toInt(&ok) : -1;
    if (!ok || id < 0)
        return;
    SetLogColumnVisible(m_columns, id, checked);
    // The data log window refills its grid on this signal, so the column shows or hides at once.
    Q_EMIT columnsChanged();
}
