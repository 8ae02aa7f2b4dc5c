/*
 * Tests the data log database layer against real SQLite files in an awkwardly named temporary
 * folder. It covers building databases from scripts, the result codes of DbExecute and
 * DbOpenQuery, and field conversions. It also covers upgrades of old schemas, which are decided by
 * the newest version row. Further tests check the behaviour on unusable, locked, read-only and
 * write-protected files. initTestCase drops to an ordinary user once, and init rebuilds DataQ2.db
 * from the schema before every test. Each test installs a ScriptedPrompt to count the message
 * boxes the code shows.
 */
#include "base/language.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "datalog/sqlscript.h"
#include "scriptedprompt.h"
#include "tempfolder.h"
#include "testdatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace NKR_Database_Fast;

namespace {

// An older schema whose tQuorix and tQuorix_Q2 each hold one row that the upgrade tests compare;
// it has no version rows, so each test inserts its own.
const QString kOldSchema = QStringLiteral(ZQ_FIXTURES "/datalog/DataQ2_before_upgrade.sql");
// The error text passed to DbExecute and expected in the box after a failed upgrade.
const QString kUpdateError = QStringLiteral("Error: SQl Update");

// The log columns in the order of the insert statement.
const QStringList kLogColumns = {"AMPLimit",
                                 "Turbo",
                                 "BrakeMin",
                                 "BrakeMax",
                                 "StartAMP",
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
                                 "Reserved4",
                                 "LogDateTime",
                                 "WriteFailed"};

const QStringList kUpgradeColumns = {
    "Reserved1",          "Softbrake",         "FullThrottle",       "NeutralPoint",
    "FullBrakePoint",     "NeutralPointWidth", "ControllerMode",     "VoltageCutOff",
    "PWMStartNoSensor",   "LimStartNoSensor",  "ProgramNumber",      "AktiveDiodeMode",
    "SwitchStartMode",    "DelayTimeComp",     "AktiveDiodeMaxDiff", "AktiveDiodeMaxTime",
    "AktiveDiodeMinTime", "DeadTimeFets"};

// Goes through queryValue, so a failed query reads as 0.
qint64 rowCount(const QString &path, const QString &table)
{
    return queryValue(path, QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

// A connection that OpenDatabase has opened on path, or has failed to.
struct Opened
{
    // Opens in the constructor so that a block can scope the connection: leaving the block
    // destroys it before the test reads the file through a connection of its own.
    explicit Opened(const QString &path) { result = OpenDatabase(connection, path); }
    TDbConnection connection;
    bool result = false;
};

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void schemaCreatesTablesAndVersionRow();
    void scriptRunsAsSqliteReadsIt_data();
    void scriptRunsAsSqliteReadsIt();
    void createKeepsOrReplacesExistingFile();
    void failingScriptLeavesOldFile();

    void resultCodes_data();
    void resultCodes();
    void queryStandsOnFirstRow();
    void unreachableQueryStopsLaterStatements();
    void fieldConversions_data();
    void fieldConversions();

    void upgradeByNewestRow_data();
    void upgradeByNewestRow();
    void upgradeTellsOnceAboutExistingColumn();
    void failedVersionRowUndoesUpgrade();
    void secondOpenChangesNothing();

    void unusableFiles_data();
    void unusableFiles();
    void lockedDatabase();
    void readOnlyDatabase();
    void readOnlyOldDatabaseIsNotUpgraded();
    void writeProtectionIsNamed_data();
    void writeProtectionIsNamed();

private:
    std::unique_ptr<TempFolder> m_dir; // made after the switch to an ordinary user
    const TempFolder &m_folder() const { return *m_dir; }
    QString m_db;
};

void TestDatabase::initTestCase()
{
    // This comes before the folder is made, so the folder and every file in it belong to the
    // ordinary user and read-only modes really stop writes.
    QVERIFY(actAsOrdinaryUser());
    m_dir = std::make_unique<TempFolder>();
    QVERIFY(m_dir->isValid());
}

void TestDatabase::init()
{
    // Selects the language by its letter before each test; the message texts compared below are
    // the English ones.
    Language::setLetter(QStringLiteral("E"));
    m_db = m_folder().file(QStringLiteral("DataQ2.db"));
    // Undoes any read-only mode that an earlier test left on the file, before the file is removed
    // and rebuilt.
    QFile::setPermissions(m_db, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(m_db);
    QVERIFY(makeDatabase(m_db));
}

void TestDatabase::schemaCreatesTablesAndVersionRow()
{
    // The log table is its key followed by kLogColumns, in insert order.
    QCOMPARE(tableColumns(m_db, "tQuorix_Q2"), QStringList{"idQuorix"} + kLogColumns);
    QCOMPARE(tableColumns(m_db, "tDBVersion"),
             QStringList({"idDBVersion", "Version", "VersionCode"}));
    QCOMPARE(rowCount(m_db, "tDBVersion"), 1);
    QCOMPARE(queryValue(m_db, "SELECT Version || '/' || VersionCode FROM tDBVersion").toString(),
             "1.0.0.2/10000002");
    const QStringList old = tableColumns(m_db, "tQuorix");
    for (const QString &column : kUpgradeColumns)
        QVERIFY2(old.contains(column), qPrintable(column));
    // The query fails on a missing table, so a valid result alone proves that tTestOpenDB exists.
    QVERIFY(queryValue(m_db, "SELECT count(*) FROM tTestOpenDB").isValid());
    // Keys are numbered automatically and never reused after a delete.
    QVERIFY(runSql(m_db, {"INSERT INTO tQuorix_Q2 (Car) VALUES ('a')", "DELETE FROM tQuorix_Q2",
                          "INSERT INTO tQuorix_Q2 (Car) VALUES ('b')"}));
    // Row 'a' gets key 1 and is deleted; 'b' then gets 2, not 1.
    QCOMPARE(queryValue(m_db, "SELECT idQuorix FROM tQuorix_Q2").toInt(), 2);
}

void TestDatabase::scriptRunsAsSqliteReadsIt_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("result");
    // Every row compares the x values joined by '|', so both their order and their count show.
    const QString values = "SELECT group_concat(x, '|') FROM a";
    QTest::newRow("two") << "CREATE TABLE a (x);\nINSERT INTO a VALUES (1);" << values << "1";
    QTest::newRow("no final semicolon")
        << "CREATE TABLE a (x);INSERT INTO a VALUES (1);INSERT INTO a VALUES (2)" << values
        << "1|2";
    // The quoted ';' and the doubled quote must both survive, giving x;y's;.
    QTest::newRow("semicolon in text")
        << "CREATE TABLE a (x);INSERT INTO a VALUES ('x;y''s;');" << values << "x;y's;";
    QTest::newRow("comments") << "-- one; two\nCREATE TABLE a (x) /* ; */;\n-- end;"
                              << "SELECT count(*) FROM a"
                              << "0";
    // Empty statements between semicolons are skipped rather than failing.
    QTest::newRow("empty") << "CREATE TABLE a (x);;  \n;"
                           << "SELECT count(*) FROM a"
                           << "0";
    // A trigger's body holds statements of its own, each ending with ';'.
    QTest::newRow("trigger") << "CREATE TABLE a (x);\nCREATE TABLE b (y);\n"
                                "CREATE TRIGGER twice AFTER INSERT ON a BEGIN\n"
                                "    INSERT INTO b VALUES (new.x * 2); -- ; in a comment\n"
                                "    INSERT INTO b VALUES (new.x * 3);\n"
                                "END;\n"
                                "INSERT INTO a VALUES (5);"
                             << "SELECT group_concat(y, '|') FROM b"
                             << "10|15";
}

// The script runs statement by statement as SQLite reads it; ';' ends a statement only
// where SQLite says so.
void TestDatabase::scriptRunsAsSqliteReadsIt()
{
    QFETCH(QString, script);
    QFETCH(QString, query);
    // Here the script is handed over as a file in the awkward folder.
    const QString path = m_folder().write("script.sql", script.toUtf8());
    QString error;
    // False as the third argument rebuilds the existing DataQ2.db;
    // createKeepsOrReplacesExistingFile shows the two cases.
    QVERIFY2(CreateDatabaseFromScript(path, m_db, false, &error), qPrintable(error));
    QTEST(queryValue(m_db, query).toString(), "result");
}

void TestDatabase::createKeepsOrReplacesExistingFile()
{
    QVERIFY(runSql(m_db, {"INSERT INTO tQuorix_Q2 (Car) VALUES ('mine')"}));
    // With true the existing file and its row are kept; with false it is rebuilt, leaving no log
    // rows and one version row.
    QVERIFY(CreateDatabaseFromScript(ZQ_SCHEMA_SQL, m_db, true));
    QCOMPARE(rowCount(m_db, "tQuorix_Q2"), 1);
    QVERIFY(CreateDatabaseFromScript(ZQ_SCHEMA_SQL, m_db, false));
    QCOMPARE(rowCount(m_db, "tQuorix_Q2"), 0);
    QCOMPARE(rowCount(m_db, "tDBVersion"), 1);
}

void TestDatabase::failingScriptLeavesOldFile()
{
    QVERIFY(runSql(m_db, {"INSERT INTO tQuorix_Q2 (Car) VALUES ('mine')"}));
    const QString bad =
        m_folder().write("bad.sql", "CREATE TABLE x (a);\nINSERT INTO nowhere VALUES (1);\n");
    QString error;
    // The bad statement fails the whole creation, and the error names the missing table.
    QVERIFY(!CreateDatabaseFromScript(bad, m_db, false, &error));
    QVERIFY(error.contains("nowhere"));
    QCOMPARE(rowCount(m_db, "tQuorix_Q2"), 1);
    // Nothing named after the database plus .new is left behind, and the original keeps its row.
    QVERIFY(!QFile::exists(m_db + ".new"));
}

void TestDatabase::resultCodes_data()
{
    QTest::addColumn<QStringList>("arrange");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("showError");
    QTest::addColumn<int>("executeResult");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<int>("queryResult");
    QTest::addColumn<bool>("availableAfterQuery");

    // Per row: the statements run first, the SQL, whether DbExecute may show a box, its result
    // code, the boxes expected, DbOpenQuery's code, and DbAvailable after the query.
    const QString good = "SELECT count(*) FROM tQuorix_Q2";
    const QString bad = "SELECT Nothing FROM tNoSuchTable";
    QTest::newRow("done") << QStringList() << good << true << 1 << 0 << 1 << true;
    QTest::newRow("failed with box") << QStringList() << bad << true << 2 << 1 << 2 << true;
    QTest::newRow("failed quietly") << QStringList() << bad << false << 2 << 0 << 2 << true;
    // Without tTestOpenDB a failing statement gets another code and marks the database unavailable
    // once queried, while a good statement still succeeds.
    QTest::newRow("no test table")
        << QStringList{"DROP TABLE tTestOpenDB"} << bad << true << 3 << 0 << 3 << false;
    QTest::newRow("no test table, good statement")
        << QStringList{"DROP TABLE tTestOpenDB"} << good << true << 1 << 0 << 1 << true;
}

void TestDatabase::resultCodes()
{
    QFETCH(QStringList, arrange);
    QFETCH(QString, sql);
    QFETCH(bool, showError);
    QFETCH(int, executeResult);
    QFETCH(int, boxes);
    QFETCH(int, queryResult);
    QFETCH(bool, availableAfterQuery);
    QVERIFY(runSql(m_db, arrange));

    ScriptedPrompt prompt;
    TDbConnection db;
    QVERIFY(db.open(m_db));
    // After a plain open the test sets DbAvailable itself, so only DbExecute and DbOpenQuery
    // change it from here.
    db.DbAvailable = true;
    QCOMPARE(int(DbExecute(db, sql, "Boom", showError)), executeResult);
    QCOMPARE(prompt.count(), boxes);
    if (boxes) {
        QCOMPARE(prompt.asked().first().kind, PromptKind::Error);
        QCOMPARE(prompt.lastText(), "Boom");
    }
    // DbExecute leaves the database available even in the unreachable row; only DbOpenQuery marks
    // it unavailable.
    QVERIFY(db.DbAvailable);

    prompt.clear();
    QSqlQuery query;
    QCOMPARE(int(DbOpenQuery(db, sql, query)), queryResult);
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(db.DbAvailable, availableAfterQuery);
}

void TestDatabase::queryStandsOnFirstRow()
{
    QVERIFY(runSql(m_db, {"INSERT INTO tDBVersion (Version, VersionCode) VALUES ('2', 20)"}));
    TDbConnection db;
    QVERIFY(db.open(m_db));
    db.DbAvailable = true;
    QSqlQuery query;
    // The query comes back already on its first row, so value(0) needs no next(). Here that row is
    // the inserted 20, and the schema's own row follows.
    QCOMPARE(DbOpenQuery(db, "SELECT VersionCode FROM tDBVersion ORDER BY idDBVersion DESC", query),
             DbDone);
    QVERIFY(query.isValid());
    QCOMPARE(FieldAsInt64(query.value(0)), 20);
    QVERIFY(query.next());
    QCOMPARE(FieldAsInt64(query.value(0)), kDbVersionCode);
    QVERIFY(!query.next());

    // A bound value that matches nothing still gives DbDone, but the query stands on no row.
    QCOMPARE(DbOpenQuery(db, "SELECT * FROM tQuorix_Q2 WHERE idQuorix = ?", query, {7}), DbDone);
    QVERIFY(!query.isValid());
}

void TestDatabase::unreachableQueryStopsLaterStatements()
{
    // Without tTestOpenDB a failing query marks the database unreachable. After that statements
    // are not run, so the insert adds no row and no box appears.
    QVERIFY(runSql(m_db, {"DROP TABLE tTestOpenDB"}));
    ScriptedPrompt prompt;
    TDbConnection db;
    QVERIFY(db.open(m_db));
    db.DbAvailable = true;
    QSqlQuery query;
    QCOMPARE(DbOpenQuery(db, "SELECT * FROM tMissing", query), DbUnreachable);
    QVERIFY(!db.DbAvailable);
    QCOMPARE(DbExecute(db, "INSERT INTO tQuorix_Q2 (Car) VALUES ('x')", "Boom", true),
             DbUnreachable);
    QCOMPARE(DbOpenQuery(db, "SELECT * FROM tQuorix_Q2", query), DbUnreachable);
    QCOMPARE(rowCount(m_db, "tQuorix_Q2"), 0);
    QCOMPARE(prompt.count(), 0);
}

void TestDatabase::fieldConversions_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("integer");
    QTest::addColumn<qint64>("int64");
    QTest::addColumn<QString>("text");
    // Null and typed null both give 0 and empty text.
    QTest::newRow("null") << QVariant() << 0 << qint64(0) << "";
    QTest::newRow("typed null") << QVariant(QMetaType::fromType<qlonglong>()) << 0 << qint64(0)
                                << "";
    QTest::newRow("number") << QVariant(qlonglong(1000)) << 1000 << qint64(1000) << "1000";
    // Only the low 32 bits of 10000000000 survive the int conversion, as the expected value
    // computes.
    QTest::newRow("big") << QVariant(qlonglong(10000000000)) << int(10000000000 & 0xffffffff)
                         << qint64(10000000000) << "10000000000";
    QTest::newRow("numeric text") << QVariant("42") << 42 << qint64(42) << "42";
    // Text that is not a number converts to 0.
    QTest::newRow("word") << QVariant("Team A's car") << 0 << qint64(0) << "Team A's car";
}

void TestDatabase::fieldConversions()
{
    QFETCH(QVariant, value);
    QFETCH(int, integer);
    QFETCH(qint64, int64);
    QFETCH(QString, text);
    QCOMPARE(FieldAsInteger(value), integer);
    QCOMPARE(FieldAsInt64(value), int64);
    QCOMPARE(FieldAsText(value), text);
}

void TestDatabase::upgradeByNewestRow_data()
{
    QTest::addColumn<QStringList>("versionCodes");
    QTest::addColumn<bool>("upgrades");    // to the current version
    QTest::addColumn<bool>("oldColumns");  // the columns of version 1.0.0.0 too
    QTest::addColumn<bool>("writeFailed"); // the column of version 1.0.0.1 too
    // The rows are inserted in order, and the one with the highest id decides. Codes at or above
    // 10000002 need no upgrade, and 10000001 adds only the runs history table. 10000000 adds
    // WriteFailed too, and any lower code, NULL or no row adds the old tQuorix columns as well.
    QTest::newRow("current") << QStringList{"10000002"} << false << false << false;
    QTest::newRow("newer") << QStringList{"10000003"} << false << false << false;
    QTest::newRow("1.0.0.1") << QStringList{"10000001"} << true << false << false;
    QTest::newRow("1.0.0.0") << QStringList{"10000000"} << true << false << true;
    QTest::newRow("older") << QStringList{"9999999"} << true << true << true;
    QTest::newRow("null") << QStringList{"NULL"} << true << true << true;
    QTest::newRow("no row") << QStringList() << true << true << true;
    // Only the newest row counts: 10000002 then 5 upgrades, while 20000000, 5, 10000002 does not.
    QTest::newRow("newest row is old") << QStringList{"10000002", "5"} << true << true << true;
    QTest::newRow("newest row is current")
        << QStringList{"20000000", "5", "10000002"} << false << false << false;
}

void TestDatabase::upgradeByNewestRow()
{
    QFETCH(QStringList, versionCodes);
    QFETCH(bool, upgrades);
    QFETCH(bool, oldColumns);
    QFETCH(bool, writeFailed);
    // Replaces init's current database with the old schema.
    QFile::remove(m_db);
    QVERIFY(makeDatabase(m_db, kOldSchema));
    // Each code is spliced into the SQL as written, so the row "NULL" stores a SQL null.
    for (const QString &code : versionCodes)
        QVERIFY(runSql(
            m_db, {"INSERT INTO tDBVersion (Version, VersionCode) VALUES ('0.9', " + code + ")"}));
    // Columns are read before opening, so the additions can be compared as appended at the end.
    const QStringList before = tableColumns(m_db, "tQuorix");
    const QStringList logBefore = tableColumns(m_db, "tQuorix_Q2");

    ScriptedPrompt prompt;
    {
        Opened opened(m_db);
        QVERIFY(opened.result);
        QVERIFY(opened.connection.DbAvailable);
    }
    // A successful upgrade shows no box.
    QCOMPARE(prompt.count(), 0);
    const QStringList after = tableColumns(m_db, "tQuorix");
    QCOMPARE(after, oldColumns ? before + kUpgradeColumns : before);
    QCOMPARE(tableColumns(m_db, "tQuorix_Q2"),
             writeFailed ? logBefore + QStringList{"WriteFailed"} : logBefore);
    // The history table is made as the schema makes it; the write log rows stay readable.
    const QString fresh = m_folder().file(QStringLiteral("fresh.db"));
    // A freshly built database supplies the expected columns of the history table.
    QVERIFY(makeDatabase(fresh));
    QCOMPARE(tableColumns(m_db, "tQuorix_Runs"),
             upgrades ? tableColumns(fresh, "tQuorix_Runs") : QStringList());
    QCOMPARE(rowCount(m_db, "tQuorix_Q2"), 1);
    // An upgrade adds exactly one version row, the current one, and it becomes the newest.
    QCOMPARE(rowCount(m_db, "tDBVersion"), versionCodes.size() + (upgrades ? 1 : 0));
    if (upgrades)
        QCOMPARE(queryValue(m_db, "SELECT Version || '/' || VersionCode FROM tDBVersion "
                                  "ORDER BY idDBVersion DESC")
                     .toString(),
                 "1.0.0.2/10000002");
    // The old rows are untouched; logged writes of old stay unmarked.
    QCOMPARE(queryValue(m_db, "SELECT Car FROM tQuorix").toString(), "Team A's car; old");
    QCOMPARE(queryValue(m_db, "SELECT Car FROM tQuorix_Q2").toString(), "Team B");
    if (writeFailed)
        QVERIFY(queryValue(m_db, "SELECT WriteFailed FROM tQuorix_Q2").isNull());

    // The next start runs nothing.
    {
        Opened again(m_db);
        QVERIFY(again.result);
    }
    QCOMPARE(prompt.count(), 0);
    // Reopening after an upgrade adds neither columns nor version rows.
    QCOMPARE(tableColumns(m_db, "tQuorix"), after);
    QCOMPARE(rowCount(m_db, "tDBVersion"), versionCodes.size() + (upgrades ? 1 : 0));
}

void TestDatabase::upgradeTellsOnceAboutExistingColumn()
{
    QFile::remove(m_db);
    QVERIFY(makeDatabase(m_db, kOldSchema));
    // Two of the upgrade columns already exist, so adding them again fails.
    QVERIFY(
        runSql(m_db, {"ALTER TABLE tQuorix ADD Softbrake integer",
                      "ALTER TABLE tQuorix ADD DeadTimeFets integer",
                      "INSERT INTO tDBVersion (Version, VersionCode) VALUES ('0.9', 9000000)"}));
    ScriptedPrompt prompt;
    {
        Opened opened(m_db);
        QVERIFY(opened.result);
    }
    // The two clashing columns give one box for the whole upgrade, yet the rest is still added.
    // Each column ends up exactly once, and the version row (2 in all) is written.
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), kUpdateError);
    const QStringList columns = tableColumns(m_db, "tQuorix");
    for (const QString &column : kUpgradeColumns)
        QCOMPARE(columns.count(column), 1);
    QCOMPARE(rowCount(m_db, "tDBVersion"), 2);
}

