// The about box, the machine facts it shows and the what's-new text.
#include "base/language.h"
#include "gui/dialogs/aboutbox.h"
#include "gui/help/whatsnew.h"
#include "tempfolder.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

// Scope guard for the UI language. It switches to the given letter on construction and restores
// the previous letter on destruction. This also holds when a failing QCOMPARE or QVERIFY returns
// early from the test function, so one test's language cannot leak into the next.
class LanguageGuard
{
public:
    explicit LanguageGuard(const QString &letter) : m_previous(Language::letter())
    {
        Language::setLetter(letter);
    }
    ~LanguageGuard() { Language::setLetter(m_previous); }

private:
    // Read in the initializer list, before the constructor body changes the letter, so it holds
    // the caller's language.
    QString m_previous;
};

// Fixed machine facts so the box's texts do not depend on the test host. systemLines compares the
// shown values against these same fields.
SystemInfo sampleSystem()
{
    SystemInfo info;
    info.totalMemoryKb = 16318592;
    info.screen = QStringLiteral("1920x1080");
    info.drive = QStringLiteral("/home");
    info.freeMb = 51234;
    info.processor = QStringLiteral("Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz");
    info.operatingSystem = QStringLiteral("Debian GNU/Linux 12 (bookworm), linux 6.1.0");
    return info;
}

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void yearsLabel_data();
    void yearsLabel();
    void buildLabel_data();
    void buildLabel();
    void systemLines_data();
    void systemLines();
    void unknownFactsLeaveTheValueEmpty();
    void namesTheUserFolders();
    void okIsTheDefaultAndColumnsTakeNoFocus();
    void accessibleNamesAreTheShownTexts_data();
    void accessibleNamesAreTheShownTexts();
    void memTotalFromMeminfo();
    void processorFromCpuinfo_data();
    void processorFromCpuinfo();
    void osNameFromOsRelease_data();
    void osNameFromOsRelease();
    void collectsThisMachine();
    void whatsNewFileByLanguage_data();
    void whatsNewFileByLanguage();
    void whatsNewShowsTheTextReadOnly();
    void whatsNewMissingFileDoesNothing();
    void screenshot();
};

// Rows cover a year before the first one (clamped to the single year 2006), the first year itself
// (no range) and later years (a "2006-year" range).
void TestAboutBox::yearsLabel_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("years");
    QTest::newRow("before") << 2005 << "2006";
    QTest::newRow("first year") << 2006 << "2006";
    QTest::newRow("next year") << 2007 << "2006-2007";
    QTest::newRow("now") << 2026 << "2006-2026";
}

void TestAboutBox::yearsLabel()
{
    QFETCH(int, year);
    QFETCH(QString, years);
    // Checks the free function and the box's label separately. The label only has to end with a
    // space plus the years, so any text before them is allowed.
    QCOMPARE(aboutYearsText(year), years);
    const TAboutBox box(
        {QStringLiteral("ZQ Pyrant PC-Setup"), QStringLiteral("2.1.0"), QStringLiteral("7"), year},
        sampleSystem());
    QVERIFY(box.yearsText().endsWith(u' ' + years));
}

// Expects the German heading, then each folder on its own line in the given order, with no
// trailing newline.
void TestAboutBox::namesTheUserFolders()
{
    Language::setLetter(QStringLiteral("D"));
    TAboutBox box(
        {QStringLiteral("ZQ Pyrant PC-Setup"), QStringLiteral("2.1.0"), QStringLiteral("7"), 2026},
        sampleSystem());
    box.setUserFolders({"/home/racer/.config/zqpyrant/", "/home/racer/.local/share/zqpyrant/"});
    QCOMPARE(box.userFoldersText(), QStringLiteral("Ihre Dateien:\n/home/racer/.config/zqpyrant/\n"
                                                   "/home/racer/.local/share/zqpyrant/"));
    Language::setLetter(QStringLiteral("E"));
}

// A positive number gives "Build : n", and zero or a negative number hides the label (empty text).
// A non-numeric build is shown unchanged.
void TestAboutBox::buildLabel_data()
{
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("label");
    QTest::newRow("number") << "17"
                            << "Build : 17";
    QTest::newRow("zero") << "0"
                          << "";
    QTest::newRow("negative") << "-3"
                              << "";
    QTest::newRow("no number") << "-"
                               << "Build : -";
}

