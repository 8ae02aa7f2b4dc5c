/*
 * Tests the data log table model. Each case builds a fresh SQLite log in a temporary folder and
 * writes rows through InsertLogRecord or raw SQL. It then fills a TLogTableModel with a column
 * list, a period, a search text and a fixed now, and checks the rows, cells, headers, roles and
 * batch fetching. The model shows two fixed leading columns (number and delete), then the visible
 * data columns from FirstDataColumn on, and the id column last. init must run before each case: it
 * gives a new database and connection and resets the shared record m_data, which insert fills
 * field by field. A database that cannot be used, or is locked, must give only the header, with no
 * prompt and no change to the file.
 */
#include "base/language.h"
#include "datalog/logrecords.h"
#include "datalog/logtablemodel.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "model/logcolumns.h"
#include "model/tobject_quorix.h"
#include "scriptedprompt.h"
#include "tempfolder.h"
#include "testdatabase.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QModelIndex>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// Offsets of the Car and LogDateTime columns in the full list from BuildLogColumns. Add
// FirstDataColumn to get the model column.
constexpr int kColumnCar = 19;
constexpr int kColumnLogDateTime = 23;

// A fixed "now" so the periods do not depend on when the test runs.
const QDateTime kNow(QDate(2026, 3, 31), QTime(14, 30, 0));

// The data log column list with the given ids hidden.
tLogDatArray columnsHiding(const QList<int> &hidden)
{
    // Starts from the full list and only switches the given ids off, so the list keeps the order
    // BuildLogColumns gives.
    tLogDatArray columns;
    BuildLogColumns(columns);
    for (int id : hidden)
        SetLogColumnVisible(columns, id, false);
    return columns;
}

// Reads the id column of each row handed out so far, so rows not yet fetched are left out.
QList<qint64> shownIds(const TLogTableModel &model)
{
    QList<qint64> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, model.idColumn()).data().toLongLong();
    return ids;
}

} // namespace

class TestLogTableModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void columnsFollowTheVisibleListOrder_data();
    void columnsFollowTheVisibleListOrder();
    void rowsNewestFirstWithNumberValuesAndId();
    void failedWriteIsMarkedInItsNumber_data();
    void failedWriteIsMarkedInItsNumber();
    void numberHeaderFollowsTheLanguage();
    void rowsAreHandedOutAsTheViewScrolls();
    void periodIncludesItsBoundsOnly_data();
    void periodIncludesItsBoundsOnly();
    void searchFiltersByCarPlaceMotorOrComment_data();
    void searchFiltersByCarPlaceMotorOrComment();
    void unusableDatabaseGivesHeaderOnly_data();
    void unusableDatabaseGivesHeaderOnly();
    void lockedDatabaseGivesHeaderOnly();

private:
    // Writes one log row with the given texts through the shared m_data and returns its id, or -1
    // if the insert did not report DbDone.
    qint64 insert(const QDateTime &when, const QString &car = QStringLiteral("Car"),
                  const QString &place = QString(), const QString &motor = QString(),
                  const QString &comment = QString());

    std::unique_ptr<TempFolder> m_folder;
    QString m_path;
    std::unique_ptr<TDbConnection> m_db;
    // Shared record that every insert writes. Fields a case sets, such as Fixed.StartAmp, carry
    // over to later inserts until init resets it.
    TObject_Quorix m_data;
};

void TestLogTableModel::init()
{
    m_folder = std::make_unique<TempFolder>();
    m_path = m_folder->file(QStringLiteral("DataQ2.db"));
    QVERIFY(makeDatabase(m_path));
    m_db = std::make_unique<TDbConnection>();
    QVERIFY(OpenDatabase(*m_db, m_path));
    m_data.Reset();
    // English is set before each case, so header and tip texts compare in English unless a case
    // switches the language.
    Language::setLetter(QStringLiteral("E"));
}

void TestLogTableModel::cleanup()
{
    // The connection is dropped before the folder, so the database is closed before its folder is
    // removed.
    m_db.reset();
    m_folder.reset();
}

qint64 TestLogTableModel::insert(const QDateTime &when, const QString &car, const QString &place,
                                 const QString &motor, const QString &comment)
{
    m_data.AddInfo.Car = car;
    m_data.AddInfo.Place = place;
    m_data.AddInfo.Motor = motor;
    m_data.AddInfo.Comment = comment;
    if (InsertLogRecord(m_data, *m_db, when) != DbDone)
        return -1;
    // The new row's id is read back as the largest idQuorix, which holds as long as each insert
    // gets a larger id than the rows before it.
    return queryValue(m_path, QStringLiteral("SELECT max(idQuorix) FROM tQuorix_Q2")).toLongLong();
}

