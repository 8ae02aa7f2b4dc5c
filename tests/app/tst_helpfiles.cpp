// Reads the two compiled help files of the program folder through the help window's own reader.
#include "editor/bindingtable.h"
#include "gui/help/chmarchive.h"
#include "gui/help/helpbuttons.h"

#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QStringDecoder>
#include <QTest>
#include <QTextDocumentFragment>

#include <optional>

namespace {

// Every page the program opens by name: the help buttons of the main window, the user settings
// dialog ("Optionen", "Version") and the data log window ("Logdaten_anzeigen").
const char *const kTopics[] = {"Receive",
                               "Send",
                               "Sendeintervall",
                               "26_Unterspannungsabregelung",
                               "StartAmp",
                               "AmpLimit",
                               "Turbo",
                               "SoftStart",
                               "Autogas",
                               "Frequency",
                               "RPMLimit",
                               "28_maximaler_Anlaufstrom",
                               "27_maxPWM",
                               "SwitchRPM",
                               "PowerCurve",
                               "High_Speed_Timing",
                               "Timing",
                               "32_Timing1_33_Timing2",
                               "34_Minimale_Timingzeit",
                               "36_MaxTiming",
                               "Fixed_Timing",
                               "Timingtyp",
                               "Variables_abhaengiges_Timing",
                               "TimingSoft71",
                               "BrakeMin",
                               "BrakeMax",
                               "AutoBrake",
                               "FullBrake",
                               "39_Zeit_bis_Vollbremse",
                               "Softbrake",
                               "ABS",
                               "25_Programmnummer",
                               "Spezielle_Bremssoftware_fuer_A",
                               "Strombegrenzung_fuer_Bremse_au",
                               "BrakeFrequency",
                               "Brakevariant",
                               "Rueckwaertsmodus",
                               "MaxReverse",
                               "Abschalttemperatur_Regler",
                               "Abschalttemperatur_Motor",
                               "Strombegrenzung_bei_Uebertempe",
                               "Maximale_Entladekapazitaet",
                               "40_Korrekturfaktor_fuer_Stromb",
                               "Korrekturfaktor_fuer_Spannung",
                               "Temperaturschutz_aus",
                               "BECUnterspannungsinterrupt_ak",
                               "Switch",
                               "Manuelle_Motortypenkonfigurati",
                               "Buerstenmotor",
                               "Motordrehrichtung_umkehren",
                               "Hallsensoreingaenge_invertiert",
                               "Senderwege_nicht_uebernehmen_b",
                               "Langer_Piepton_nach_Einschalte",
                               "Kurze_Pieptoene_fuer_Modusbest",
                               "Alle_Werte_sendenempfangen",
                               "Programmerboxfunktionen_deakti",
                               "Keine_BEC_Spannung_bei_Program",
                               "20_Vollgaspunkt",
                               "21_Nullpunktbreite",
                               "22_Vollbremspunkt",
                               "23_Nullpunktbreite",
                               "24_Modus",
                               "Telemetriefunktionen_aktiviere",
                               "DatenTelemGeschw",
                               "Reserved",
                               "Reserviert_1",
                               "Reserved_2",
                               "Optionen",
                               "Version",
                               "Logdaten_anzeigen"};

// ZQ_PROGRAM_DIR must be a string literal, because it is joined to "/" by literal concatenation.
// Passing "X.chm" gives the program folder followed by "/X.chm".
QString programFile(const char *name)
{
    return QStringLiteral(ZQ_PROGRAM_DIR "/") + QLatin1String(name);
}

// Decodes a page by the charset its meta tag declares; nullopt when undeclared or undecodable.
std::optional<QString> decodeByDeclaredCharset(const QByteArray &page)
{
    // Compiled once. The capture takes letters, digits, underscores and hyphens, so
    // "charset=utf-8" yields "utf-8".
    static const QRegularExpression charset(QStringLiteral("charset=([A-Za-z0-9_-]+)"));
    // Latin-1 maps every byte to a character, so the ASCII meta tag is found whatever the page's
    // real encoding is.
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(page));
    if (!m.hasMatch())
        return std::nullopt;
    // A charset name QStringDecoder does not know gives an invalid decoder, and so nullopt.
    QStringDecoder decoder(m.captured(1).toLatin1().constData());
    if (!decoder.isValid())
        return std::nullopt;
    const QString text = decoder.decode(page);
    // Byte sequences that are invalid in the declared encoding set the error flag, so a page that
    // lies about its charset fails.
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

void collectPages(const QList<HelpContentsEntry> &entries, QStringList &pages)
{
    // Walks depth-first, parent before children. Entries without a page of their own are skipped,
    // but their children are still visited.
    for (const HelpContentsEntry &entry : entries) {
        if (!entry.local.isEmpty())
            pages << entry.local;
        collectPages(entry.children, pages);
    }
}

// The page as a reader sees it, without markup.
QString plainText(const ChmArchive &chm, const QString &page)
{
    // A missing page reads as an empty array and gives empty text. That fails the length check
    // rather than the test run.
    return QTextDocumentFragment::fromHtml(
               ChmArchive::decode(chm.read(page).value_or(QByteArray())))
        .toPlainText();
}

} // namespace