void TestAboutBox::buildLabel()
{
    QFETCH(QString, build);
    QFETCH(QString, label);
    const TAboutBox box(
        {QStringLiteral("ZQ Pyrant PC-Setup"), QStringLiteral("2.1.0"), build, 2026},
        sampleSystem());
    QCOMPARE(box.buildText(), label);
    // The version label and window title must not depend on the build value, so every row checks
    // them too.
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("Version"))->text(),
             QStringLiteral("Version 2.1.0"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Info"));
}

// Only the memory, screen, drive and OS names are translated; "Prozessor" is the same in both
// languages. The drive row name includes the drive path.
void TestAboutBox::systemLines_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("free");
    QTest::newRow("D") << "D"
                       << QStringList{"RAM gesamt", "Grafikauflösung", "Laufwerk /home",
                                      "Prozessor", "Betriebssystem"}
                       << "51234 MB frei";
    QTest::newRow("E") << "E" << QStringList{"RAM all", "Screen", "Drive /home", "Prozessor", "OS"}
                       << "51234 MB free";
    // Only exactly "D" is German here.
    QTest::newRow("d") << "d" << QStringList{"RAM all", "Screen", "Drive /home", "Prozessor", "OS"}
                       << "51234 MB free";
}

void TestAboutBox::systemLines()
{
    QFETCH(QString, letter);
    QFETCH(QStringList, names);
    QFETCH(QString, free);
    LanguageGuard guard(letter);
    const TAboutBox box(
        {QStringLiteral("ZQ Pyrant PC-Setup"), QStringLiteral("2.1.0"), QStringLiteral("7"), 2026},
        sampleSystem());
    QCOMPARE(box.systemNames(), names);
    const QStringList values = box.systemValues();
    QCOMPARE(values.size(), 5);
    // QLocale::C omits group separators by default; resetting to DefaultNumberOptions makes the
    // expected text use the same grouping as the box, e.g. 16318592 becomes "16,318,592 KB" in an
    // en_US locale.
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    QCOMPARE(values[0], locale.toString(16318592ULL) + QStringLiteral(" KB"));
    QCOMPARE(values[1], QStringLiteral("1920x1080"));
    // The drive path appears in the name column, so the value holds only the free megabytes and
    // the language-dependent word.
    QCOMPARE(values[2], free);
    QCOMPARE(values[3], sampleSystem().processor);
    QCOMPARE(values[4], sampleSystem().operatingSystem);
}

// A default SystemInfo still yields five value rows, keeping names and values aligned, but each
// unknown fact shows as an empty string rather than zero or a placeholder.
void TestAboutBox::unknownFactsLeaveTheValueEmpty()
{
    const TAboutBox box({QStringLiteral("ZQ"), QStringLiteral("1"), QStringLiteral("1"), 2026},
                        SystemInfo{});
    const QStringList values = box.systemValues();
    QCOMPARE(values.size(), 5);
    for (const QString &value : values)
        QVERIFY(value.isEmpty());
}

// OK must be the default button, the two list columns must never take keyboard focus, and the
// product name uses an 18-point font.
void TestAboutBox::okIsTheDefaultAndColumnsTakeNoFocus()
{
    TAboutBox box({QStringLiteral("ZQ"), QStringLiteral("1"), QStringLiteral("1"), 2026},
                  sampleSystem());
    auto *ok = box.findChild<QPushButton *>(QStringLiteral("OKButton"));
    QVERIFY(ok);
    QVERIFY(ok->isDefault());
    for (const char *name : {"ListBox_SystemNames", "ListBox_SystemValues"})
        QCOMPARE(box.findChild<QWidget *>(QLatin1String(name))->focusPolicy(), Qt::NoFocus);
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("ProductName"))->font().pointSize(), 18);
}

void TestAboutBox::accessibleNamesAreTheShownTexts_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<QString>("firstSystemName");
    QTest::newRow("German") << "D"
                            << "Einstellprogramm für ZQ Pyrant Fahrtregler"
                            << "RAM gesamt";
    QTest::newRow("English") << "E"
                             << "Setup program for ZQ Pyrant speed controllers"
                             << "RAM all";
}

