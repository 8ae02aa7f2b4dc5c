/*
 * Checks the printable setup sheet in English and German. A fixture is loaded and edited through
 * the binding table, as the pages would. It is then built into a sheet with the same file as data
 * and compare source, and turned into text for a language letter. The test checks the title block
 * at the top, every section heading in order, chosen value rows anywhere, and the marked
 * difference lines. This file has no main of its own: runSetupSheetTests is called from the main
 * in the comparison test.
 */
#include "base/language.h"
#include "editor/bindingtable.h"
#include "editor/controlvalues.h"
#include "editor/setupsheet.h"
#include "files/settingsfile.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QTest>

namespace {

// Same rule as in the comparison test: the fixture folder comes from the ZQ_FIXTURES macro.
QString fixture(const QString &name)
{
    return QStringLiteral(ZQ_FIXTURES "/") + name;
}

// The fixture as a racer would have it after a few edits on the pages.
void loadEditedSetup(TObject_Quorix &q)
{
    // The fixture is also the compare source, so only the edits made below can differ from the
    // compare data.
    QVERIFY(LoadSettingsFile(q, fixture(QStringLiteral("setup_sheet.qd2"))));
    // A fixed file time keeps the Date line of the title the same on every run.
    q.AddInfo.FileDate = QDateTime(QDate(2026, 12, 5), QTime(18, 30));
    // byControl is dereferenced without a check, so both control names must exist in the binding
    // table.
    const BindingTable &table = BindingTable::instance();
    // Raising StartAmp and setting ABS produce exactly the two marked value lines that each data
    // row expects.
    StoreTrackBar(q, *table.byControl(QStringLiteral("AdvTrackBar_StartAmp")), 150);
    StoreBit(q, *table.byControl(QStringLiteral("CheckBox_ABS")), true);
}

// Keeps, in order, each line that begins with prefix; text is split on newline only.
QStringList linesStartingWith(const QString &text, const QString &prefix)
{
    QStringList found;
    for (const QString &line : text.split(u'\n'))
        if (line.startsWith(prefix))
            found.append(line);
    return found;
}

} // namespace

class TestSetupSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sheetAsText_data();
    void sheetAsText();
};

