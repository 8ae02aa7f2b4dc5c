#include "app/language.h"
#include "datalog/logdatetime.h"
#include "datalog/logquery.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "scriptedprompt.h"
#include "tempfolder.h"
#include "testdatabase.h"

#include <QFile>
#include <QtTest>

#include <memory>

using namespace NKR_Database_Fast;

namespace {

// The data log columns by number, as the data log window lists them.
const QStringList kColumnsById = {"AMPLimit",
                                  "Turbo",
                                  "BrakeMin",
                                  "BrakeMax",
                                  "StartAmp",
                                  "AutoBrake",
                                  "Frequency",
                                  "PowerCurve",
                                  "Autogas",
                                  "FullBrake",
                                  "MaxReverse",
                                  "Switch",
                                  "ABS",
                                  "RPMLimit",
                                  "Reserved",
                                  "Timing",
                                  "Softgas",
                                  "Armature",
                                  "Location",
                                  "Car",
                                  "Comment",
                                  "Barcode",
                                  "Motor",
                                  "LogDateTime",
                                  "Reserved1",
                                  "Softbrake",
                                  "FullThrottle",
                                  "NeutralPoint",
                                  "FullBrakePoint",
                                  "NeutralPointWidth",
                                  "ControllerMode",
                                  "VoltageCutOff",
                                  "PWMStartNoSensor",
                                  "LimStartNoSensor",
                                  "EffectNewBrake",
                                  "Reserved2",
                                  "SwitchPointRPM",
                                  "MaxTiming",
                                  "FixTiming",
                                  "Timing2",
                                  "Timing1",
                                  "CutOffTempContr",
                                  "CutOffTempMotor",
                                  "CurLimit_Temp",
                                  "TimeToFull",
                                  "CorrectCurLimit",
                                  "MaxCapacity",
                                  "VoltageCorrect",
                                  "Telemetry",
                                  "Poles",
                                  "Pinion",
                                  "MainGear",
                                  "TireDiam",
                                  "InternGear",
                                  "OverallGear",
                                  "Reserved4"};
constexpr int kCar = 19;
constexpr int kLogDateTime = 23;
constexpr int kStartAmp = 4;
constexpr int kReserved4 = 55;

QList<qint64> ids(const TLogRows &rows)
{
    QList<qint64> list;
    for (int r = 0; r < rows.rowCount(); ++r)
        list << rows.id(r);
    return list;
}

} // namespace

class TestLogRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void logDateTimeText_data();
    void logDateTimeText();
    void periodBounds_data();
    void periodBounds();
    void periodFilter_data();
    void periodFilter();
    void queryKeepsValuesAndNulls();
    void queryToleratesMissingColumnAndTable();
    void rowsAreReadPageByPage();

private:
    std::unique_ptr<TempFolder> m_dir; // made after the switch to an ordinary user
    QString m_db;
    std::unique_ptr<TDbConnection> m_connection;
};

void TestLogRecords::initTestCase()
{
    QVERIFY(actAsOrdinaryUser());
    m_dir = std::make_unique<TempFolder>();
    QVERIFY(m_dir->isValid());
}

void TestLogRecords::init()
{
    Language::setLetter(QStringLiteral("E"));
    m_db = m_dir->file(QStringLiteral("DataQ2.db"));
    QFile::remove(m_db);
    QVERIFY(makeDatabase(m_db));
    m_connection = std::make_unique<TDbConnection>();
    QVERIFY(OpenDatabase(*m_connection, m_db));
}

void TestLogRecords::cleanup()
{
    m_connection.reset();
}

void TestLogRecords::logDateTimeText_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9))
                               << "2026-12-12 14:05:09";
    QTest::newRow("midnight") << QDateTime(QDate(2009, 1, 2), QTime(0, 0)) << "2009-01-02 00:00:00";
    QTest::newRow("last second") << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))
                                 << "2024-02-29 23:59:59";
}