// A screen reader reads out what the box shows, in the window's language.
void TestAboutBox::accessibleNamesAreTheShownTexts()
{
    QFETCH(QString, letter);
    QFETCH(QString, comments);
    QFETCH(QString, firstSystemName);
    LanguageGuard language(letter);
    TAboutBox box(
        {QStringLiteral("ZQ Pyrant PC-Setup"), QStringLiteral("11.6.5"), QStringLiteral("0"), 2026},
        sampleSystem());
    // Returns an empty string when the widget or its accessible interface is missing, so a renamed
    // widget fails as a mismatch instead of crashing on a null pointer.
    const auto nameOf = [&box](const char *objectName) {
        QWidget *w = box.findChild<QWidget *>(QLatin1String(objectName));
        QAccessibleInterface *accessible = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    QCOMPARE(nameOf("ProductName"), QStringLiteral("ZQ Pyrant PC-Setup"));
    QCOMPARE(nameOf("Version"), QStringLiteral("Version 11.6.5"));
    QCOMPARE(nameOf("Copyright"), QStringLiteral("© ZQ Racing Electronics 2006-2026"));
    QCOMPARE(nameOf("Comments"), comments);
    // The names list exposes all its lines as one newline-joined text, so only the first line is
    // compared.
    QCOMPARE(nameOf("ListBox_SystemNames").section(u'\n', 0, 0), firstSystemName);
    QCOMPARE(nameOf("OKButton"), QStringLiteral("OK"));
}

// Only the MemTotal line counts. A text without it, or an empty text, yields nullopt rather than
// zero.
void TestAboutBox::memTotalFromMeminfo()
{
    QCOMPARE(memTotalKbFromMeminfo("MemTotal:       16318592 kB\nMemFree:  1 kB\n"),
             std::optional<qulonglong>(16318592));
    QCOMPARE(memTotalKbFromMeminfo("MemFree:  1 kB\n"), std::nullopt);
    QCOMPARE(memTotalKbFromMeminfo(""), std::nullopt);
}

// The x86 row expects runs of spaces in the model name collapsed to one. With no model name, the
// Raspberry Pi row takes the Model field, not Hardware. Without either field the result is empty.
void TestAboutBox::processorFromCpuinfo_data()
{
    QTest::addColumn<QByteArray>("cpuinfo");
    QTest::addColumn<QString>("name");
    QTest::newRow("x86") << QByteArray("processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: "
                                       "Intel(R) Core(TM) i5  CPU @ 1.60GHz\nflags\t: fpu\n")
                         << "Intel(R) Core(TM) i5 CPU @ 1.60GHz";
    QTest::newRow("Raspberry Pi") << QByteArray("processor\t: 0\nBogoMIPS\t: 108.00\n\nHardware\t: "
                                                "BCM2835\nModel\t\t: Raspberry Pi 4 Model B\n")
                                  << "Raspberry Pi 4 Model B";
    QTest::newRow("nothing") << QByteArray("processor\t: 0\n") << "";
}

void TestAboutBox::processorFromCpuinfo()
{
    QFETCH(QByteArray, cpuinfo);
    QFETCH(QString, name);
    QCOMPARE(::processorFromCpuinfo(cpuinfo), name);
}

// PRETTY_NAME is preferred, with its quotes removed. Without it, NAME and VERSION are joined by a
// space. Empty input gives an empty name.
void TestAboutBox::osNameFromOsRelease_data()
{
    QTest::addColumn<QByteArray>("osRelease");
    QTest::addColumn<QString>("name");
    QTest::newRow("pretty") << QByteArray(
                                   "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux "
                                   "12 (bookworm)\"\nVERSION=\"12 (bookworm)\"\n")
                            << "Debian GNU/Linux 12 (bookworm)";
    QTest::newRow("name and version")
        << QByteArray("NAME=Arch\nVERSION=rolling\n") << "Arch rolling";
    QTest::newRow("nothing") << QByteArray() << "";
}

void TestAboutBox::osNameFromOsRelease()
{
    QFETCH(QByteArray, osRelease);
    QFETCH(QString, name);
    QCOMPARE(::osNameFromOsRelease(osRelease), name);
}

// Reads the real host, so it checks only the shape of each fact: positive memory, a screen size
// containing 'x', and non-empty drive, processor and OS. It needs a screen and readable system
// files.
void TestAboutBox::collectsThisMachine()
{
    const SystemInfo info = SystemInfo::collect(QDir::tempPath());
    QVERIFY(info.totalMemoryKb && *info.totalMemoryKb > 0);
    QVERIFY(info.screen.contains(u'x'));
    QVERIFY(!info.drive.isEmpty());
    QVERIFY(info.freeMb.has_value());
    QVERIFY(!info.processor.isEmpty());
    QVERIFY(!info.operatingSystem.isEmpty());
}

// Only the exact letter "D" selects the German file; lowercase "d" and any other letter, such as
// "F", fall back to the English one.
void TestAboutBox::whatsNewFileByLanguage_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("file");
    QTest::newRow("D") << "D"
                       << "Versioninfo_ZQ_Q2_d.txt";
    QTest::newRow("d") << "d"
                       << "Versioninfo_ZQ_Q2_e.txt";
    QTest::newRow("E") << "E"
                       << "Versioninfo_ZQ_Q2_e.txt";
    QTest::newRow("F") << "F"
                       << "Versioninfo_ZQ_Q2_e.txt";
}

