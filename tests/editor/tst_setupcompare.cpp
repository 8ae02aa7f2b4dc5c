/*
 * Tests the setup comparison against two fixture settings files. CompareSetups gives one row per
 * compared key, and Differences keeps the rows whose texts differ. TakeValue copies a row's value
 * from the other object into the current one. The setup sheet tests share this main through
 * runSetupSheetTests, and the exit status joins both runs.
 */
#include "base/language.h"
#include "editor/setupcompare.h"
#include "files/settingsfile.h"
#include "model/tobject_quorix.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// The fixture folder comes from the ZQ_FIXTURES macro, so the test reads its files wherever that
// points, whatever the working directory.
QString fixture(const QString &name)
{
    return QStringLiteral(ZQ_FIXTURES "/") + name;
}

} // namespace

class TestSetupCompare : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // init runs before every test function, so each one starts with English texts, which the
    // expected captions depend on.
    void init() { Language::setLetter(QStringLiteral("E")); }

    void listsExactlyWhatDiffers();
    void takingADifferenceMarksItChanged();
};

void TestSetupCompare::listsExactlyWhatDiffers()
{
    TObject_Quorix a;
    TObject_Quorix b;
    QVERIFY(LoadSettingsFile(a, fixture(QStringLiteral("setup_heat1.qd2"))));
    QVERIFY(LoadSettingsFile(b, fixture(QStringLiteral("setup_heat2.qd2"))));
    // Differences keeps only the rows that differ, in the order CompareSetups lists them.
    const QList<CompareRow> differences = Differences(CompareSetups(a, b));
    QStringList found;
    for (const CompareRow &row : differences)
        found << row.caption.english + QStringLiteral(": ") + row.aText.english +
                     QStringLiteral(" -> ") + row.bText.english;
    // The string lists are compared in order, so the rows must come in this sequence.
    QCOMPARE(found, QStringList({"Location: Rheinstetten -> Mörsch", "Start AMP [A]: 120 -> 150",
                                 "BrakeMax [%]: 80 -> 90"}));
    // Converted as the pages show them: MaxCapacity in tens, lists by their entry text.
    const QList<CompareRow> all = CompareSetups(a, a);
    // An object compared with itself gives no differences, yet every row still carries its
    // converted text.
    QVERIFY(Differences(all).isEmpty());
    const auto capacity = std::find_if(all.begin(), all.end(), [](const CompareRow &r) {
        return r.key == QLatin1String("AdvTrackBar_MaxCapacity");
    });
    QVERIFY(capacity != all.end());
    QCOMPARE(capacity->aText.english, QStringLiteral("400"));
}

void TestSetupCompare::takingADifferenceMarksItChanged()
{
    TObject_Quorix current;
    TObject_Quorix other;
    QVERIFY(LoadSettingsFile(current, fixture(QStringLiteral("setup_heat1.qd2"))));
    QVERIFY(LoadSettingsFile(other, fixture(QStringLiteral("setup_heat2.qd2"))));
    // Taking each difference in turn must leave nothing to differ, which the next check confirms.
    for (const CompareRow &row : Differences(CompareSetups(current, other)))
        TakeValue(current, other, row);
    QVERIFY(Differences(CompareSetups(current, other)).isEmpty());
    QCOMPARE(current.Fixed.StartAmp, quint8(150));
    QCOMPARE(current.AddInfo.Place, QStringLiteral("Mörsch"));
    // The taken values differ from the reference of the current data: they show as changed.
    QCOMPARE(current.ReferenceFixed.StartAmp, quint8(120));
    QVERIFY(IsModified(current));
}

int runSetupSheetTests(int argc, char *argv[]);

// Runs the comparison and the setup sheet tests; any failure makes the run fail.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    TestSetupCompare test;
    int status = QTest::qExec(&test, argc, argv);
    // qExec returns nonzero when a test fails; the bitwise OR is nonzero whenever either result
    // is, though it does not add up the counts.
    status |= runSetupSheetTests(argc, argv);
    return status;
}
#include "tst_setupcompare.moc"
