/*
 * Tests the data log kept in a SQLite file: reading rows by period and page by page, writing the
 * current controller data as one record, loading a record back into a data object, and deleting
 * records. Before each test, init() builds a fresh database file and opens a TDbConnection on it,
 * and cleanup() drops that connection. Tests that alter the file first release the connection and
 * open a new one afterwards. ScriptedPrompt counts the prompts a call shows and keeps the last
 * text, so each test checks both the result and how many errors the user would see.
 */
#include "base/language.h"
#include "datalog/logdatetime.h"
#include "datalog/logquery.h"
#include "datalog/logrecords.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "files/settingsfile.h"
#include "model/logcolumns.h"
#include "model/tobject_quorix.h"
#include "scriptedprompt.h"
#include "tempfolder.h"
#include "testdatabase.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QVariantMap>

#include <memory>

using namespace NKR_Database_Fast;

namespace {

// The data log columns by number, as the data object builds them.
const QStringList kColumnsById = [] {
    // Built once from the same column set the data object uses, so the index constants below
    // address the columns QueryLogRows hands back.
    tLogDatArray columns;
    BuildLogColumns(columns);
    return LogColumnNamesById(columns);
}();
// Indices into kColumnsById for TLogRows::text and isNull; they only hold while BuildLogColumns
// keeps its column order.
constexpr int kCar = 19;
constexpr int kLogDateTime = 23;
constexpr int kStartAmp = 4;
constexpr int kReserved4 = 55;

// Keeps the query's order, so a single QCOMPARE checks both which rows passed a filter and how
// they were sorted.
QList<qint64> ids(const TLogRows &rows)
{
    QList<qint64> list;
    for (int r = 0; r < rows.rowCount(); ++r)
        list << rows.id(r);
    return list;
}

// Current data with a distinct value in every logged field.
void fillData(TObject_Quorix &q)
{
    // Reset first, so fields not set here have their built values; the distinct values make a
    // column stored under another column's name show up as a mismatch.
    q.Reset();
    TFixedParams &f = q.Fixed;
    f.AmpLimit = 150;
    f.Turbo = 3;
    f.BrakeMin = 20;
    f.BrakeMax = 90;
    f.StartAmp = 70;
    f.AutoBrake = 5;
    f.Frequency = 40;
    f.PowerCurve = 7;
    f.Autogas = 11;
    f.FullBrake = 80;
    f.MaxReverse = 60;
    f.Switch = 4;
    f.ABS = true;
    f.RPMLimit = 33;
    // Any value that differs from the other fields serves here; the tests only compare it with
    // what was written.
    f.Reserved = 0xA5;
    f.Timing = 2;
    f.Softgas = 44;
    f.Polzahl = 4;
    f.TimingWith = 1;
    f.OnAfterUSB = true;
    f.Reserved1Copy = 9;
    // The texts hold an apostrophe, a semicolon and double quotes, and BarCode is a null QString,
    // which insertStoresEveryColumn expects to find stored as an empty, non-null text.
    q.AddInfo.Place = QStringLiteral("Halle 3");
    q.AddInfo.Car = QStringLiteral("Team A's car");
    q.AddInfo.Comment = QStringLiteral("trocken; \"schnell\"");
    q.AddInfo.BarCode = QString();
    q.AddInfo.Motor = QStringLiteral("13.5T");
    // Each writable entry gets Min plus 1, 2, …, 6, 0, 1, … in table order, so the first gets
    // Min+1 and the seventh gets Min+0; neighbouring entries never share an offset.
    int n = 0;
    for (const TBaseDat &entry : q.ParamTable.Table)
        if (entry.Writable)
            q.ParamTable.SetValue(entry.Id, quint16(entry.Min + (++n % 7)));
    // Set after the loop so these two overwrite the loop's values; 33000 does not fit a signed
    // 16-bit value, so it shows whether the full unsigned value survives.
    q.ParamTable.SetValue(21, 33000); // two-byte entries keep their full value
    q.ParamTable.SetValue(59, 6500);
}

// Runs one SELECT per column, with the names taken from the file's own table, so the map holds
// exactly the columns the file has and rows can be checked by column name.
QVariantMap rowOf(const QString &db, qint64 id)
{
    QVariantMap row;
    for (const QString &column : tableColumns(db, "tQuorix_Q2"))
        row.insert(column, queryValue(db, QStringLiteral("SELECT %1 FROM tQuorix_Q2 WHERE "
                                                         "idQuorix = %2")
                                              .arg(column)
                                              .arg(id)));
    return row;
}

// Values only, in table order; State compares them as a list.
QList<quint16> tableValues(const TObject_Quorix &q)
{
    QList<quint16> values;
    for (const TBaseDat &entry : q.ParamTable.Table)
        values << entry.Value;
    return values;
}

// Everything a load may change.
struct State
{
    explicit State(const TObject_Quorix &q)
        : fixed(q.Fixed), add(q.AddInfo), source(q.Source), referenceSource(q.ReferenceSource),
          table(tableValues(q)), firmware(q.FirmwareX10)
    {}
    // The defaulted == compares the members in declaration order, so TFixedParams and tAdd must
    // have their own ==.
    bool operator==(const State &) const = default;
    TFixedParams fixed;
    tAdd add;
    quint8 source;
    quint8 referenceSource;
    QList<quint16> table;
    int firmware;
};

// The table entries that the log keeps, by id.
const QList<int> kLoggedTableIds = {37, 20, 21, 22, 23, 27, 28, 26, 29, 24, 25, 35, 36, 30, 32, 31,
                                    33, 34, 42, 54, 55, 56, 59, 60, 62, 63, 64, 65, 66, 67, 68, 69};

// Fixed so that the stored LogDateTime and the loaded FileDate can be compared exactly; it has no
// milliseconds, which the log text would drop.
const QDateTime kWriteTime(QDate(2026, 12, 12), QTime(14, 5, 9));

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