// Each private slot is one test. A slot ending in _data supplies its rows, and every data-driven
// test reuses the same two rows, so it runs once per help file.
class TestHelpFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyTopicHasAPage_data();
    void everyTopicHasAPage();
    void startPageAndContents_data() { everyTopicHasAPage_data(); }
    void startPageAndContents();
    void pagesDecodeByTheirCharset_data() { everyTopicHasAPage_data(); }
    void pagesDecodeByTheirCharset();
    void germanUmlautsSurvive();
    void contentsTreeReachesEveryTopic_data() { everyTopicHasAPage_data(); }
    void contentsTreeReachesEveryTopic();
    void everyTopicHasRealContent_data() { everyTopicHasAPage_data(); }
    void everyTopicHasRealContent();
    void everyHelpButtonFindsItsPage_data() { everyTopicHasAPage_data(); }
    void everyHelpButtonFindsItsPage();
    void bindingTableAgreesWithTheHelpButtons();
    void stylesheetIsInTheFile_data() { everyTopicHasAPage_data(); }
    void stylesheetIsInTheFile();
};

void TestHelpFiles::everyTopicHasAPage_data()
{
    // One column, "file", with one row for the German help and one for the English help.
    QTest::addColumn<QString>("file");
    QTest::newRow("German") << programFile("ZQ_Pyrant_PC_German.chm");
    QTest::newRow("English") << programFile("ZQ_Pyrant_PC_English.chm");
}

void TestHelpFiles::everyTopicHasAPage()
{
    QFETCH(QString, file);
    const ChmArchive chm(file);
    QVERIFY2(chm.isOpen(), qPrintable(file));
    QStringList missing;
    // Collects every missing topic before failing, so a single run lists all of them.
    for (const char *topic : kTopics) {
        if (!chm.read(ChmArchive::topicPage(QLatin1String(topic))))
            missing << QLatin1String(topic);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
}

void TestHelpFiles::startPageAndContents()
{
    QFETCH(QString, file);
    const ChmArchive chm(file);
    QVERIFY(chm.isOpen());

    // System entry 2 must name start.htm. The page must also be readable, and defaultPage must
    // agree with it.
    const QByteArray start = chm.systemEntry(2);
    QCOMPARE(start, QByteArray("start.htm"));
    QVERIFY(chm.read(QString::fromLatin1(start)));
    QCOMPARE(chm.defaultPage(), QStringLiteral("start.htm"));

    // The contents file exists and every page it lists is in the file.
    const QByteArray contentsName = chm.systemEntry(0);
    QVERIFY(contentsName.endsWith(".hhc"));
    const std::optional<QByteArray> contents = chm.read(QString::fromLatin1(contentsName));
    QVERIFY(contents);
    // Each Local parameter of the contents file names one page.
    static const QRegularExpression local(QStringLiteral("name=\"Local\" value=\"([^\"]+)\""));
    QStringList dangling;
    int entries = 0;
    for (const auto &m : local.globalMatch(QString::fromLatin1(*contents))) {
        ++entries;
        if (!chm.read(m.captured(1)))
            dangling << m.captured(1);
    }
    // This checks only the count. Whether each topic is actually listed is checked by
    // contentsTreeReachesEveryTopic.
    QVERIFY(entries >= int(std::size(kTopics)));
    QVERIFY2(dangling.isEmpty(), qPrintable(dangling.join(u", ")));
}

void TestHelpFiles::pagesDecodeByTheirCharset()
{
    QFETCH(QString, file);
    const ChmArchive chm(file);
    QVERIFY(chm.isOpen());
    QStringList bad;
    for (const char *topic : kTopics) {
        const std::optional<QByteArray> page =
            chm.read(ChmArchive::topicPage(QLatin1String(topic)));
        // A missing page is not counted here, since everyTopicHasAPage reports it. Only pages that
        // are present but fail to decode are listed.
        if (page && !decodeByDeclaredCharset(*page))
            bad << QLatin1String(topic);
    }
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(u", ")));
}