void TestLogTableModel::columnsFollowTheVisibleListOrder_data()
{
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<int>("columnCount");
    // All 56 data columns plus the three fixed ones give 59, hiding three leaves 56, and hiding
    // every id leaves only the three fixed columns.
    QTest::newRow("all visible") << QList<int>{} << 59;
    QTest::newRow("3 of 56 hidden") << QList<int>{0, 19, 55} << 56;
    QTest::newRow("all hidden") << [] {
        QList<int> all;
        for (int id = 0; id < LogColumnCount; ++id)
            all << id;
        return all;
    }() << 3;
}

void TestLogTableModel::columnsFollowTheVisibleListOrder()
{
    QFETCH(QList<int>, hidden);
    QFETCH(int, columnCount);
    tLogDatArray columns = columnsHiding(hidden);
    columns.move(columns.size() - 1, 0); // a dragged order: Reserved4 first
    TLogTableModel model(m_db.get());
    model.fill(LogAllData, columns, QString(), kNow);

    QCOMPARE(model.columnCount(), columnCount);
    // The id column is the last one, right after the visible data columns.
    QCOMPARE(model.idColumn(), columnCount - 1);
    // Expected headers are the visible names in list order, so the column moved to the front must
    // head them.
    QStringList expected;
    for (const tLogDat &column : columns)
        if (column.Visible)
            expected << column.Name;
    QStringList headers;
    for (int c = TLogTableModel::FirstDataColumn; c < model.idColumn(); ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, expected);
    // The delete column has an empty header, and the id column is headed by its field name.
    QCOMPARE(model.headerData(TLogTableModel::DeleteColumn, Qt::Horizontal).toString(), QString());
    QCOMPARE(model.headerData(model.idColumn(), Qt::Horizontal).toString(), "idQuorix");
}