// Each row holds one language letter's expected texts. title, headings and marked must match
// exactly, while rows lists only some of the value lines.
void TestSetupSheet::sheetAsText_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("title");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("marked");
    // The same path is given as data source and compare source, matching what sheetAsText passes
    // to buildSetupSheet.
    const QString file = fixture(QStringLiteral("setup_sheet.qd2"));
    QTest::newRow("English")
        << "E"
        << QStringList{"Setup sheet",
                       "Car: Buggy B6",
                       "Motor: 13.5T",
                       "Location: Mörsch",
                       "Comment: Qualifying, nasse Strecke",
                       "Date: 05.12.2026 18:30",
                       "Data Source: " + file,
                       "Compare Data Source: " + file,
                       "Firmware Version: 10.0",
                       "Controller mode: Mode 2"}
        << QStringList{"== Acceleration",
                       "-- Acceleration",
                       "-- Start Settings",
                       "-- Timing",
                       "-- RPM Limitation",
                       "== Brake / Reverse",
                       "-- Brake Settings",
                       "-- Reverse",
                       "-- advanced Brake Settings",
                       "== Protection / Programming",
                       "-- Motor Type Configuration Manually",
                       "-- Protection",
                       "-- Programming functions",
                       "-- Switch On/Off",
                       "== Transmitter / Mode",
                       "-- Transmitter Settings",
                       "-- Mode Settings",
                       "== Telemetry",
                       "-- Data for Telemetry",
                       "-- Drive Data from Controller",
                       "-- Throttle channel",
                       "-- Gearing"}
        << QStringList{"  AMP Limit [A]: 0 (Current limit deactivated!)",
                       "  Voltage Cut off: 45 (3.2 [V])",
                       "  Soft Start: 10 (0.40 s)",
                       "  Frequency: 32 kc",
                       "  Power Curve: 3) soft additional timing for 6.5T motors",
                       "  [x] High Speed Timing",
                       "  [ ] High Speed Timing from switching point RPM",
                       "  RPM_Limit: 40 (48077 [RPM], 59.17 [km/h])",
                       "  Softbrake: 40 (50 ms)",
                       "  Full Throttle: 24435 (2.000 [ms])",
                       "  Neutral Point Width: 200 (0.0500 [ms])",
                       "  Internal Gear: 26 (2.6)",
                       "  actual battery voltage [V]: 10.55",
                       "  Full brake point 1.000 ms, neutral point 1.500 ms (width 0.0500 ms: "
                       "1.475 ms "
                       "to 1.525 ms), full throttle 2.000 ms; brake range 0.475 ms, throttle range "
                       "0.475 ms",
                       "  Pinion / spur gear: 23 / 84",
                       "  Velocity at the RPM limit: 59.17 [km/h]"}
        << QStringList{"* 2 values differ from the compare data (compare value behind).",
                       "* Start AMP [A]: 150 <- compare: 120", "* [x] ABS (compare: [ ])"};
    // The German row lists fewer value lines; each one listed must still appear as a whole line.
    QTest::newRow("German")
        << "D"
        << QStringList{"Setup-Blatt",
                       "Fahrzeug: Buggy B6",
                       "Motor: 13.5T",
                       "Ort: Mörsch",
                       "Kommentar: Qualifying, nasse Strecke",
                       "Datum: 05.12.2026 18:30",
                       "Datenquelle: " + file,
                       "Vergleichsdatenquelle: " + file,
                       "Firmware Version: 10.0",
                       "Regler Modus: Mode 2"}
        << QStringList{"== Beschleunigung",
                       "-- Beschleunigung",
                       "-- Anlaufeinstellungen",
                       "-- Timing",
                       "-- Drehzahlbegrenzung",
                       "== Bremse / Rückwärts",
                       "-- Bremseinstellung",
                       "-- Rückwärts",
                       "-- Erweiterte Bremseinstellung",
                       "== Schutz / Programmierung",
                       "-- Manuelle Motortypenkonfiguration",
                       "-- Schutzfunktionen",
                       "-- Programmierfunktionen",
                       "-- Ein- Ausschaltfunktion",
                       "== Sendereinstellungen / Modus",
                       "-- Sendereinstellungen",
                       "-- Moduseinstellungen",
                       "== Telemetrie",
                       "-- Daten für Telemetrieübertragung",
                       "-- Fahrdaten aus Regler",
                       "-- Gaskanal",
                       "-- Übersetzung"}
        << QStringList{"  Unterspannungsabregelung. [V]: 45 (3.2 [V])",
                       "  Softanlauf: 10 (0.40 s)",
                       "  Frequenz: 32 kHz mit regelbarer PWM",
                       "  Power Kurve: 3) softes Zusatztiming für 6.5T Motoren",
                       "  Drehzahlbegrenzung: 40 (48077 [U/min], 59.17 [km/h])",
                       "  Softbremse: 40 (50 ms)",
                       "  Vollgaspunkt: 24435 (2.000 [ms])",
                       "  Interne Untersetzung: 26 (2.6)",
                       "  aktuelle Akkuspannung [V]: 10.55",
                       "  Vollbremspunkt 1.000 ms, Neutralpunkt 1.500 ms (Breite 0.0500 ms: 1.475 "
                       "ms "
                       "bis 1.525 ms), Vollgaspunkt 2.000 ms; Bremsweg 0.475 ms, Gasweg 0.475 ms",
                       "  Geschwindigkeit bei Drehzahlbegrenzung: 59.17 [km/h]"}
        << QStringList{"* 2 Werte weichen von den Vergleichsdaten ab (Vergleichswert dahinter).",
                       "* Startstrom (StartAmp) [A]: 150 <- Vergleich: 120",
                       "* [x] ABS (Vergleich: [ ])"};
}

void TestSetupSheet::sheetAsText()
{
    QFETCH(QString, letter);
    QFETCH(QStringList, title);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, marked);
    TObject_Quorix q;
    loadEditedSetup(q);
    const QString file = fixture(QStringLiteral("setup_sheet.qd2"));
    // The letter goes to setupSheetText directly rather than through Language::setLetter.
    const QString text = setupSheetText(buildSetupSheet(q, file, file), letter);
    // mid(0, title.size()) takes only the first lines, so the title block must start on the very
    // first line and keep this order.
    QCOMPARE(text.split(u'\n').mid(0, title.size()), title);
    QStringList found;
    // A line starting with "== " is a page heading and one starting with "-- " is a group heading;
    // together, in order, they must equal the headings list.
    for (const QString &line : text.split(u'\n'))
        if (line.startsWith(QStringLiteral("== ")) || line.startsWith(QStringLiteral("-- ")))
            found.append(line);
    QCOMPARE(found, headings);
    // Each row is searched for with a newline on both sides, so it must be a whole line and
    // neither the first nor the last line of the text.
    for (const QString &row : rows)
        QVERIFY2(text.contains(u'\n' + row + u'\n'), qPrintable(row));
    // The lines starting with "* " form the difference block: a count line, then one line per
    // differing value with the compare value behind it.
    QCOMPARE(linesStartingWith(text, QStringLiteral("* ")), marked);
}

// Returns the result of qExec, which is nonzero when a test failed; the caller ORs it into the
// program's exit status.
int runSetupSheetTests(int argc, char *argv[])
{
    TestSetupSheet test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_setupsheet.moc"
