#include "gui/dialogs/aboutbox.h"

#include "base/language.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a label owned by parent and named so it can be found by object name. It takes no focus,
// so tabbing and the initial focus stay on the OK button.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text = QString())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

// Gives the build line, or an empty text when the build is a whole number below 1. For example,
// "0" and "-3" give nothing, "412" gives "Build : 412", and "beta" is not a number, so it gives
// "Build : beta".
QString buildLabel(const QString &buildText)
{
    bool isNumber = false;
    const int build = buildText.toInt(&isNumber);
    return isNumber && build < 1 ? QString() : QStringLiteral("Build : ") + buildText;
}

} // namespace

// Tool window flags give a small window with only a title and a close button.
TAboutBox::TAboutBox(const Product &product, const SystemInfo &system, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info"));
    setModal(true);

    // The logo is a styled text label rather than an image; its minimum width keeps the text
    // column from pressing against it.
    auto *logo = makeLabel(this, QStringLiteral("ProgramIcon"), QStringLiteral("ZQ"));
    QFont logoFont = logo->font();
    logoFont.setPointSize(28);
    logoFont.setBold(true);
    logo->setFont(logoFont);
    logo->setStyleSheet(QStringLiteral("color: #c00000;"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setMinimumWidth(72);

    auto *productLabel = makeLabel(this, QStringLiteral("ProductName"), product.title);
    QFont productFont = productLabel->font();
    productFont.setPointSize(18);
    productLabel->setFont(productFont);
    auto *version = makeLabel(this, QStringLiteral("Version"),
                              QStringLiteral("Version ") + product.versionText);
    // Kept as a member so buildText() can return exactly what is shown, including the empty case.
    m_build = makeLabel(this, QStringLiteral("Build"), buildLabel(product.buildText));
    // Kept as a member for yearsText(); the years part comes from aboutYearsText with the year
    // passed in the Product record.
    m_years =
        makeLabel(this, QStringLiteral("Copyright"),
                  QStringLiteral("© ZQ Racing Electronics ") + aboutYearsText(product.currentYear));
    // Only this label wraps, because the comment is the one text long enough to widen the dialog.
    auto *comments =
        makeLabel(this, QStringLiteral("Comments"),
                  pickText(QStringLiteral("Einstellprogramm für ZQ Pyrant Fahrtregler"),
                           QStringLiteral("Setup program for ZQ Pyrant speed controllers")));
    comments->setWordWrap(true);
    // Starts hidden and empty; setUserFolders fills it and shows it only when there are folders.
    m_userFolders = makeLabel(this, QStringLiteral("UserFolders"));
    m_userFolders->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_userFolders->hide();

    // The panel captions follow the language at construction time and are not refreshed later.
    // "Prozessor" is used in both languages.
    const bool german = Language::letter() == QLatin1String("D");
    const QString drive = system.drive;
    const QStringList names{german ? QStringLiteral("RAM gesamt") : QStringLiteral("RAM all"),
                            german ? QStringLiteral("Grafikauflösung") : QStringLiteral("Screen"),
                            (german ? QStringLiteral("Laufwerk ") : QStringLiteral("Drive ")) +
                                drive,
                            QStringLiteral("Prozessor"),
                            german ? QStringLiteral("Betriebssystem") : QStringLiteral("OS")};
    // The values are listed in the same order as the names. Missing memory or free space gives an
    // empty entry rather than being dropped, so both columns keep five lines and each value stays
    // beside its name.
    const QStringList values{
        system.totalMemoryKb ? memoryText(*system.totalMemoryKb) : QString(), system.screen,
        system.freeMb ? QString::number(*system.freeMb) +
                            (german ? QStringLiteral(" MB frei") : QStringLiteral(" MB free"))
                      : QString(),
        system.processor, system.operatingSystem};

    auto *systemBox = new QFrame(this);
    systemBox->setObjectName(QStringLiteral("Panel_System"));
    systemBox->setFrameShape(QFrame::StyledPanel);
    // Both columns are parented to the frame and laid out side by side, so line n of the names
    // sits level with line n of the values.
    m_names = makeLabel(systemBox, QStringLiteral("ListBox_SystemNames"), names.join(u'\n'));
    m_values = makeLabel(systemBox, QStringLiteral("ListBox_SystemValues"), values.join(u'\n'));
    // Values are display only; the folder label, by contrast, allows mouse selection.
    m_values->setTextInteractionFlags(Qt::NoTextInteraction);
    auto *systemLayout = new QHBoxLayout(systemBox);
    systemLayout->addWidget(m_names);
    systemLayout->addSpacing(12);
    // The stretch factor 1 gives the value column all spare width, while the names keep their
    // natural width.
    systemLayout->addWidget(m_values, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setText(QStringLiteral("OK"));
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);
    // OK is the only button; closing by it or by the title bar just ends exec().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    texts->addWidget(productLabel);
    texts->addWidget(version);
    texts->addWidget(m_build);
    texts->addWidget(m_years);
    texts->addWidget(comments);
    texts->addWidget(m_userFolders);
    auto *top = new QHBoxLayout;
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(systemBox);
    layout->addWidget(buttons);
    // Focus is set after all widgets exist so OK receives Enter at once.
    ok->setFocus();
}

QStringList TAboutBox::systemNames() const
{
    // Splitting reverses the join in the constructor; an empty value comes back as an empty
    // string, so both lists keep the same length.
    return m_names->text().split(u'\n');
}

QStringList TAboutBox::systemValues() const
{
    return m_values->text().split(u'\n');
}

QString TAboutBox::yearsText() const
{
    return m_years->text();
}

QString TAboutBox::buildText() const
{
    return m_build->text();
}

void TAboutBox::setUserFolders(const QStringList &folders)
{
    // The header line is always written. With an empty list the text is just the header, but the
    // label stays hidden.
    m_userFolders->setText(
        pickText(QStringLiteral("Ihre Dateien:"), QStringLiteral("Your files:")) +
        QLatin1Char('\n') + folders.join(u'\n'));
    // Visibility is recomputed on each call, so passing an empty list hides an earlier folder list
    // again.
    m_userFolders->setVisible(!folders.isEmpty());
}

QString TAboutBox::userFoldersText() const
{
    return m_userFolders->text();
}

// The year comes from today's date, and the system facts are collected for the data folder. exec()
// blocks until the box is closed, and the box is destroyed on return.
void ShowAboutBox(QWidget *parent, const QString &programTitle, const QString &versionText,
                  const QString &buildText, const ProgramFolders &folders)
{
    // The drive shown is the one the program writes to.
    TAboutBox box({programTitle, versionText, buildText, QDate::currentDate().year()},
                  SystemInfo::collect(folders.dataFolder), parent);
    // Must run before exec(), because exec() does not return until the dialog closes.
    box.setUserFolders(folders.userFolders());
    box.exec();
}