void TestAboutBox::whatsNewFileByLanguage()
{
    QFETCH(QString, letter);
    QFETCH(QString, file);
    QCOMPARE(whatsNewFileName(letter), file);
}

// The file holds single-byte ü and ä and a CRLF line end. The window must show them as ü, ä and a
// single newline, in a read-only, visible editor.
void TestAboutBox::whatsNewShowsTheTextReadOnly()
{
    LanguageGuard guard(QStringLiteral("D"));
    const TempFolder folder;
    folder.write(QStringLiteral("Versioninfo_ZQ_Q2_d.txt"), "Neu: R\xfc"
                                                            "ckw\xe4rtsmodus\r\n");
    TForm_WhatsNew *window = ShowWhatsNew(folder.path(), WhatsNewViewer::Own);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->isReadOnly());
    QCOMPARE(window->toPlainText(), QStringLiteral("Neu: Rückwärtsmodus\n"));
    // A second request reuses the window.
    QCOMPARE(ShowWhatsNew(folder.path(), WhatsNewViewer::Own), window);
    // Closed explicitly because the reused window would otherwise stay open after the test.
    window->close();
}

// With English active, only the English file is looked for, so the German-only folder makes both
// viewer modes return nullptr instead of opening anything.
void TestAboutBox::whatsNewMissingFileDoesNothing()
{
    LanguageGuard guard(QStringLiteral("E"));
    const TempFolder folder;
    folder.write(QStringLiteral("Versioninfo_ZQ_Q2_d.txt"), "only German\n");
    QCOMPARE(ShowWhatsNew(folder.path(), WhatsNewViewer::Desktop), nullptr);
    QCOMPARE(ShowWhatsNew(folder.path(), WhatsNewViewer::Own), nullptr);
}

// Runs only when ZQ_SCREENSHOT_DIR is set. It saves one PNG of the box per language, using facts
// collected from the program's directory.
void TestAboutBox::screenshot()
{
    const QString target = qEnvironmentVariable("ZQ_SCREENSHOT_DIR");
    if (target.isEmpty())
        QSKIP("ZQ_SCREENSHOT_DIR is not set");
    QDir().mkpath(target);
    for (const char *letter : {"D", "E"}) {
        const LanguageGuard guard{QString::fromLatin1(letter)};
        TAboutBox box({QStringLiteral("ZQ Pyrant PC-Setup"), QStringLiteral("2.1.0"),
                       QStringLiteral("7"), 2026},
                      SystemInfo::collect(QStringLiteral(ZQ_PROGRAM_DIR)));
        box.show();
        // Gives the event loop time to lay out and paint the shown box before grab renders it.
        QTest::qWait(50);
        QVERIFY(box.grab().save(target + QStringLiteral("/about_") + QLatin1String(letter) +
                                QStringLiteral(".png")));
    }
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