    void insertStoresEveryColumn();
    void textsComeBackUnchanged_data();
    void textsComeBackUnchanged();
    void applyGivesBackWrittenData();
    void armatureGivesPoles_data();
    void armatureGivesPoles();
    void nullColumnsKeepInitialValues();
    void applyAfterControllerReadKeepsReference();
    void loadChangesNothing_data();
    void loadChangesNothing();
    void unreadableTimeChangesNothing_data();
    void unreadableTimeChangesNothing();
    void missingTableColumnIsReportedOnce();
    void deleteOneAndAll();
    void deleteFailuresTellOnce_data();
    void deleteFailuresTellOnce();
    void insertFaults_data();
    void insertFaults();

private:
    std::unique_ptr<TempFolder> m_dir; // made after the switch to an ordinary user
    // Rebuilt by every init(), so no test sees rows or dropped tables left by another.
    QString m_db;
    // Reset before a test changes the file's layout or permissions, then made again so it opens
    // the changed file.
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
    // Error texts are compared in English unless a test switches the letter, as
    // missingTableColumnIsReportedOnce does with "D".
    Language::setLetter(QStringLiteral("E"));
    m_db = m_dir->file(QStringLiteral("DataQ2.db"));
    // Removed first, so makeDatabase starts from an empty file even when the last test left rows
    // behind or dropped tables.
    QFile::remove(m_db);
    QVERIFY(makeDatabase(m_db));
    m_connection = std::make_unique<TDbConnection>();
    QVERIFY(OpenDatabase(*m_connection, m_db));
}

void TestLogRecords::cleanup()
{
    // Closes the handle before the next init() removes the file.
    m_connection.reset();
}

void TestLogRecords::logDateTimeText_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 12), QTime(14, 5, 9))
                               << "2026-12-12 14:05:09";
    QTest::newRow("midnight") << QDateTime(QDate(2009, 1, 2), QTime(0, 0)) << "2009-01-02 00:00:00";
    // The 999 ms are dropped by the text form, so the round trip below cannot give back the same
    // time.
    QTest::newRow("last second") << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))
                                 << "2024-02-29 23:59:59";
}

