#include "gui/dialogs/splashwindow.h"

#include "base/language.h"

#include <QDate>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A point size of 0 or less keeps the label's inherited font size, while boldness is set either
// way, so false clears any inherited bold.
QLabel *makeLabel(QWidget *parent, const QString &name, int pointSize = 0, bool bold = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// The build label shows only a real build number (1 or more).
QString buildLabel(const QString &buildText)
{
    // A non-number, empty text and build 0 all give an empty label, so the build line stays blank;
    // "42" gives "Build : 42".
    bool isNumber = false;
    const int build = buildText.toInt(&isNumber);
    return isNumber && build >= 1 ? QStringLiteral("Build : ") + buildText : QString();
}

} // namespace

TForm_StartForm::TForm_StartForm(const QString &programTitle, const QString &versionText,
                                 const QString &buildText, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form_StartForm"));
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);

    auto *logo = makeLabel(panel, QStringLiteral("Image_Logo"), 28, true);
    logo->setText(QStringLiteral("ZQ"));
    logo->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_product = makeLabel(panel, QStringLiteral("Label_Product"), 16, true);
    m_product->setText(programTitle);
    m_version = makeLabel(panel, QStringLiteral("Label_Version"));
    m_version->setText(QStringLiteral("Version ") + versionText);
    m_build = makeLabel(panel, QStringLiteral("Label_Build"));
    m_build->setText(buildLabel(buildText));
    m_years = makeLabel(panel, QStringLiteral("Label_Years"));
    m_years->setText(QStringLiteral("© ZQ Racing Electronics 2005-") +
                     QString::number(QDate::currentDate().year()));
    m_action = makeLabel(panel, QStringLiteral("Label_Action"), 0, true);

    auto *inner = new QVBoxLayout(panel);
    for (QLabel *label : {logo, m_product, m_version, m_build, m_years, m_action})
        inner->addWidget(label);
    auto *outer = new QVBoxLayout(this);
    outer->addStretch();
    outer->addWidget(panel);
    outer->addStretch();

    // The window grows with the product label.
    setMinimumWidth(qMax(360, m_product->sizeHint().width() + 80));
    // The minimum width is 360, or the product label's preferred width plus 80 when that is more,
    // so a 400-pixel title gives 480. Resizing must come before moving, because the centring below
    // uses the final rect().
    resize(minimumWidth(), 240);
    // Without a primary screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TForm_StartForm::actionText(Action action)
{
    // StartingProgram only leaves the switch, so it and any value outside the enum get the
    // starting-program text below.
    switch (action) {
    case Action::CreatingEnvironment:
        return pickText(QStringLiteral("Erstelle Anwendungsumgebung..."),
                        QStringLiteral("Creating Environment..."));
    case Action::CreatingMainForm:
        return pickText(QStringLiteral("Erstelle Hauptformular..."),
                        QStringLiteral("Creating Main Form..."));
    case Action::StartingProgram:
        break;
    }
    return pickText(QStringLiteral("Starte Programm..."), QStringLiteral("Starting Program..."));
}

void TForm_StartForm::setAction(Action action)
{
    m_action->setText(actionText(action));
    // repaint() paints at once instead of waiting for the event loop, which is busy during
    // start-up; with a plain update the new action might not appear until start-up returns to it.
    repaint();
}

QString TForm_StartForm::actionText() const
{
    return m_action->text();
}

QString TForm_StartForm::buildLabelText() const
{
    return m_build->text();
}

QString TForm_StartForm::yearsLabelText() const
{
    return m_years->text();
}