void TestDatabase::failedVersionRowUndoesUpgrade()
{
    QFile::remove(m_db);
    QVERIFY(makeDatabase(m_db, kOldSchema));
    // The trigger makes the insert of the new version row fail.
    QVERIFY(runSql(m_db, {"INSERT INTO tDBVersion (Version, VersionCode) VALUES ('0.9', 9000000)",
                          "CREATE TRIGGER tNoNewVersion BEFORE INSERT ON tDBVersion "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"}));
    const QStringList before = tableColumns(m_db, "tQuorix");
    ScriptedPrompt prompt;
    {
        Opened opened(m_db);
        QVERIFY(opened.result);
    }
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), kUpdateError);
    // The columns added before the version row failed are gone again, so the upgrade is undone as
    // one unit.
    QCOMPARE(tableColumns(m_db, "tQuorix"), before);
    QCOMPARE(rowCount(m_db, "tDBVersion"), 1);
}

void TestDatabase::secondOpenChangesNothing()
{
    ScriptedPrompt prompt;
    TDbConnection db;
    QVERIFY(OpenDatabase(db, m_db));
    QVERIFY(db.DbOpened);
    // An open connection refuses a second file and keeps its first. It stays available on the same
    // path, and the other file is not created.
    QVERIFY(!OpenDatabase(db, m_folder().file("elsewhere.db")));
    QVERIFY(db.DbAvailable);
    QCOMPARE(db.filePath(), m_db);
    QVERIFY(!QFile::exists(m_folder().file("elsewhere.db")));
    QCOMPARE(prompt.count(), 0);
}

void TestDatabase::unusableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<bool>("opened");
    // A missing file fails without a box, while damaged files fail with one.
    QTest::newRow("missing file") << "missing" << 0 << false;
    QTest::newRow("text file") << "text" << 1 << false;
    QTest::newRow("empty file") << "empty" << 1 << false;
    QTest::newRow("truncated file") << "truncated" << 1 << false;
    QTest::newRow("damaged data page") << "damagedPage" << 1 << false;
    // Without tDBVersion the database still opens quietly; without tTestOpenDB as well it is
    // refused with a box.
    QTest::newRow("no version table") << "noVersion" << 0 << true;
    QTest::newRow("no version or test table") << "noTables" << 1 << false;
}