void TestLogRecords::logDateTimeText()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(LogDateTimeText(time), text);
    // Example: 23:59:59.999 becomes "2024-02-29 23:59:59", which parses back to 23:59:59.000, that
    // is, time.addMSecs(-999).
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
    // By the row names, 0 means all data, 1 a year, 2 a month and 3 today; any other value (7
    // here) is not limited and gives empty bounds.
    QTest::newRow("all") << 0 << may31 << false << ""
                         << "";
    QTest::newRow("unknown") << 7 << may31 << false << ""
                             << "";
    QTest::newRow("today") << 3 << may31 << true << "2026-05-31 00:00:00"
                           << "2026-05-31 23:59:59";
    // 31 May minus one month lands on 30 April, since April has no 31st; the end is always the
    // last second of today.
    QTest::newRow("month, missing day") << 2 << may31 << true << "2026-04-30 00:00:00"
                                        << "2026-05-31 23:59:59";
    QTest::newRow("month over new year") << 2 << QDate(2026, 1, 15) << true << "2025-12-15 00:00:00"
                                         << "2026-01-15 23:59:59";
    QTest::newRow("year") << 1 << may31 << true << "2025-05-31 00:00:00"
                          << "2026-05-31 23:59:59";
    // 29 February 2024 minus one year gives 28 February 2023, because 2023 has no leap day.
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
    // With now at 31 March 2026, a month back starts at 28 February 00:00:00, so row 5 is in and
    // row 6, one second earlier, is out.
    QTest::newRow("month") << 2 << QList<qint64>{2, 10, 1, 3, 5};
    // A year back starts at 31 March 2025 00:00:00, so row 7 is in and row 8 is out; row 4
    // (tomorrow) is past every limited end.
    QTest::newRow("year") << 1 << QList<qint64>{2, 10, 1, 3, 5, 6, 7};
    // Newest first, with equal times in descending id order (10 before 1); the row with no time
    // comes last.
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
    // Passing now fixes the period bounds, so the expected ids do not depend on the day the test
    // runs.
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
    // Row 0 is the 2 January record and row 1 the 1 January one, because newer rows come first.
    const TLogRows rows = QueryLogRows(*m_connection, LogAllData, kColumnsById);
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.columnNames(), kColumnsById);
    // A stored 0 reads as "0" and is not null, while the unset Car of the same row reads as "" and
    // is null.
    QCOMPARE(rows.text(0, kStartAmp), "0");
    QVERIFY(!rows.isNull(0, kStartAmp));
    QCOMPARE(rows.text(0, kCar), "");
    QVERIFY(rows.isNull(0, kCar));
    QCOMPARE(rows.text(0, kReserved4), "");
    QCOMPARE(rows.text(1, kStartAmp), "70");
    QCOMPARE(rows.text(1, kCar), "Team A's car; DROP TABLE x");
    // 65535 comes back whole, and the text with quote and semicolon comes back exactly as stored.
    QCOMPARE(rows.text(1, kReserved4), "65535");
    QCOMPARE(rows.text(1, kLogDateTime), "2026-01-01 10:00:00");
    // Row 2 lies past the two rows and reads as empty text; column 56 of row 0 reads as empty too.
    QCOMPARE(rows.text(2, kStartAmp), "");
    QCOMPARE(rows.text(0, 56), "");
}

void TestLogRecords::queryToleratesMissingColumnAndTable()
{
    // Released before the ALTER, and opened again afterwards so the connection works on the layout
    // without Reserved4.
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
    // The missing column reads as null for the row without a prompt, and the other columns still
    // come back.
    QVERIFY(rows.isNull(0, kReserved4));

    QVERIFY(runSql(m_db, {"DROP TABLE tQuorix_Q2"}));
    rows = QueryLogRows(*m_connection, LogAllData, kColumnsById);
    QCOMPARE(rows.rowCount(), 0);
    // A missing table gives zero rows, shows no prompt, and does not mark the database as
    // unavailable.
    QCOMPARE(prompt.count(), 0);
    QVERIFY(m_connection->DbAvailable);

    m_connection->DbAvailable = false;
    QCOMPARE(QueryLogRows(*m_connection, LogAllData, kColumnsById).rowCount(), 0);
}

