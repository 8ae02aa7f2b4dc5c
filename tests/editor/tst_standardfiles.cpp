#include "editor/parameterranges.h"
#include "editor/valuelists.h"
#include "files/memini.h"
#include "files/settingsfile.h"
#include "link/controllerblock.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"
#include "sampleblock.h"
#include "scriptedprompt.h"

#include <QTest>

// The standard-value files in the program folder's Files folder, one per group of controller
// modes: what a mode change offers must load on top of a controller's setup and lie inside
// what the window lets a racer set.
class TestStandardFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsOnTopWithinTheRanges_data();
    void loadsOnTopWithinTheRanges();
};

void TestStandardFiles::loadsOnTopWithinTheRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::newRow("modified") << QStringLiteral("Modified Mode 1-5.qda") << 0;
    QTest::newRow("stock") << QStringLiteral("Stock Mode 6-8.qda") << 16;
    QTest::newRow("basic") << QStringLiteral("Basic Mode 9-10.qda") << 128;
}

void TestStandardFiles::loadsOnTopWithinTheRanges()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    ScriptedPrompt prompt; // any warning of the load shows up here
    TMemINI store;
    QStringList lines;
    const QString path = QStringLiteral(ZQ_PROGRAM_DIR "/Files/") + name;
    QVERIFY2(store.ReadFileLines(path, lines), qPrintable(path));

    TObject_Quorix data;
    data.Reset();
    ControllerBlock::toData(midRangeControllerBlock(), data);
    const quint16 neutral = data.ParamTable.GetValue(ParamId::NeutralPoint);
    QVERIFY(LoadSettingsLines(data, path, lines, SettingsLoad::OnTop));
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(int(data.ParamTable.GetValue(ParamId::ControllerMode)), mode);
    QVERIFY(indexOfValue(ControllerModeList(100), mode) >= 0);
    // The racer's transmitter calibration stays.
    QCOMPARE(data.ParamTable.GetValue(ParamId::NeutralPoint), neutral);
    QVERIFY(data.Fixed.BrakeMin <= data.Fixed.BrakeMax);
    const QList<RangeAdjustment> adjusted = ClampToEditorRanges(data);
    QVERIFY2(adjusted.isEmpty(), qPrintable(adjusted.value(0).key));
}

QTEST_GUILESS_MAIN(TestStandardFiles)
#include "tst_standardfiles.moc"