void TestLogRecords::logDateTimeText()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(LogDateTimeText(time), text);
    QCOMPARE(LogDateTimeFromText(text), time.addMSecs(-time.time().msec()));
}

void TestLogRecords::periodBounds_data()
{
    QTest::addColumn<int>("timeRange");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("limited");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    const QDate may31(2026, 5, 31);
    QTest::newRow("all") << 0 << may31 << false << ""
                         << "";
    QTest::newRow("unknown") << 7 << may31 << false << ""
                             << "";
    QTest::newRow("today") << 3 << may31 << true << "2026-05-31 00:00:00"
                           << "2026-05-31 23:59:59";
    QTest::newRow("month, missing day") << 2 << may31 << true << "2026-04-30 00:00:00"
                                        << "2026-05-31 23:59:59";
    QTest::newRow("month over new year") << 2 << QDate(2026, 1, 15) << true << "2025-12-15 00:00:00"
                                         << "2026-01-15 23:59:59";
    QTest::newRow("year") << 1 << may31 << true << "2025-05-31 00:00:00"
                          << "2026-05-31 23:59:59";
    QTest::newRow("year from leap day") << 1 << QDate(2024, 2, 29) << true << "2023-02-28 00:00:00"
                                        << "2024-02-29 23:59:59";
}

void TestLogRecords::periodBounds()
{
    QFETCH(int, timeRange);
    QFETCH(QDate, today);
    QFETCH(bool, limited);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const TLogPeriod period = LogPeriod(timeRange, today);
    QCOMPARE(period.limited, limited);
    QCOMPARE(period.start, start);
    QCOMPARE(period.end, end);
}

void TestLogRecords::periodFilter_data()
{
    QTest::addColumn<int>("timeRange");
    QTest::addColumn<QList<qint64>>("expected");
    // Rows by id (see periodFilter): 1 today 0:00, 2 today 23:59:59, 3 yesterday 23:59:59,
    // 4 tomorrow, 5 first day of the month, 6 the second before it, 7 first day of the
    // year, 8 the second before it, 9 no time, 10 today 0:00 again.
    QTest::newRow("today") << 3 << QList<qint64>{2, 10, 1};
    QTest::newRow("month") << 2 << QList<qint64>{2, 10, 1, 3, 5};
    QTest::newRow("year") << 1 << QList<qint64>{2, 10, 1, 3, 5, 6, 7};
    QTest::newRow("all") << 0 << QList<qint64>{4, 2, 10, 1, 3, 5, 6, 7, 8, 9};
}

void TestLogRecords::periodFilter()
{
    QFETCH(int, timeRange);
    QFETCH(QList<qint64>, expected);
    QStringList inserts;
    for (const char *time :
         {"'2026-03-31 00:00:00'", "'2026-03-31 23:59:59'", "'2026-03-30 23:59:59'",
          "'2026-04-01 00:00:00'", "'2026-02-28 00:00:00'", "'2026-02-27 23:59:59'",
          "'2025-03-31 00:00:00'", "'2025-03-30 23:59:59'", "NULL", "'2026-03-31 00:00:00'"})
        inserts << QStringLiteral("INSERT INTO tQuorix_Q2 (Car, LogDateTime) VALUES ('c', %1)")
                       .arg(QLatin1String(time));
    QVERIFY(runSql(m_db, inserts));
    const QDateTime now(QDate(2026, 3, 31), QTime(15, 0));
    const TLogRows rows = QueryLogRows(*m_connection, timeRange, kColumnsById, now);
    QCOMPARE(ids(rows), expected);
}