void TestLogRecords::rowsAreReadPageByPage()
{
    // Two full pages plus ten rows, so the last page is only partly filled.
    const int count = TLogRows::kPageRows * 2 + 10;
    // BEGIN and COMMIT put all inserts into one transaction.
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
    // Reads the last row before row 0 and both sides of each page boundary, so pages are read in
    // no fixed order.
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

void TestLogRecords::insertStoresEveryColumn()
{
    TObject_Quorix q;
    fillData(q);
    ScriptedPrompt prompt;
    // The prompt count shows that a successful write stays silent.
    QCOMPARE(InsertLogRecord(q, *m_connection, kWriteTime), DbDone);
    QCOMPARE(prompt.count(), 0);
    const QVariantMap row = rowOf(m_db, 1);
    // Every column of the log table, including WriteFailed and the columns the insert fills.
    QCOMPARE(row.size(), 58);
    QCOMPARE(row.value("WriteFailed").toInt(), 0); // a completed write

    const TFixedParams &f = q.Fixed;
    const QList<std::pair<const char *, int>> fixed = {{"AMPLimit", f.AmpLimit},
                                                       {"Turbo", f.Turbo},
                                                       {"BrakeMin", f.BrakeMin},
                                                       {"BrakeMax", f.BrakeMax},
                                                       {"StartAMP", f.StartAmp},
                                                       {"AutoBrake", f.AutoBrake},
                                                       {"Frequency", f.Frequency},
                                                       {"PowerCurve", f.PowerCurve},
                                                       {"Autogas", f.Autogas},
                                                       {"FullBrake", f.FullBrake},
                                                       {"MaxReverse", f.MaxReverse},
                                                       {"Switch", f.Switch},
                                                       {"ABS", 1},
                                                       {"RPMLimit", f.RPMLimit},
                                                       {"Reserved", f.Reserved},
                                                       {"Timing", f.Timing},
                                                       {"Softgas", f.Softgas},
                                                       {"Armature", f.Polzahl}};
    for (const auto &[column, value] : fixed) {
        // SQLite hands integer columns back as qlonglong; a fixed field stored as text would fail
        // this check.
        QCOMPARE(row.value(column).metaType().id(), QMetaType::LongLong);
        // ABS is true in fillData and is expected as 1.
        QVERIFY2(row.value(column).toInt() == value, column);
    }
    QCOMPARE(row.value("Location").toString(), "Halle 3");
    QCOMPARE(row.value("Car").toString(), "Team A's car");
    QCOMPARE(row.value("Comment").toString(), "trocken; \"schnell\"");
    QCOMPARE(row.value("Barcode").toString(), "");
    // The null BarCode from fillData is stored as an empty text, not as NULL.
    QVERIFY(!row.value("Barcode").isNull());
    QCOMPARE(row.value("Motor").toString(), "13.5T");
    QCOMPARE(row.value("LogDateTime").toString(), "2026-12-12 14:05:09");
    for (int id : kLoggedTableIds) {
        const TBaseDat &entry = q.ParamTable.Table.at(q.ParamTable.IndexOfId(id));
        // Table entries are stored in the column named by the entry's Key.
        QVERIFY2(row.value(entry.Key).toInt() == entry.Value, qPrintable(entry.Key));
    }
    QCOMPARE(row.value("FullThrottle").toInt(), 33000);
    QCOMPARE(row.value("MaxCapacity").toInt(), 6500);
}

void TestLogRecords::textsComeBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("apostrophe") << "Team A's car";
    // Texts with quotes, SQL words and statement ends, umlauts and other non-ASCII letters, edge
    // blanks, line breaks, and an empty text.
    QTest::newRow("quotes") << "'' \"x\" '";
    QTest::newRow("statement") << "x'); DROP TABLE tQuorix_Q2; --";
    QTest::newRow("keywords") << "SELECT * FROM tDBVersion WHERE 1=1 OR ''=''";
    QTest::newRow("umlauts") << "Müller, Straße, ÄÖÜ äöü ß € é";
    QTest::newRow("blanks and lines") << "  vorne\r\nhinten\t ";
    QTest::newRow("empty") << "";
    // 20000 × 10 characters gives 200000; Comment stores twice that.
    QTest::newRow("very long") << QString("Kommentar ").repeated(20000);
}