void TestDatabase::unusableFiles()
{
    QFETCH(QString, kind);
    QFETCH(int, boxes);
    QFETCH(bool, opened);
    if (kind == "missing") {
        QFile::remove(m_db);
    } else if (kind == "text") {
        QFile::remove(m_db);
        // A copy takes the source's permissions; owner read and write makes it like the other
        // cases.
        QVERIFY(QFile::copy(ZQ_FIXTURES "/datalog/not_a_database.db", m_db));
        QFile::setPermissions(m_db, QFile::ReadOwner | QFile::WriteOwner);
    } else if (kind == "empty") {
        m_folder().write("DataQ2.db", QByteArray());
    } else if (kind == "truncated") {
        QVERIFY(runSql(m_db, {"INSERT INTO tQuorix_Q2 (Car) VALUES ('x')"}));
        QFile f(m_db);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Keeps at most the first 4096 bytes, dropping every page after them.
        QVERIFY(f.resize(qMin<qint64>(f.size(), 4096)));
    } else if (kind == "damagedPage") {
        // Enough rows for several pages, then garbage over one page after the schema's.
        QStringList inserts{"BEGIN"};
        for (int n = 0; n < 200; ++n)
            inserts << "INSERT INTO tQuorix_Q2 (Comment) VALUES ('" + QString(100, 'x') + "')";
        QVERIFY(runSql(m_db, inserts << "COMMIT"));
        QFile f(m_db);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // With the file above 32768 bytes, the page overwritten at size minus 12288 lies well past
        // the first page.
        QVERIFY(f.size() > 8 * 4096);
        QVERIFY(f.seek(f.size() - 3 * 4096));
        QVERIFY(f.write(QByteArray(4096, '\x5a')) == 4096);
    } else if (kind == "noVersion") {
        QVERIFY(runSql(m_db, {"DROP TABLE tDBVersion"}));
    } else if (kind == "noTables") {
        QVERIFY(runSql(m_db, {"DROP TABLE tDBVersion", "DROP TABLE tTestOpenDB"}));
    }
    // The bytes before opening are kept, so the test can show afterward that a failed open left
    // the file unchanged.
    const QByteArray content = QFile::exists(m_db) ? [&] {
        QFile f(m_db);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }() : QByteArray();

    ScriptedPrompt prompt;
    TDbConnection db;
    QCOMPARE(OpenDatabase(db, m_db), opened);
    QCOMPARE(db.DbAvailable, opened);
    QCOMPARE(prompt.count(), boxes);
    if (boxes) {
        QCOMPARE(prompt.asked().first().kind, PromptKind::Error);
        QVERIFY(prompt.lastText().startsWith("The log database cannot be opened:\n"));
        QVERIFY(prompt.lastText().contains("DataQ2.db"));
    }
    // Later statements give their result code without a further message.
    QVERIFY(DbExecute(db, "INSERT INTO tQuorix_Q2 (Car) VALUES ('x')", kUpdateError, true) !=
                DbDone ||
            opened);
    // The statement added no further box.
    QCOMPARE(prompt.count(), boxes);
    // The file is never created, changed or removed.
    QCOMPARE(QFile::exists(m_db), kind != "missing");
    if (!opened && kind != "missing") {
        QFile f(m_db);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
    }
}