void TestLogRecords::queryKeepsValuesAndNulls()
{
    QVERIFY(runSql(
        m_db,
        {"INSERT INTO tQuorix_Q2 (StartAMP, Car, Reserved4, LogDateTime) "
         "VALUES (70, 'Team A''s car; DROP TABLE x', 65535, '2026-01-01 10:00:00')",
         "INSERT INTO tQuorix_Q2 (StartAMP, LogDateTime) VALUES (0, '2026-01-02 10:00:00')"}));
    const TLogRows rows = QueryLogRows(*m_connection, LogAllData, kColumnsById);
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.columnNames(), kColumnsById);
    QCOMPARE(rows.text(0, kStartAmp), "0");
    QVERIFY(!rows.isNull(0, kStartAmp));
    QCOMPARE(rows.text(0, kCar), "");
    QVERIFY(rows.isNull(0, kCar));
    QCOMPARE(rows.text(0, kReserved4), "");
    QCOMPARE(rows.text(1, kStartAmp), "70");
    QCOMPARE(rows.text(1, kCar), "Team A's car; DROP TABLE x");
    QCOMPARE(rows.text(1, kReserved4), "65535");
    QCOMPARE(rows.text(1, kLogDateTime), "2026-01-01 10:00:00");
    QCOMPARE(rows.text(2, kStartAmp), "");
    QCOMPARE(rows.text(0, 56), "");
}

void TestLogRecords::queryToleratesMissingColumnAndTable()
{
    m_connection.reset();
    // A log table of an older layout without Reserved4.
    QVERIFY(runSql(
        m_db,
        {"ALTER TABLE tQuorix_Q2 DROP COLUMN Reserved4",
         "INSERT INTO tQuorix_Q2 (StartAMP, LogDateTime) VALUES (5, '2026-01-01 10:00:00')"}));
    m_connection = std::make_unique<TDbConnection>();
    QVERIFY(OpenDatabase(*m_connection, m_db));
    ScriptedPrompt prompt;
    TLogRows rows = QueryLogRows(*m_connection, LogAllData, kColumnsById);
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.text(0, kStartAmp), "5");
    QVERIFY(rows.isNull(0, kReserved4));

    QVERIFY(runSql(m_db, {"DROP TABLE tQuorix_Q2"}));
    rows = QueryLogRows(*m_connection, LogAllData, kColumnsById);
    QCOMPARE(rows.rowCount(), 0);
    QCOMPARE(prompt.count(), 0);
    QVERIFY(m_connection->DbAvailable);

    m_connection->DbAvailable = false;
    QCOMPARE(QueryLogRows(*m_connection, LogAllData, kColumnsById).rowCount(), 0);
}

void TestLogRecords::rowsAreReadPageByPage()
{
    const int count = TLogRows::kPageRows * 2 + 10;
    QStringList inserts{"BEGIN"};
    for (int n = 1; n <= count; ++n)
        inserts << QStringLiteral("INSERT INTO tQuorix_Q2 (StartAMP, Car, LogDateTime) "
                                  "VALUES (%1, 'car %1', '2026-01-01 10:%2:%3')")
                       .arg(n)
                       .arg(n / 60 % 60, 2, 10, QLatin1Char('0'))
                       .arg(n % 60, 2, 10, QLatin1Char('0'));
    inserts << "COMMIT";
    QVERIFY(runSql(m_db, inserts));
    const TLogRows rows = QueryLogRows(*m_connection, LogAllData, kColumnsById);
    QCOMPARE(rows.rowCount(), count);
    // A row deleted after the query shows empty cells; its neighbours stay right.
    QVERIFY(runSql(m_db, {QStringLiteral("DELETE FROM tQuorix_Q2 WHERE idQuorix = %1")
                              .arg(count - TLogRows::kPageRows)}));
    for (int row : {count - 1, 0, TLogRows::kPageRows - 1, TLogRows::kPageRows,
                    TLogRows::kPageRows + 1, 2 * TLogRows::kPageRows + 9}) {
        const qint64 id = count - row;
        QCOMPARE(rows.id(row), id);
        if (row == TLogRows::kPageRows) {
            QVERIFY(rows.isNull(row, kStartAmp));
            continue;
        }
        QCOMPARE(rows.text(row, kStartAmp), QString::number(id));
        QCOMPARE(rows.text(row, kCar), QStringLiteral("car %1").arg(id));
    }
}

QTEST_GUILESS_MAIN(TestLogRecords)
#include "tst_logrecords.moc"