void TestLogRecords::textsComeBackUnchanged()
{
    QFETCH(QString, text);
    TObject_Quorix q;
    fillData(q);
    q.AddInfo.Car = text;
    q.AddInfo.Comment = text + text;
    q.AddInfo.Place = text;
    q.AddInfo.BarCode = text;
    q.AddInfo.Motor = text;
    QCOMPARE(InsertLogRecord(q, *m_connection, kWriteTime), DbDone);
    QCOMPARE(queryValue(m_db, "SELECT Car FROM tQuorix_Q2").toString(), text);

    TObject_Quorix loaded;
    QVERIFY(LoadLogRecord(loaded, 1, *m_connection));
    QCOMPARE(loaded.AddInfo.Car, text);
    QCOMPARE(loaded.AddInfo.Comment, text + text);
    QCOMPARE(loaded.AddInfo.Place, text);
    QCOMPARE(loaded.AddInfo.BarCode, text);
    QCOMPARE(loaded.AddInfo.Motor, text);
    // Still 58 columns after storing the text, so nothing in the text changed the table.
    QCOMPARE(tableColumns(m_db, "tQuorix_Q2").size(), 58);
    QCOMPARE(QueryLogRows(*m_connection, LogAllData).text(0, kCar), text);
}

void TestLogRecords::applyGivesBackWrittenData()
{
    TObject_Quorix written;
    fillData(written);
    QCOMPARE(InsertLogRecord(written, *m_connection, kWriteTime), DbDone);

    // These fields are not in the log; they are set beforehand to show that a load keeps them.
    TObject_Quorix q;
    q.Fixed.TimingWith = 2;
    q.Fixed.OnAfterUSB = false;
    q.Fixed.Reserved1Copy = 77;
    q.AddInfo.Brushless = true;
    q.AddInfo.Pinion = 23;
    q.FirmwareX10 = 100;
    ScriptedPrompt prompt;
    QVERIFY(LoadLogRecord(q, 1, *m_connection));
    QCOMPARE(prompt.count(), 0);

    TFixedParams expected = written.Fixed;
    expected.TimingWith = 2; // not logged: kept
    expected.OnAfterUSB = false;
    expected.Reserved1Copy = 77;
    QCOMPARE(q.Fixed, expected);
    QVERIFY(q.Fixed.ABS);
    QCOMPARE(q.Fixed.FullBrake, 80);
    QCOMPARE(q.AddInfo.Car, "Team A's car");
    QCOMPARE(q.AddInfo.FileDate, kWriteTime);
    QVERIFY(q.AddInfo.Brushless);
    QCOMPARE(q.AddInfo.Pinion, 23);
    QCOMPARE(q.FirmwareX10, 100);
    // Logged entries come back as written, and every other entry takes the value a freshly built
    // table gives it.
    for (const TBaseDat &entry : written.ParamTable.Table) {
        const bool logged = kLoggedTableIds.contains(entry.Id);
        const quint16 built = [&] {
            TObject_QuorixBaseDat fresh;
            return fresh.GetValue(entry.Id);
        }();
        QVERIFY2(q.ParamTable.GetValue(entry.Id) == (logged ? entry.Value : built),
                 qPrintable(entry.Key));
    }
    QCOMPARE(q.Source, SourceDataLog);
    QCOMPARE(q.ReferenceSource, SourceDataLog);
    // Both reference copies equal the loaded data, so the loaded record counts as unmodified.
    QCOMPARE(q.ReferenceFixed, q.Fixed);
    QCOMPARE(q.ReferenceAddInfo, q.AddInfo);
    QVERIFY(!IsModified(q));
}

void TestLogRecords::armatureGivesPoles_data()
{
    QTest::addColumn<QString>("armature");
    QTest::addColumn<int>("poles");
    QTest::newRow("0") << "0" << 2;
    QTest::newRow("null") << "NULL" << 2;
    QTest::newRow("4") << "4" << 4;
    // 260 is 0x104; only its low byte, 4, is used.
    QTest::newRow("low byte") << "260" << 4;
}

void TestLogRecords::armatureGivesPoles()
{
    QFETCH(QString, armature);
    QFETCH(int, poles);
    QVERIFY(runSql(m_db, {"INSERT INTO tQuorix_Q2 (Armature, LogDateTime) VALUES (" + armature +
                          ", '2026-01-01 10:00:00')"}));
    TObject_Quorix q;
    // Set to 8 so that every case must overwrite it; 0 and NULL give 2, not 8.
    q.Fixed.Polzahl = 8;
    QVERIFY(LoadLogRecord(q, 1, *m_connection));
    QCOMPARE(int(q.Fixed.Polzahl), poles);
}

