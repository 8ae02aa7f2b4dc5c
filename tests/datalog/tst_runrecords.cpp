/*
 * Tests run records. A controller block read with chosen drive values is stored by RecordRun,
 * listed by QueryRuns, stepped back through by PreviousRun and removed by DeleteRun. readRun
 * builds each run from runOfRead and adds fixed place and motor texts. init recreates the database
 * and opens a connection before each case, and cleanup closes it. RecordRun reports Recorded,
 * SameRun or Failed, and a log without the runs table must fail without a prompt and leave the
 * connection usable.
 */
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "datalog/runrecords.h"
#include "link/controllerblock.h"
#include "model/parameterid.h"
#include "scriptedprompt.h"
#include "tempfolder.h"
#include "testdatabase.h"

#include <QFile>
#include <QtTest>

namespace {

const QDateTime kNoon(QDate(2026, 6, 13), QTime(12, 0, 0));

// The run of a controller block read with these drive data and this pinion.
TRunRecord readRun(int maxMotorTemp, int eeprom, int actMotorTemp = 40, int pinion = 20,
                   const QString &car = QStringLiteral("Team A's car"))
{
    TRunRecord run = runOfRead({{ParamId::MaxMotorTemp, maxMotorTemp},
                                {ParamId::ActMotorTemp, actMotorTemp},
                                {ParamId::EEProm, eeprom},
                                {ParamId::Pinion, pinion}},
                               car);
    run.place = QStringLiteral("Hall 2");
    run.motor = QStringLiteral("13.5T");
    return run;
}

} // namespace

class TestRunRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void runIsKeptWhole();
    void oneRunPerDistinctBlock_data();
    void oneRunPerDistinctBlock();
    void filters_data();
    void filters();
    void previousRunFollowsTheTexts();
    void deleteRemovesOneRun();
    void logWithoutTheTableFailsQuietly();

private:
    // The folder lives as long as the test object, so init removes any database left by the
    // previous case before making a new one.
    TempFolder m_folder;
    QString m_db;
    std::unique_ptr<TDbConnection> m_connection;
};

void TestRunRecords::init()
{
    m_db = m_folder.file(QStringLiteral("DataQ2.db"));
    QFile::remove(m_db);
    QVERIFY(makeDatabase(m_db));
    m_connection = std::make_unique<TDbConnection>();
    QVERIFY(OpenDatabase(*m_connection, m_db));
}

void TestRunRecords::cleanup()
{
    m_connection.reset();
}

void TestRunRecords::runIsKeptWhole()
{
    const TRunRecord run = readRun(71, 12, 45, 21);
    QCOMPARE(run.block.size(), ControllerBlock::Length);
    QCOMPARE(RecordRun(*m_connection, run, kNoon), RunRecording::Recorded);
    const QList<TRunRecord> runs = QueryRuns(*m_connection);
    QCOMPARE(runs.size(), 1);
    const TRunRecord &kept = runs.first();
    // The time is kept as text, to the second.
    QCOMPARE(kept.when, QStringLiteral("2026-06-13 12:00:00"));
    QCOMPARE(kept.car, QStringLiteral("Team A's car"));
    QCOMPARE(kept.place, QStringLiteral("Hall 2"));
    QCOMPARE(kept.motor, QStringLiteral("13.5T"));
    QCOMPARE(kept.firmwareX10, run.firmwareX10);
    QCOMPARE(kept.drive, run.drive);
    // Drive values and block values are read back separately. The pinion comes from the kept
    // block.
    QCOMPARE(kept.driveValue(ParamId::MaxMotorTemp), 71);
    QCOMPARE(kept.driveValue(ParamId::EEProm), 12);
    QCOMPARE(kept.block, run.block);
    QCOMPARE(kept.blockValue(ParamId::Pinion), 21);
    // The write log is not touched.
    QCOMPARE(queryValue(m_db, QStringLiteral("SELECT count(*) FROM tQuorix_Q2")).toInt(), 0);
}

void TestRunRecords::oneRunPerDistinctBlock_data()
{
    QTest::addColumn<int>("maxMotorTemp");
    QTest::addColumn<int>("eeprom");
    QTest::addColumn<int>("actMotorTemp");
    QTest::addColumn<int>("runs");
    // The first read is (70, 12, 40).
    QTest::newRow("same block again") << 70 << 12 << 40 << 1;
    QTest::newRow("cooled down since") << 70 << 12 << 25 << 1;
    QTest::newRow("hotter run") << 75 << 12 << 40 << 2;
    QTest::newRow("counter moved on") << 70 << 13 << 40 << 2;
}

void TestRunRecords::oneRunPerDistinctBlock()
{
    QFETCH(int, maxMotorTemp);
    QFETCH(int, eeprom);
    QFETCH(int, actMotorTemp);
    QFETCH(int, runs);
    QCOMPARE(RecordRun(*m_connection, readRun(70, 12, 40), kNoon), RunRecording::Recorded);
    const RunRecording second =
        RecordRun(*m_connection, readRun(maxMotorTemp, eeprom, actMotorTemp), kNoon.addSecs(60));
    // The second read, a minute later, either matches the first and gives SameRun or is stored as
    // a new run.
    QCOMPARE(second, runs == 1 ? RunRecording::SameRun : RunRecording::Recorded);
    QCOMPARE(QueryRuns(*m_connection).size(), runs);
}

