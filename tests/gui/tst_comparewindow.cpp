/*
 * Compares a loaded setup in the compare window, first with the reference values and then with a
 * second settings file, and checks the table of differences and what taking values back does to
 * the current setup. The window works on `current` by reference, so a take shows up in
 * `current.Fixed` right away. Before each test, `init` sets English so the texts compared below
 * hold. When ZQ_SCREENSHOT_DIR is set, pictures of the window are saved in English and German.
 */
#include "base/language.h"
#include "files/settingsfile.h"
#include "gui/dialogs/comparewindow.h"
#include "model/tobject_quorix.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QTest>

namespace {
// Joins the fixtures folder given by ZQ_FIXTURES with a file name. The literal concatenation only
// compiles if the macro expands to a string literal.
QString fixture(const QString &name)
{
    return QStringLiteral(ZQ_FIXTURES "/") + name;
}
} // namespace

class TestCompareWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Language::setLetter(QStringLiteral("E")); }

    void comparesWithTheReferenceAndTakesBack();
    void comparesWithAFile();
};

void TestCompareWindow::comparesWithTheReferenceAndTakesBack()
{
    TObject_Quorix current;
    QVERIFY(LoadSettingsFile(current, fixture(QStringLiteral("setup_heat1.qd2"))));
    // StartAmp is set to 99, away from the reference's 120, so exactly one row differs: column 2
    // shows the current 99 and column 3 the reference 120.
    current.Fixed.StartAmp = 99;
    int refreshes = 0;
    // The third argument is counted in `refreshes`. The test expects one take of all differences
    // to call it exactly once.
    TForm_Compare window(
        current, {}, [&] { ++refreshes; }, nullptr);
    window.CompareWithReference();
    window.show();
    QCOMPARE(window.table()->rowCount(), 1);
    QCOMPARE(window.table()->item(0, 2)->text(), QStringLiteral("99"));
    QCOMPARE(window.table()->item(0, 3)->text(), QStringLiteral("120"));
    // After the take, StartAmp holds 120. The table, which shows only differences, is then empty.
    window.TakeAllDifferences();
    QCOMPARE(current.Fixed.StartAmp, quint8(120));
    QCOMPARE(refreshes, 1);
    QCOMPARE(window.table()->rowCount(), 0);
    // Every parameter when not only the differences are asked for.
    window.findChild<QCheckBox *>(QStringLiteral("CheckBox_DifferencesOnly"))->setChecked(false);
    QCOMPARE(window.table()->rowCount(), int(window.rows().size()));
}

void TestCompareWindow::comparesWithAFile()
{
    TObject_Quorix current;
    QVERIFY(LoadSettingsFile(current, fixture(QStringLiteral("setup_heat1.qd2"))));
    TForm_Compare window(current, {}, {}, nullptr);
    // Against the second fixture three parameters differ. The header of column 3 shows that file's
    // name.
    QVERIFY(window.CompareWithFile(fixture(QStringLiteral("setup_heat2.qd2"))));
    window.show();
    QCOMPARE(window.table()->rowCount(), 3);
    QCOMPARE(window.table()->horizontalHeaderItem(3)->text(), QStringLiteral("setup_heat2.qd2"));
    // ZQ_SCREENSHOT_DIR keeps a picture of the window in both languages for a look by eye.
    const QString shots = qEnvironmentVariable("ZQ_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        // Each language is applied and pictured with every parameter shown. The box is then set
        // back, so the row checks below still count only differences.
        for (const char *letter : {"E", "D"}) {
            Language::setLetter(QString::fromLatin1(letter));
            window.ApplyTexts();
            window.findChild<QCheckBox *>(QStringLiteral("CheckBox_DifferencesOnly"))
                ->setChecked(false);
            window.grab().save(shots + QStringLiteral("/compare_") + letter +
                               QStringLiteral(".png"));
            window.findChild<QCheckBox *>(QStringLiteral("CheckBox_DifferencesOnly"))
                ->setChecked(true);
        }
        // English is restored and applied so any later text checks see English.
        Language::setLetter(QStringLiteral("E"));
        window.ApplyTexts();
    }
    // Row 1 is the second of the three differences. Taking it sets StartAmp to 150 and leaves two
    // rows.
    window.table()->selectRow(1);
    window.TakeSelected();
    QCOMPARE(current.Fixed.StartAmp, quint8(150));
    QCOMPARE(window.table()->rowCount(), 2);
}

QTEST_MAIN(TestCompareWindow)
#include "tst_comparewindow.moc"