void TestLogRecords::nullColumnsKeepInitialValues()
{
    QVERIFY(runSql(m_db, {"INSERT INTO tQuorix_Q2 (StartAMP, MaxCapacity, Poles, LogDateTime) "
                          "VALUES (70, NULL, 6, '2026-01-01 10:00:00')"}));
    TObject_Quorix q;
    // fillData sets entries 21 and 59 to other values first, so the expected values show the table
    // is built again, not kept from q.
    fillData(q);
    QVERIFY(LoadLogRecord(q, 1, *m_connection));
    QCOMPARE(q.ParamTable.GetValue(59), 1000);  // MaxCapacity's initial value
    QCOMPARE(q.ParamTable.GetValue(60), 180);   // VoltageCorrect's
    QCOMPARE(q.ParamTable.GetValue(21), 12000); // FullThrottle's
    QCOMPARE(q.ParamTable.GetValue(63), 6);
    QCOMPARE(q.Fixed.StartAmp, 70);
    QCOMPARE(q.Fixed.AmpLimit, 0); // null fixed fields give 0
    QVERIFY(!q.Fixed.ABS);
    QCOMPARE(q.AddInfo.Car, "");
}

void TestLogRecords::applyAfterControllerReadKeepsReference()
{
    TObject_Quorix written;
    fillData(written);
    QCOMPARE(InsertLogRecord(written, *m_connection, kWriteTime), DbDone);

    TObject_Quorix q;
    q.Reset();
    q.Fixed.StartAmp = 12;
    q.Source = SourceController;
    q.Snapshot(); // as after a read
    const TFixedParams readFixed = q.ReferenceFixed;
    const TBaseDatArray readTable = q.ParamTable.Reference;
    // The load changes the data but leaves the reference from the controller read as it was.
    QVERIFY(LoadLogRecord(q, 1, *m_connection));
    QCOMPARE(q.Source, SourceDataLog);
    QCOMPARE(q.ReferenceSource, SourceController);
    QCOMPARE(q.ReferenceFixed, readFixed);
    QCOMPARE(q.ParamTable.Reference, readTable);
    QCOMPARE(q.Fixed.StartAmp, 70);
    // Not counted as modified, even though StartAmp is now 70 and the reference holds 12.
    QVERIFY(!IsModified(q));
}

void TestLogRecords::loadChangesNothing_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("available");
    QTest::newRow("id 0") << qint64(0) << true;
    QTest::newRow("negative id") << qint64(-1) << true;
    QTest::newRow("no such row") << qint64(99) << true;
    QTest::newRow("database unavailable") << qint64(1) << false;
}

void TestLogRecords::loadChangesNothing()
{
    QFETCH(qint64, id);
    QFETCH(bool, available);
    TObject_Quorix written;
    fillData(written);
    QCOMPARE(InsertLogRecord(written, *m_connection, kWriteTime), DbDone);
    m_connection->DbAvailable = available;

    TObject_Quorix q;
    // A successful load would overwrite this value, so State would show it.
    q.Fixed.StartAmp = 5;
    const State before(q);
    ScriptedPrompt prompt;
    // A non-positive id, a missing row and an unavailable database all return false without a
    // prompt.
    QVERIFY(!LoadLogRecord(q, id, *m_connection));
    QVERIFY(State(q) == before);
    QCOMPARE(prompt.count(), 0);
}

void TestLogRecords::unreadableTimeChangesNothing_data()
{
    QTest::addColumn<QString>("time");
    QTest::newRow("word") << "'gestern'";
    QTest::newRow("null") << "NULL";
    // Unreadable times include a word, NULL, the day-first form and a date that does not exist.
    QTest::newRow("German form") << "'31.12.2025 10:00:00'";
    QTest::newRow("no such day") << "'2026-02-30 10:00:00'";
}

void TestLogRecords::unreadableTimeChangesNothing()
{
    QFETCH(QString, time);
    QVERIFY(runSql(m_db, {"INSERT INTO tQuorix_Q2 (StartAMP, Car, LogDateTime) VALUES (70, 'x', " +
                          time + ")"}));
    TObject_Quorix q;
    const State before(q);
    ScriptedPrompt prompt;
    // The record exists, yet its unreadable time stops the whole load: one prompt and no field
    // changed.
    QVERIFY(!LoadLogRecord(q, 1, *m_connection));
    QVERIFY(State(q) == before);
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), "Error : Data");
}