void TestDatabase::lockedDatabase()
{
    // Another program holds the write lock; SQLite locks the file per connection.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "otherProgram");
    other.setDatabaseName(m_db);
    QVERIFY(other.open());
    {
        QSqlQuery lock(other);
        // The exclusive transaction with a pending write keeps the file locked until ROLLBACK.
        QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        QVERIFY(lock.exec("INSERT INTO tQuorix_Q2 (Car) VALUES ('other')"));

        ScriptedPrompt prompt;
        {
            TDbConnection db;
            // Opening fails with a single box that names the other program.
            QVERIFY(!OpenDatabase(db, m_db));
            QVERIFY(!db.DbAvailable);
            QCOMPARE(prompt.count(), 1);
            QVERIFY(prompt.lastText().contains("in use by another program"));
        }

        // Locked after a good start: the statement and the test query both wait in vain.
        QVERIFY(lock.exec("ROLLBACK"));
        TDbConnection db;
        QVERIFY(OpenDatabase(db, m_db));
        QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        QVERIFY(lock.exec("INSERT INTO tQuorix_Q2 (Car) VALUES ('other')"));
        prompt.clear();
        // While the lock is held no box appears. After ROLLBACK the same connection writes again,
        // so the unreachable result does not stick.
        QCOMPARE(DbExecute(db, "INSERT INTO tQuorix_Q2 (Car) VALUES ('mine')", kUpdateError, true),
                 DbUnreachable);
        QCOMPARE(prompt.count(), 0);
        QVERIFY(lock.exec("ROLLBACK"));
        QCOMPARE(DbExecute(db, "INSERT INTO tQuorix_Q2 (Car) VALUES ('mine')", kUpdateError, true),
                 DbDone);
    }
    // The handle is cleared before removeDatabase; the other program's inserts were rolled back,
    // so only 'mine' remains.
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("otherProgram");
    QCOMPARE(queryValue(m_db, "SELECT group_concat(Car) FROM tQuorix_Q2").toString(), "mine");
}