void TestLogTableModel::rowsNewestFirstWithNumberValuesAndId()
{
    const qint64 older = insert(kNow.addDays(-2), QStringLiteral("Old car"));
    // StartAmp is set only between the two inserts, so only the newer row shows 77 in data column
    // 4.
    m_data.Fixed.StartAmp = 77;
    const qint64 newer = insert(kNow.addSecs(-60), QStringLiteral("New car"));
    TLogTableModel model(m_db.get());
    tLogDatArray columns;
    BuildLogColumns(columns);
    model.fill(LogAllData, columns, QString(), kNow);

    // Rows come newest first: the row from a minute before now precedes the one from two days
    // back.
    QCOMPARE(shownIds(model), (QList<qint64>{newer, older}));
    QCOMPARE(model.idOfRow(0), newer);
    // A row past the end gives -1 rather than an id.
    QCOMPARE(model.idOfRow(2), qint64(-1));
    const int car = TLogTableModel::FirstDataColumn + kColumnCar;
    QCOMPARE(model.index(0, car).data().toString(), "New car");
    QCOMPARE(model.index(1, car).data().toString(), "Old car");
    QCOMPARE(model.index(0, TLogTableModel::FirstDataColumn + 4).data().toString(), "77");
    QCOMPARE(model.index(0, TLogTableModel::FirstDataColumn + kColumnLogDateTime).data().toString(),
             kNow.addSecs(-60).toString("yyyy-MM-dd HH:mm:ss"));
    // Barcode is never filled: a null shows as an empty cell.
    QCOMPARE(model.index(0, TLogTableModel::FirstDataColumn + 21).data().toString(), QString());
    // Numbers count from 1. The second row shows 2 both in its number cell and as its vertical
    // header, and a header past the last row is invalid.
    QCOMPARE(model.index(1, TLogTableModel::NumberColumn).data().toInt(), 2);
    QCOMPARE(model.headerData(1, Qt::Vertical).toInt(), 2);
    QVERIFY(!model.headerData(2, Qt::Vertical).isValid());
    // Number cells are right-aligned and centered vertically, while data cells are centered.
    QCOMPARE(model.index(1, TLogTableModel::NumberColumn).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(model.index(1, car).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // The delete column carries no display data.
    QVERIFY(!model.index(0, TLogTableModel::DeleteColumn).data().isValid());
}

void TestLogTableModel::failedWriteIsMarkedInItsNumber_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("tip");
    QTest::newRow("English") << "E"
                             << "\u2717: This write failed. The controller does not hold these "
                                "settings (or only part of them).";
    QTest::newRow("German") << "D"
                            << "\u2717: Dieses Schreiben ist fehlgeschlagen. Der Regler hat "
                               "diese Einstellungen nicht (oder nur zum Teil).";
}

// A write that failed is logged like any other, and its row says that it failed.
void TestLogTableModel::failedWriteIsMarkedInItsNumber()
{
    QFETCH(QString, language);
    QFETCH(QString, tip);
    // The second insert passes true, which marks it as failed. Being the newer row, it becomes row
    // 0 and gets number 1.
    QCOMPARE(InsertLogRecord(m_data, *m_db, kNow.addSecs(-120)), DbDone);
    QCOMPARE(InsertLogRecord(m_data, *m_db, kNow.addSecs(-60), true), DbDone);
    // A row logged by an older version holds no mark at all.
    QVERIFY(runSql(m_path, {QStringLiteral("UPDATE tQuorix_Q2 SET WriteFailed = NULL WHERE "
                                           "idQuorix = (SELECT min(idQuorix) FROM tQuorix_Q2)")}));
    Language::setLetter(language);
    TLogTableModel model(m_db.get());
    tLogDatArray columns;
    BuildLogColumns(columns);
    model.fill(LogAllData, columns, QString(), kNow);
    QCOMPARE(model.rowCount(), 2);
    // Row 0, the failed write, is marked. Row 1, whose mark is NULL, counts as not failed.
    QVERIFY(model.writeFailed(0));
    QVERIFY(!model.writeFailed(1));
    // The failed row's number is followed by the mark, so its display is text, and its tip is in
    // the language set before fill.
    QCOMPARE(model.index(0, TLogTableModel::NumberColumn).data().toString(),
             QStringLiteral("1 \u2717"));
    QCOMPARE(model.index(0, TLogTableModel::NumberColumn).data(Qt::ToolTipRole).toString(), tip);
    QCOMPARE(model.index(1, TLogTableModel::NumberColumn).data().toInt(), 2);
    QVERIFY(!model.index(1, TLogTableModel::NumberColumn).data(Qt::ToolTipRole).isValid());
    // The window shows the numbers in its row header: the mark and its hint are there too.
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1 \u2717"));
    QCOMPARE(model.headerData(0, Qt::Vertical, Qt::ToolTipRole).toString(), tip);
    QCOMPARE(model.headerData(1, Qt::Vertical).toInt(), 2);
    QVERIFY(!model.headerData(1, Qt::Vertical, Qt::ToolTipRole).isValid());
    // Every data column is visible here, so the count is the list size plus the three fixed
    // columns.
    QCOMPARE(model.columnCount(), LogColumnCount + 3);
}

void TestLogTableModel::numberHeaderFollowsTheLanguage()
{
    TLogTableModel model(m_db.get());
    // The spy checks that retranslate announces the new header texts exactly once.
    QSignalSpy changed(&model, &QAbstractItemModel::headerDataChanged);
    Language::setLetter(QStringLiteral("D"));
    model.retranslate();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.headerData(TLogTableModel::NumberColumn, Qt::Horizontal).toString(), "Nr.");
    // The header text is looked up at each call, so switching back to English shows the English
    // text with no retranslate.
    Language::setLetter(QStringLiteral("E"));
    QCOMPARE(model.headerData(TLogTableModel::NumberColumn, Qt::Horizontal).toString(), "No.");
}

void TestLogTableModel::rowsAreHandedOutAsTheViewScrolls()
{
    // Two full batches plus 88 rows. After the first batch, exactly two more fetches are needed:
    // one full batch and one of 88 rows.
    const int total = 2 * TLogTableModel::kFetchRows + 88;
    // A recursive count inserts all rows in one statement, each with the same time stamp and a car
    // named after its counter.
    QVERIFY(runSql(m_path, {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 "
                                           "FROM n WHERE i < %1) INSERT INTO tQuorix_Q2 (Car, "
                                           "LogDateTime) SELECT 'car ' || i, '2026-03-01 10:00:00' "
                                           "FROM n")
                                .arg(total)}));
    TLogTableModel model(m_db.get());
    tLogDatArray columns;
    BuildLogColumns(columns);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.fill(LogAllData, columns, QString(), kNow);

    // totalRows counts every matching row, while rowCount holds only the first batch after fill.
    QCOMPARE(model.totalRows(), total);
    QCOMPARE(model.rowCount(), TLogTableModel::kFetchRows);
    int fetches = 0;
    while (model.canFetchMore(QModelIndex())) {
        model.fetchMore(QModelIndex());
        ++fetches;
    }
    QCOMPARE(fetches, 2);
    // Each fetch emits one rowsInserted, and fill itself emits none, since the spy was set up
    // before fill.
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(model.rowCount(), total);
    // Same time stamp: the later write first; the last row is the first write.
    QCOMPARE(model.index(total - 1, TLogTableModel::FirstDataColumn + kColumnCar).data().toString(),
             "car 1");
    QCOMPARE(model.index(total - 1, TLogTableModel::NumberColumn).data().toInt(), total);

    // clear drops the rows but keeps the columns of the last fill.
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 59);
}