void TestLogRecords::missingTableColumnIsReportedOnce()
{
    m_connection.reset();
    QVERIFY(runSql(m_db, {"ALTER TABLE tQuorix_Q2 DROP COLUMN Reserved4",
                          "ALTER TABLE tQuorix_Q2 DROP COLUMN Telemetry",
                          "INSERT INTO tQuorix_Q2 (StartAMP, Poles, LogDateTime) "
                          "VALUES (70, 6, '2026-01-01 10:00:00')"}));
    m_connection = std::make_unique<TDbConnection>();
    QVERIFY(OpenDatabase(*m_connection, m_db));
    // Switched to German to check that the prompt follows the letter.
    Language::setLetter("D");
    TObject_Quorix q;
    // Entry 69 is set to 200 before the load; it reads 0 afterwards because the table is built
    // again.
    q.ParamTable.SetValue(69, 200);
    ScriptedPrompt prompt;
    // The load goes on despite the missing columns and reports them once, not once per column.
    QVERIFY(LoadLogRecord(q, 1, *m_connection));
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), "Fehler : Daten");
    QCOMPARE(q.ParamTable.GetValue(69), 0); // built again: the initial value
    QCOMPARE(q.ParamTable.GetValue(63), 6);
    QCOMPARE(q.Fixed.StartAmp, 70);
    QCOMPARE(q.Source, SourceDataLog);

    // Without the column the insert fails as a whole: no row is half written.
    prompt.clear();
    QCOMPARE(InsertLogRecord(q, *m_connection, kWriteTime), DbFailed);
    QCOMPARE(prompt.count(), 1);
    // The first line stays in English even with the letter set to German.
    QVERIFY2(prompt.lastText().startsWith("Error: SQl Update\n"), qPrintable(prompt.lastText()));
    QVERIFY2(prompt.lastText().endsWith("Der Regler wurde beschrieben; dieses Schreiben fehlt im "
                                        "Datenlog."),
             qPrintable(prompt.lastText()));
    // Only the record inserted above is in the table.
    QCOMPARE(queryValue(m_db, "SELECT count(*) FROM tQuorix_Q2").toInt(), 1);
}

void TestLogRecords::deleteOneAndAll()
{
    TObject_Quorix q;
    fillData(q);
    for (int n = 0; n < 3; ++n)
        QCOMPARE(InsertLogRecord(q, *m_connection, kWriteTime.addSecs(n)), DbDone);
    ScriptedPrompt prompt;
    QVERIFY(DeleteLogRecord(2, *m_connection));
    QCOMPARE(ids(QueryLogRows(*m_connection, LogAllData)), QList<qint64>({3, 1}));
    // Ids 0 and -5 are refused before any SQL runs, and no prompt is shown.
    QVERIFY(!DeleteLogRecord(0, *m_connection));
    QVERIFY(!DeleteLogRecord(-5, *m_connection));
    QVERIFY(DeleteLogRecord(42, *m_connection)); // runs, and finds nothing to delete
    QCOMPARE(ids(QueryLogRows(*m_connection, LogAllData)), QList<qint64>({3, 1}));
    QCOMPARE(prompt.count(), 0);

    QVERIFY(DeleteAllLogRecords(*m_connection));
    QCOMPARE(QueryLogRows(*m_connection, LogAllData).rowCount(), 0);
    QCOMPARE(prompt.count(), 0);
    // New rows get new numbers.
    QCOMPARE(InsertLogRecord(q, *m_connection, kWriteTime), DbDone);
    // The three earlier ids are not used again: the new record gets 4, not 1.
    QCOMPARE(ids(QueryLogRows(*m_connection, LogAllData)), QList<qint64>({4}));
}

void TestLogRecords::deleteFailuresTellOnce_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("unavailable") << "unavailable";
    QTest::newRow("read-only file") << "readOnly";
    QTest::newRow("no log table") << "noTable";
}