void TestDatabase::readOnlyDatabase()
{
    // With owner read only, reading works, but a write fails with one box and adds nothing.
    QFile::setPermissions(m_db, QFile::ReadOwner);
    ScriptedPrompt prompt;
    TDbConnection db;
    QVERIFY(OpenDatabase(db, m_db));
    QCOMPARE(prompt.count(), 0);
    QSqlQuery query;
    QCOMPARE(DbOpenQuery(db, "SELECT count(*) FROM tQuorix_Q2", query), DbDone);
    // Releases the open query before the write.
    query = QSqlQuery();
    QCOMPARE(DbExecute(db, "INSERT INTO tQuorix_Q2 (Car) VALUES ('x')", kUpdateError, true),
             DbFailed);
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(rowCount(m_db, "tQuorix_Q2"), 0);
}

void TestDatabase::readOnlyOldDatabaseIsNotUpgraded()
{
    QFile::remove(m_db);
    QVERIFY(makeDatabase(m_db, kOldSchema));
    QVERIFY(
        runSql(m_db, {"INSERT INTO tDBVersion (Version, VersionCode) VALUES ('0.9', 9000000)"}));
    const QStringList before = tableColumns(m_db, "tQuorix");
    // The file is made read-only after the old version row is in, so an upgrade would be due.
    QFile::setPermissions(m_db, QFile::ReadOwner);
    ScriptedPrompt prompt;
    {
        Opened opened(m_db);
        QVERIFY(opened.result);
    }
    // Not even tried: the caller that writes names the protection instead.
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(tableColumns(m_db, "tQuorix"), before);
    QCOMPARE(rowCount(m_db, "tDBVersion"), 1);
}

