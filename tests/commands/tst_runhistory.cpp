/*
 * Checks the run-history commands: comparing two controller reads into setup changes and naming
 * them, showing drive values in the units of their page, writing runs as CSV, and putting the last
 * recorded run on a setup sheet. Each case builds its runs through runWith, which gives every run
 * the same time, so two runs differ only in the values and car they were given. The language is
 * set back to English before each case, because change names and captions follow it. The sheet
 * case records runs into a new database built from the schema script, then reads the newest one
 * back.
 */
#include "base/language.h"
#include "commands/runhistory.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "datalog/sqlscript.h"
#include "editor/setupsheet.h"
#include "link/controllerblock.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"
#include "sampleblock.h"
#include "tempfolder.h"
#include "testdatabase.h"

#include <QtTest>

#include <cmath>

namespace {

using Values = QList<QPair<int, int>>; // parameter id, value

// The run of a controller block read with the given table values.
TRunRecord runWith(const Values &values, const QString &car = QStringLiteral("Buggy"))
{
    // Every run gets the same time here, so a comparison between two runs can only see the given
    // table values and the car.
    TRunRecord run = runOfRead(values, car);
    run.when = QStringLiteral("2026-06-13 12:00:00");
    return run;
}

} // namespace

class TestRunHistory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Language is set globally, so a case that switches to German would otherwise carry German
    // into the cases after it.
    void init() { Language::setLetter(QStringLiteral("E")); }

    void changesBetweenRuns_data();
    void changesBetweenRuns();
    void changesAreNamedInTheLanguage();
    void valuesInThePagesUnits_data();
    void valuesInThePagesUnits();
    void csvQuotesTexts();
    void sheetCarriesTheLastRun();
};

void TestRunHistory::changesBetweenRuns_data()
{
    QTest::addColumn<Values>("before");
    QTest::addColumn<Values>("after");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("keys"); // ChangesByKey
    // Motor temperature and EEProm are drive data, not setup keys, so changing them gives no text
    // and no key.
    QTest::newRow("only drive data differ")
        << Values{{ParamId::MaxMotorTemp, 60}, {ParamId::EEProm, 3}}
        << Values{{ParamId::MaxMotorTemp, 75}, {ParamId::EEProm, 4}} << "" << QStringList{};
    // Pinion 20 to 21 gives exactly one key and a text line with the arrow between the old and new
    // value.
    QTest::newRow("pinion") << Values{{ParamId::Pinion, 20}} << Values{{ParamId::Pinion, 21}}
                            << "Pinion 20 → 21" << QStringList{"Pinion"};
    // Both keys change, but only the pinion line is looked for in the text, because the order of
    // the lines is not checked.
    QTest::newRow("pinion and timing") << Values{{ParamId::Pinion, 20}, {ParamId::Timing1, 30}}
                                       << Values{{ParamId::Pinion, 21}, {ParamId::Timing1, 35}}
                                       << "Pinion 20 → 21" << QStringList{"Timing1", "Pinion"};
    // Two option bits and the raw byte's bar are one key.
    QTest::newRow("option bits of one byte")
        << Values{{ParamId::Reserved4, 0}} << Values{{ParamId::Reserved4, 3}} << ""
        << QStringList{"Reserved4"};
}

void TestRunHistory::changesBetweenRuns()
{
    QFETCH(Values, before);
    QFETCH(Values, after);
    QFETCH(QString, text);
    QFETCH(QStringList, keys);
    // SetupChanges compares the two runs. ChangesByKey then folds them so that each key appears
    // once, which the option-bit row depends on.
    const QList<SetupChange> changes = SetupChanges(runWith(before), runWith(after));
    // An empty expected text means the text is not checked, not that it must be empty.
    if (!text.isEmpty())
        QVERIFY2(SetupChangesText(changes).contains(text), qPrintable(SetupChangesText(changes)));
    QStringList changedKeys;
    for (const SetupChange &change : ChangesByKey(changes))
        changedKeys << change.key;
    // Both lists are sorted, so the check does not depend on the order ChangesByKey returns.
    changedKeys.sort();
    keys.sort();
    QCOMPARE(changedKeys, keys);
    // The raw values are those of the setup's JSON.
    for (const SetupChange &change : ChangesByKey(changes))
        if (change.key == QLatin1String("Pinion"))
            QCOMPARE(change.afterValue - change.beforeValue, 1);
}

void TestRunHistory::changesAreNamedInTheLanguage()
{
    // With D the key name comes from the German wording, so Pinion becomes Ritzel while the
    // numbers and the arrow stay.
    Language::setLetter(QStringLiteral("D"));
    const QList<SetupChange> changes =
        SetupChanges(runWith({{ParamId::Pinion, 20}}), runWith({{ParamId::Pinion, 22}}));
    QCOMPARE(SetupChangesText(changes), QStringLiteral("Ritzel 20 → 22"));
}