void TestLogTableModel::periodIncludesItsBoundsOnly_data()
{
    QTest::addColumn<int>("timeRange");
    QTest::addColumn<QStringList>("cars");
    // Rows written at: yesterday 23:59:59, today 0:00:00, today 23:59:59, a month ago at
    // 0:00 (2026-02-28: February has no 31st), the day before that, a year ago at 0:00,
    // the day before that.
    QTest::newRow("all") << int(LogAllData)
                         << QStringList{"today late",   "today early", "yesterday",  "month start",
                                        "before month", "year start",  "before year"};
    // The first instant included is midnight a year before today. One second earlier is left out.
    QTest::newRow("year") << int(LogLastYear)
                          << QStringList{"today late",  "today early",  "yesterday",
                                         "month start", "before month", "year start"};
    QTest::newRow("month") << int(LogLastMonth)
                           << QStringList{"today late", "today early", "yesterday", "month start"};
    // Today starts at midnight, so yesterday at 23:59:59 falls outside.
    QTest::newRow("today") << int(LogToday) << QStringList{"today late", "today early"};
}

void TestLogTableModel::periodIncludesItsBoundsOnly()
{
    QFETCH(int, timeRange);
    QFETCH(QStringList, cars);
    const QDate today = kNow.date();
    // Rows are inserted oldest first, and the newest-first display gives the order of the expected
    // lists.
    insert(QDateTime(today.addYears(-1).addDays(-1), QTime(23, 59, 59)), "before year");
    insert(QDateTime(today.addYears(-1), QTime(0, 0)), "year start");
    insert(QDateTime(QDate(2026, 2, 27), QTime(23, 59, 59)), "before month");
    insert(QDateTime(QDate(2026, 2, 28), QTime(0, 0)), "month start");
    insert(QDateTime(today.addDays(-1), QTime(23, 59, 59)), "yesterday");
    insert(QDateTime(today, QTime(0, 0)), "today early");
    // This row lies after the fixed now and is still listed in every period, so a period is not
    // cut off at now.
    insert(QDateTime(today, QTime(23, 59, 59)), "today late");

    TLogTableModel model(m_db.get());
    tLogDatArray columns;
    BuildLogColumns(columns);
    model.fill(timeRange, columns, QString(), kNow);
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.index(row, TLogTableModel::FirstDataColumn + kColumnCar).data().toString();
    QCOMPARE(shown, cars);
}

void TestLogTableModel::searchFiltersByCarPlaceMotorOrComment_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("cars");
    const QStringList all{"Buggy Ü", "Touring", "Truggy"};
    // A search made only of blanks is treated as no search.
    QTest::newRow("blank") << "   " << all;
    QTest::newRow("car") << "tour" << QStringList{"Touring"};
    QTest::newRow("place") << "halle 3" << QStringList{"Truggy"};
    QTest::newRow("motor") << "13.5T" << QStringList{"Touring"};
    // Matching ignores case, for the umlaut as well.
    QTest::newRow("comment, umlaut in other case") << "übersetzung" << QStringList{"Buggy Ü"};
    QTest::newRow("surrounding blanks") << "  ggy " << QStringList{"Buggy Ü", "Truggy"};
    // The time stamp is not searched, so a year in the text matches nothing.
    QTest::newRow("a column not searched (LogDateTime)") << "2026" << QStringList{};
    // The percent sign is matched literally, so only the comment that holds one matches.
    QTest::newRow("wildcard characters are plain text") << "%" << QStringList{"Truggy"};
    // If _ were a one-character wildcard, l_e would match the lle in Halle. Taken literally, it
    // matches nothing.
    QTest::newRow("underscore is plain text") << "l_e" << QStringList{};
    QTest::newRow("backslash is plain text") << "\\" << QStringList{};
    QTest::newRow("no match") << "rally" << QStringList{};
}

