// Reads the two compiled help files of the program folder with chmlib, as the help window does.
#include <chm_lib.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QtEndian>
#include <QtTest>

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

QString programFile(const char *name)
{
    return QStringLiteral(ZQ_PROGRAM_DIR "/") + QLatin1String(name);
}

class ChmFile
{
public:
    explicit ChmFile(const QString &path) : m_file(chm_open(QFile::encodeName(path).constData())) {}
    ~ChmFile()
    {
        if (m_file)
            chm_close(m_file);
    }
    ChmFile(const ChmFile &) = delete;
    ChmFile &operator=(const ChmFile &) = delete;

    bool isOpen() const { return m_file != nullptr; }

    // path as stored in the file, beginning with '/'.
    std::optional<QByteArray> read(const QByteArray &path) const
    {
        chmUnitInfo unit{};
        if (chm_resolve_object(m_file, path.constData(), &unit) != CHM_RESOLVE_SUCCESS)
            return std::nullopt;
        QByteArray data(qsizetype(unit.length), '\0');
        const LONGINT64 got =
            chm_retrieve_object(m_file, &unit, reinterpret_cast<unsigned char *>(data.data()), 0,
                                LONGINT64(unit.length));
        if (got != LONGINT64(unit.length))
            return std::nullopt;
        return data;
    }

    // A text entry of the #SYSTEM object (0 contents file, 2 default topic).
    QByteArray systemEntry(quint16 code) const
    {
        const QByteArray sys = read("/#SYSTEM").value_or(QByteArray());
        for (qsizetype at = 4; at + 4 <= sys.size();) {
            const auto *p = reinterpret_cast<const uchar *>(sys.constData() + at);
            const quint16 entryCode = qFromLittleEndian<quint16>(p);
            const quint16 length = qFromLittleEndian<quint16>(p + 2);
            if (entryCode == code)
                return QByteArray(sys.mid(at + 4, length).constData()); // up to its '\0'
            at += 4 + length;
        }
        return {};
    }

private:
    chmFile *m_file;
};

// Decodes a page by the charset its meta tag declares; nullopt when undeclared or undecodable.
std::optional<QString> decodeByDeclaredCharset(const QByteArray &page)
{
    static const QRegularExpression charset(QStringLiteral("charset=([A-Za-z0-9_-]+)"));
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(page));
    if (!m.hasMatch())
        return std::nullopt;
    QStringDecoder decoder(m.captured(1).toLatin1().constData());
    if (!decoder.isValid())
        return std::nullopt;
    const QString text = decoder.decode(page);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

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
};

void TestHelpFiles::everyTopicHasAPage_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("German") << programFile("ZQ_Pyrant_PC_German.chm");
    QTest::newRow("English") << programFile("ZQ_Pyrant_PC_English.chm");
}

void TestHelpFiles::everyTopicHasAPage()
{
    QFETCH(QString, file);
    const ChmFile chm(file);
    QVERIFY2(chm.isOpen(), qPrintable(file));
    QStringList missing;
    for (const char *topic : kTopics) {
        if (!chm.read('/' + QByteArray(topic) + ".htm"))
            missing << QLatin1String(topic);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
}

void TestHelpFiles::startPageAndContents()
{
    QFETCH(QString, file);
    const ChmFile chm(file);
    QVERIFY(chm.isOpen());

    const QByteArray start = chm.systemEntry(2);
    QCOMPARE(start, QByteArray("start.htm"));
    QVERIFY(chm.read('/' + start));

    // The contents file exists and every page it lists is in the file.
    const QByteArray contentsName = chm.systemEntry(0);
    QVERIFY(contentsName.endsWith(".hhc"));
    const std::optional<QByteArray> contents = chm.read('/' + contentsName);
    QVERIFY(contents);
    static const QRegularExpression local(QStringLiteral("name=\"Local\" value=\"([^\"]+)\""));
    QStringList dangling;
    int entries = 0;
    for (const auto &m : local.globalMatch(QString::fromLatin1(*contents))) {
        ++entries;
        if (!chm.read('/' + m.captured(1).toLatin1()))
            dangling << m.captured(1);
    }
    QVERIFY(entries >= int(std::size(kTopics)));
    QVERIFY2(dangling.isEmpty(), qPrintable(dangling.join(u", ")));
}

void TestHelpFiles::pagesDecodeByTheirCharset()
{
    QFETCH(QString, file);
    const ChmFile chm(file);
    QVERIFY(chm.isOpen());
    QStringList bad;
    for (const char *topic : kTopics) {
        const std::optional<QByteArray> page = chm.read('/' + QByteArray(topic) + ".htm");
        if (page && !decodeByDeclaredCharset(*page))
            bad << QLatin1String(topic);
    }
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(u", ")));
}

void TestHelpFiles::germanUmlautsSurvive()
{
    const ChmFile chm(programFile("ZQ_Pyrant_PC_German.chm"));
    QVERIFY(chm.isOpen());
    const std::optional<QByteArray> page = chm.read("/Rueckwaertsmodus.htm");
    QVERIFY(page);
    const std::optional<QString> text = decodeByDeclaredCharset(*page);
    QVERIFY(text);
    QVERIFY2(text->contains(QStringLiteral("Rückwärtsmodus")), qPrintable(*text));
}

QTEST_GUILESS_MAIN(TestHelpFiles)
#include "tst_helpfiles.moc"