void TestRunHistory::valuesInThePagesUnits_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("text");
    QTest::newRow("motor temperature") << int(ParamId::MaxMotorTemp) << 68 << "68";
    // The raw value is in tenths: 12345 is shown as 1234.5.
    QTest::newRow("capacity in tenths") << int(ParamId::DisCapacity) << 12345 << "1234.5";
    // 255 counts as not measured. It is shown as three dashes, and DriveValue gives NaN for it.
    QTest::newRow("speed not measured") << int(ParamId::MaxRPM) << 255 << "---";
    QTest::newRow("current") << int(ParamId::MaxCurrent) << 180 << "180";
}

void TestRunHistory::valuesInThePagesUnits()
{
    QFETCH(int, id);
    QFETCH(int, raw);
    QFETCH(QString, text);
    const TRunRecord run = runWith({{id, raw}});
    // driveValue keeps the raw table number. DriveValueText applies the page's unit, and a dashed
    // text must go with a NaN from DriveValue.
    QCOMPARE(run.driveValue(id), raw);
    QCOMPARE(DriveValueText(run, id), text);
    QCOMPARE(std::isnan(DriveValue(run, id)), text == QLatin1String("---"));
}

void TestRunHistory::csvQuotesTexts()
{
    RunListing first;
    // The car holds a comma and quotes, so its CSV field must be quoted as a whole with each inner
    // quote doubled, as the check on the first run line shows.
    first.run = runWith({{ParamId::Pinion, 20}}, QStringLiteral("Buggy, \"red\""));
    RunListing second;
    second.run = runWith({{ParamId::Pinion, 21}});
    // Only the second listing carries changes, and they fill the last column of its line.
    second.changes = SetupChanges(first.run, second.run);
    const QStringList lines = RunsCsv({first, second}).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4); // header, two runs, the empty rest after the last line end
    // The header begins with the run's text columns, continues with the drive value names and ends
    // with the changes column.
    QVERIFY(lines.at(0).startsWith(QStringLiteral("when,car,place,motor,firmware,MaxESCTemp,")));
    QVERIFY(lines.at(0).endsWith(QStringLiteral(",EEProm,changes")));
    QVERIFY2(lines.at(1).contains(QStringLiteral(",\"Buggy, \"\"red\"\"\",")),
             qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).endsWith(QStringLiteral(",Pinion 20 → 21")), qPrintable(lines.at(2)));
}

void TestRunHistory::sheetCarriesTheLastRun()
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("DataQ2.db"));
    QVERIFY(CreateDatabaseFromScript(QStringLiteral(ZQ_SCHEMA_SQL), path, false));
    TDbConnection log;
    QVERIFY(OpenDatabase(log, path));
    TObject_Quorix q;
    ControllerBlock::toData(midRangeControllerBlock(), q);
    const SetupSheet plain = buildSetupSheet(q, QString(), QString());
    SetupSheet sheet = plain;
    // With nothing recorded yet, AddLastRunToSheet adds no group, so the last page keeps its group
    // count.
    AddLastRunToSheet(sheet, log);
    QCOMPARE(sheet.pages.last().groups.size(), plain.pages.last().groups.size());

    const QDateTime noon(QDate(2026, 6, 13), QTime(12, 0, 0));
    // Two runs are recorded one minute apart, and the sheet must show the later one.
    QCOMPARE(RecordRun(log, runWith({{ParamId::MaxMotorTemp, 61}, {ParamId::EEProm, 1}}), noon),
             RunRecording::Recorded);
    QCOMPARE(RecordRun(log, runWith({{ParamId::MaxMotorTemp, 77}, {ParamId::EEProm, 2}}),
                       noon.addSecs(60)),
             RunRecording::Recorded);
    AddLastRunToSheet(sheet, log);
    const SheetGroup *box = nullptr;
    // The box is searched for on every page by its caption, so the test does not depend on which
    // page or position it is placed at.
    for (const SheetPage &page : sheet.pages)
        for (const SheetGroup &group : page.groups)
            if (group.caption.english.startsWith(QStringLiteral("Last run")))
                box = &group;
    QVERIFY(box);
    QCOMPARE(box->caption.english, QStringLiteral("Last run 2026-06-13 12:01:00"));
    QCOMPARE(box->caption.german, QStringLiteral("Letzter Lauf 2026-06-13 12:01:00"));
    // Field 1 is the motor temperature of the later run, 77, not the earlier 61.
    QCOMPARE(box->fields.at(1).caption.english, QStringLiteral("max. motor temp. [°C]"));
    QCOMPARE(box->fields.at(1).value.english, QStringLiteral("77"));
}

QTEST_GUILESS_MAIN(TestRunHistory)
#include "tst_runhistory.moc"