void TestLogRecords::deleteFailuresTellOnce()
{
    QFETCH(QString, fault);
    TObject_Quorix q;
    fillData(q);
    QCOMPARE(InsertLogRecord(q, *m_connection, kWriteTime), DbDone);
    m_connection.reset();
    // The read-only file and the dropped table are set up while no connection is open, so the new
    // connection opens the changed file.
    if (fault == "readOnly")
        QFile::setPermissions(m_db, QFile::ReadOwner);
    if (fault == "noTable")
        QVERIFY(runSql(m_db, {"DROP TABLE tQuorix_Q2"}));
    m_connection = std::make_unique<TDbConnection>();
    QVERIFY(OpenDatabase(*m_connection, m_db));
    if (fault == "unavailable")
        m_connection->DbAvailable = false;

    ScriptedPrompt prompt;
    // Each fault gives a false result and exactly one prompt, for a single delete as well as for
    // deleting all records.
    QVERIFY(!DeleteLogRecord(1, *m_connection));
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), "Error : Delete Recordset!");
    prompt.clear();
    QVERIFY(!DeleteAllLogRecords(*m_connection));
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), "Error : Delete Data!");
    // After a failed delete the written record is still there.
    if (fault != "noTable")
        QCOMPARE(queryValue(m_db, "SELECT count(*) FROM tQuorix_Q2").toInt(), 1);
    // Restores write access so the next init() can remove the file.
    QFile::setPermissions(m_db, QFile::ReadOwner | QFile::WriteOwner);
}

void TestLogRecords::insertFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("boxes");
    // result is InsertLogRecord's result as an integer, and boxes is the number of prompts it
    // shows.
    QTest::newRow("unavailable") << "unavailable" << 3 << 0;
    QTest::newRow("read-only file") << "readOnly" << 2 << 1;
    QTest::newRow("no log table") << "noTable" << 2 << 1;
    QTest::newRow("no log or test table") << "noTables" << 3 << 0;
    QTest::newRow("locked by another program") << "locked" << 3 << 0;
}

void TestLogRecords::insertFaults()
{
    QFETCH(QString, fault);
    QFETCH(int, result);
    QFETCH(int, boxes);
    m_connection.reset();
    if (fault == "readOnly")
        QFile::setPermissions(m_db, QFile::ReadOwner);
    if (fault == "noTable")
        QVERIFY(runSql(m_db, {"DROP TABLE tQuorix_Q2"}));
    // Both tables are dropped here, unlike the noTable case.
    if (fault == "noTables")
        QVERIFY(runSql(m_db, {"DROP TABLE tQuorix_Q2", "DROP TABLE tTestOpenDB"}));
    m_connection = std::make_unique<TDbConnection>();
    QVERIFY(OpenDatabase(*m_connection, m_db));
    if (fault == "unavailable")
        m_connection->DbAvailable = false;

    // A second connection to the same file is opened in every case; only the locked case uses it
    // for a write.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "otherProgram");
    other.setDatabaseName(m_db);
    QVERIFY(other.open());
    QSqlQuery lock(other);
    if (fault == "locked")
        QVERIFY(lock.exec("BEGIN EXCLUSIVE") && lock.exec("DELETE FROM tTestOpenDB"));

    TObject_Quorix q;
    fillData(q);
    ScriptedPrompt prompt;
    QCOMPARE(int(InsertLogRecord(q, *m_connection, kWriteTime)), result);
    QCOMPARE(prompt.count(), boxes);
    if (boxes) {
        // The database's reason, and that the controller holds the data all the same.
        const QStringList lines = prompt.lastText().split(u'\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.first(), "Error: SQl Update");
        QVERIFY(!lines.at(1).isEmpty());
        QVERIFY2(lines.last().contains("controller was written") ||
                     lines.last().contains("Regler wurde beschrieben"),
                 qPrintable(lines.last()));
    }

    if (fault == "locked")
        QVERIFY(lock.exec("ROLLBACK"));
    // The query and the handle are released before removeDatabase, as Qt requires that no object
    // still uses a connection that is removed.
    lock = QSqlQuery();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("otherProgram");
    // Covers both table-missing cases; in every other case the failed insert must leave no row.
    if (!fault.startsWith("noTable"))
        QCOMPARE(queryValue(m_db, "SELECT count(*) FROM tQuorix_Q2").toInt(), 0);
    // Restores write access so the next init() can remove the file.
    QFile::setPermissions(m_db, QFile::ReadOwner | QFile::WriteOwner);
}

// Runs the tests without a GUI application; the moc include is needed because the class with
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestLogRecords)
#include "tst_logrecords.moc"