void TestHelpFiles::germanUmlautsSurvive()
{
    const ChmArchive chm(programFile("ZQ_Pyrant_PC_German.chm"));
    QVERIFY(chm.isOpen());
    // The page name is spelt in ASCII while its text uses umlauts. Finding them intact shows that
    // the declared charset matches the bytes.
    const std::optional<QByteArray> page = chm.read(QStringLiteral("Rueckwaertsmodus.htm"));
    QVERIFY(page);
    const std::optional<QString> text = decodeByDeclaredCharset(*page);
    QVERIFY(text);
    QVERIFY2(text->contains(QStringLiteral("Rückwärtsmodus")), qPrintable(*text));
}

void TestHelpFiles::contentsTreeReachesEveryTopic()
{
    QFETCH(QString, file);
    const ChmArchive chm(file);
    QVERIFY(chm.isOpen());
    QStringList listed;
    collectPages(chm.contents(), listed);
    QStringList unlisted;
    for (const char *topic : kTopics) {
        // Case-insensitive, so a contents entry differing only in letter case still counts as
        // listed.
        if (!listed.contains(ChmArchive::topicPage(QLatin1String(topic)), Qt::CaseInsensitive))
            unlisted << QLatin1String(topic);
    }
    QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join(u", ")));
}

// A page that only names its parameter helps nobody: every page explains it at some length,
// and a parameter's page says what to watch out for.
void TestHelpFiles::everyTopicHasRealContent()
{
    QFETCH(QString, file);
    const ChmArchive chm(file);
    QVERIFY(chm.isOpen());
    // The expected phrase's language follows the file name.
    const bool german = file.contains(QLatin1String("German"));
    const QString watchOut = german ? QStringLiteral("Worauf achten") : QStringLiteral("Watch out");
    // These operation and window pages need no "watch out" phrase, but they must still reach the
    // length limit.
    const QSet<QString> operations{
        QStringLiteral("Receive"),  QStringLiteral("Send"),    QStringLiteral("Sendeintervall"),
        QStringLiteral("Optionen"), QStringLiteral("Version"), QStringLiteral("Logdaten_anzeigen")};
    QStringList thin;
    for (const char *topic : kTopics) {
        const QString text = plainText(chm, ChmArchive::topicPage(QLatin1String(topic)));
        const bool isParameter = !operations.contains(QLatin1String(topic));
        // The length counts plain-text characters after markup is removed. A failing page is
        // reported with its length, for example "Turbo(312)".
        if (text.size() < 500 || (isParameter && !text.contains(watchOut)))
            thin << QLatin1String(topic) + u'(' + QString::number(text.size()) + u')';
    }
    QVERIFY2(thin.isEmpty(), qPrintable(thin.join(u", ")));
}

void TestHelpFiles::everyHelpButtonFindsItsPage()
{
    QFETCH(QString, file);
    const ChmArchive chm(file);
    QVERIFY(chm.isOpen());
    QStringList missing;
    for (const HelpButton &button : helpButtons()) {
        // A button without a topic opens the default page. An empty default page counts as missing
        // too.
        const QString page =
            button.topic.isEmpty() ? chm.defaultPage() : ChmArchive::topicPage(button.topic);
        if (page.isEmpty() || !chm.read(page))
            missing << button.name;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
}

// The parameter pages take their help topics from the binding table; it names the same topic
// for every help button as the help's own table.
void TestHelpFiles::bindingTableAgreesWithTheHelpButtons()
{
    QStringList differing;
    int buttons = 0;
    for (const ControlBinding &control : BindingTable::instance().controls()) {
        // Only controls with a help button are compared.
        if (control.helpButton.isEmpty())
            continue;
        ++buttons;
        const std::optional<QString> topic = helpTopicOfButton(control.helpButton);
        // A button the help's table does not know gives nullopt and is reported as differing.
        if (!topic || *topic != control.helpTopic)
            differing << control.helpButton + u'=' + control.helpTopic;
    }
    // Without this, a table with no help buttons would pass without comparing anything.
    QVERIFY(buttons > 0);
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(u", ")));
}

void TestHelpFiles::stylesheetIsInTheFile()
{
    QFETCH(QString, file);
    const ChmArchive chm(file);
    QVERIFY(chm.isOpen());
    const std::optional<QByteArray> css = chm.read(QStringLiteral("help.css"));
    QVERIFY(css);
    // A plain substring test: the stylesheet must mention the table.facts selector.
    QVERIFY(css->contains("table.facts"));
}

// QTEST_MAIN provides main. The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestHelpFiles)
#include "tst_helpfiles.moc"