void TestRunRecords::filters_data()
{
    QTest::addColumn<int>("timeRange");
    QTest::addColumn<QDate>("since");
    QTest::addColumn<QString>("car");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<int>>("motorTemps"); // of the runs listed, oldest first
    // Runs: 60 yesterday (car "Buggy", hall 2), 70 and 80 today (car "Team A's car").
    QTest::newRow("all") << 0 << QDate() << ""
                         << "" << QList<int>{60, 70, 80};
    // Time range 3 selects only today's runs, while 0 lists all.
    QTest::newRow("today") << 3 << QDate() << ""
                           << "" << QList<int>{70, 80};
    QTest::newRow("since today") << 0 << kNoon.date() << ""
                                 << "" << QList<int>{70, 80};
    QTest::newRow("car, any case") << 0 << QDate() << "BUGGY"
                                   << "" << QList<int>{60};
    QTest::newRow("search finds place") << 0 << QDate() << ""
                                        << "hall" << QList<int>{60, 70, 80};
    QTest::newRow("search finds motor") << 0 << QDate() << ""
                                        << "13.5" << QList<int>{60, 70, 80};
    QTest::newRow("search without match") << 0 << QDate() << ""
                                          << "Oval" << QList<int>{};
    // The apostrophe in the car filter is matched as plain text.
    QTest::newRow("quote in car") << 0 << QDate() << "a's"
                                  << "" << QList<int>{70, 80};
}

void TestRunRecords::filters()
{
    QFETCH(int, timeRange);
    QFETCH(QDate, since);
    QFETCH(QString, car);
    QFETCH(QString, search);
    QFETCH(QList<int>, motorTemps);
    QCOMPARE(RecordRun(*m_connection, readRun(60, 10, 40, 20, QStringLiteral("Buggy")),
                       kNoon.addDays(-1)),
             RunRecording::Recorded);
    QCOMPARE(RecordRun(*m_connection, readRun(70, 11), kNoon), RunRecording::Recorded);
    QCOMPARE(RecordRun(*m_connection, readRun(80, 12), kNoon.addSecs(3600)),
             RunRecording::Recorded);
    TRunFilter filter;
    filter.timeRange = timeRange;
    filter.since = since;
    filter.car = car;
    filter.search = search;
    QList<int> listed;
    // Now is two hours after noon, so both of today's runs fall inside the today range.
    for (const TRunRecord &run : QueryRuns(*m_connection, filter, kNoon.addSecs(7200)))
        listed << run.driveValue(ParamId::MaxMotorTemp);
    // Runs come back oldest first.
    QCOMPARE(listed, motorTemps);
}

void TestRunRecords::previousRunFollowsTheTexts()
{
    QCOMPARE(RecordRun(*m_connection, readRun(60, 10), kNoon.addDays(-1)), RunRecording::Recorded);
    QCOMPARE(RecordRun(*m_connection, readRun(65, 11, 40, 20, QStringLiteral("Buggy")),
                       kNoon.addSecs(-60)),
             RunRecording::Recorded);
    QCOMPARE(RecordRun(*m_connection, readRun(70, 12), kNoon), RunRecording::Recorded);
    const TRunRecord newest = QueryRuns(*m_connection).last();
    TRunRecord previous;
    // With no filter, the previous run is the one just before: the Buggy run at 65.
    QVERIFY(PreviousRun(*m_connection, newest, {}, previous));
    QCOMPARE(previous.driveValue(ParamId::MaxMotorTemp), 65);
    TRunFilter sameCar;
    sameCar.car = QStringLiteral("Team A");
    // The Team A filter skips the Buggy run and finds yesterday's run at 60, so part of the car
    // name is enough.
    QVERIFY(PreviousRun(*m_connection, newest, sameCar, previous));
    QCOMPARE(previous.driveValue(ParamId::MaxMotorTemp), 60);
    // No earlier run with that car exists, so the call returns false. Here previous is both the
    // start and the output.
    QVERIFY(!PreviousRun(*m_connection, previous, sameCar, previous));
}

void TestRunRecords::deleteRemovesOneRun()
{
    QCOMPARE(RecordRun(*m_connection, readRun(60, 10), kNoon), RunRecording::Recorded);
    QCOMPARE(RecordRun(*m_connection, readRun(70, 11), kNoon), RunRecording::Recorded);
    const QList<TRunRecord> runs = QueryRuns(*m_connection);
    // Deleting the oldest run leaves only the other one.
    QVERIFY(DeleteRun(*m_connection, runs.first().id));
    const QList<TRunRecord> left = QueryRuns(*m_connection);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().id, runs.last().id);
}

void TestRunRecords::logWithoutTheTableFailsQuietly()
{
    // A log whose upgrade could not go in (it was write-protected at the time).
    QVERIFY(runSql(m_db, {QStringLiteral("DROP TABLE tQuorix_Runs")}));
    ScriptedPrompt prompt;
    QCOMPARE(RecordRun(*m_connection, readRun(60, 10), kNoon), RunRecording::Failed);
    QVERIFY(QueryRuns(*m_connection).isEmpty());
    QCOMPARE(prompt.count(), 0);
    // The failed record does not mark the connection as unavailable.
    QVERIFY(m_connection->DbAvailable);
}

QTEST_GUILESS_MAIN(TestRunRecords)
#include "tst_runrecords.moc"