void TestDatabase::writeProtectionIsNamed_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason"); // empty: records can be added
    QTest::newRow("writable") << ""
                              << "";
    QTest::newRow("file read-only") << "file"
                                    << "The file itself may not be written.";
    QTest::newRow("folder read-only")
        << "folder"
        << "Its folder may not be written, and the database keeps its journal there "
           "while it writes.";
    // Reported as missing, never opened.
    QTest::newRow("missing") << "missing"
                             << "";
    QTest::newRow("FIFO") << "fifo"
                          << "";
}

// A log that opens and reads but takes no record is named once, before the first write
// fails at its record; the file is opened all the same, for reading.
void TestDatabase::writeProtectionIsNamed()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    // The folder of DataQ2.db, whose write permission the "folder" case takes away.
    const QString folder = QFileInfo(m_db).absolutePath();
    if (setup == "file") {
        QFile::setPermissions(m_db, QFile::ReadOwner);
    } else if (setup == "folder") {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    } else if (setup != "") {
        // The missing and fifo cases remove the file; fifo then puts a FIFO in its place.
        QVERIFY(QFile::remove(m_db));
        if (setup == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(m_db).constData(), 0600), 0);
    }
    // Restores the folder's permissions and removes the FIFO on every exit, a failed check
    // included, so that later tests can write.
    struct Restore
    {
        QString folder, fifo;
        ~Restore()
        {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (!fifo.isEmpty())
                QFile::remove(fifo);
        }
    } restore{folder, setup == "fifo" ? m_db : QString()};
    // The text is computed before opening, and before the prompt is installed.
    const TextPair text = DatabaseWriteProtection(m_db);
    ScriptedPrompt prompt;
    Opened opened(m_db);

    QCOMPARE(prompt.count(), 0);
    // A missing file or a FIFO is not opened; every other case opens, the read-only ones included.
    QCOMPARE(opened.result, setup != "missing" && setup != "fifo");
    if (reason.isEmpty()) {
        QCOMPARE(text, TextPair());
        return;
    }
    // The English text has three lines: the path and its protection, the row's reason, and the
    // note that writes go unrecorded.
    QCOMPARE(text.english, "The log database \"" + m_db + "\" is write protected.\n" + reason +
                               "\nWrites to the controller will not be recorded in the data log.");
    QVERIFY(text.german.startsWith("Die Logdatenbank \"" + m_db + "\" ist schreibgeschützt.\n"));
    QVERIFY(text.german.endsWith("Schreibvorgänge zum Regler werden nicht im Datenlog "
                                 "festgehalten."));
    QVERIFY(opened.connection.DbAvailable);
    // The log is opened and available, yet the first insert fails; that is the case the text warns
    // about.
    QCOMPARE(DbExecute(opened.connection, "INSERT INTO tQuorix_Q2 (Car) VALUES ('x')", kUpdateError,
                       false),
             DbFailed);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