void TestLogTableModel::searchFiltersByCarPlaceMotorOrComment()
{
    QFETCH(QString, search);
    QFETCH(QStringList, cars);
    insert(kNow.addSecs(-30), "Truggy", "Halle 3", "17.5T", "100% trocken");
    insert(kNow.addSecs(-20), "Touring", "Parkplatz", "13.5T", QString());
    insert(kNow.addSecs(-10), "Buggy Ü", QString(), QString(), "ÜBERSETZUNG 6.2");

    TLogTableModel model(m_db.get());
    tLogDatArray columns;
    BuildLogColumns(columns);
    model.fill(LogAllData, columns, search, kNow);
    QStringList shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown << model.index(row, TLogTableModel::FirstDataColumn + kColumnCar).data().toString();
    // Sorted, because the expected lists are alphabetical rather than in row order.
    std::sort(shown.begin(), shown.end());
    QCOMPARE(shown, cars);
}

void TestLogTableModel::unusableDatabaseGivesHeaderOnly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("no connection") << "no connection";
    QTest::newRow("missing") << "missing";
    QTest::newRow("not a database") << "not a database";
    QTest::newRow("damaged") << "damaged";
    QTest::newRow("table missing") << "table missing";
}

void TestLogTableModel::unusableDatabaseGivesHeaderOnly()
{
    QFETCH(QString, kind);
    // The shared connection is closed, so only the bad file is opened below.
    m_db.reset();
    const QString path = m_folder->file(QStringLiteral("bad.db"));
    if (kind == "not a database") {
        QVERIFY(QFile::copy(QStringLiteral(ZQ_FIXTURES "/datalog/not_a_database.db"), path));
    } else if (kind == "damaged") {
        QFile source(m_path);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        bytes.truncate(bytes.size() / 2);
        // Half of a real database is kept, and 2000 bytes after its first 100 are overwritten with
        // 0xff.
        bytes.replace(100, 2000, QByteArray(2000, '\xff'));
        m_folder->write(QStringLiteral("bad.db"), bytes);
    } else if (kind == "table missing") {
        QVERIFY(QFile::copy(m_path, path));
        QVERIFY(runSql(path, {QStringLiteral("DROP TABLE tQuorix_Q2")}));
    }
    // The file is read before the model runs, so the end can check the model left it unchanged. A
    // missing file reads as empty.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    ScriptedPrompt prompt;
    TDbConnection db;
    OpenDatabase(db, path);
    // Cleared after OpenDatabase, so the count checked below covers only prompts raised by the
    // model.
    prompt.clear();
    // The no-connection case passes a null connection. The other cases pass whatever OpenDatabase
    // left.
    TLogTableModel model(kind == "no connection" ? nullptr : &db);
    tLogDatArray columns;
    BuildLogColumns(columns);
    model.fill(LogAllData, columns, QStringLiteral("car"), kNow);

    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.canFetchMore(QModelIndex()));
    QCOMPARE(model.columnCount(), 59);
    // Headers still come from the column list, even though there is no data.
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), "AMPLimit");
    QVERIFY(!model.index(0, 2).data().isValid());
    QCOMPARE(prompt.count(), 0);
    QFile after(path);
    QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), before);
}

void TestLogTableModel::lockedDatabaseGivesHeaderOnly()
{
    insert(kNow, "mine");
    // A second connection under its own name stands for another program holding the file.
    QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "otherProgram");
    other.setDatabaseName(m_path);
    QVERIFY(other.open());
    {
        QSqlQuery lock(other);
        // An exclusive transaction with a pending insert keeps the model from reading, so the row
        // inserted before is not shown either.
        QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        QVERIFY(lock.exec("INSERT INTO tQuorix_Q2 (Car) VALUES ('other')"));
        ScriptedPrompt prompt;
        TLogTableModel model(m_db.get());
        tLogDatArray columns;
        BuildLogColumns(columns);
        model.fill(LogAllData, columns, QString(), kNow);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 59);
        QCOMPARE(prompt.count(), 0);
        // Rolled back inside the block, so the lock is gone before the connection closes.
        QVERIFY(lock.exec("ROLLBACK"));
    }
    other.close();
    // The handle is emptied before removeDatabase, since Qt expects no copy of a connection to
    // remain when it is removed.
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase("otherProgram");
}

QTEST_GUILESS_MAIN(TestLogTableModel)
#include "tst_logtablemodel.moc"
