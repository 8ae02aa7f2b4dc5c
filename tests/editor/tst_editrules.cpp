/*
 * Checks the edit rules that run when a window control stores its value into a TObject_Quorix.
 * Each test builds a fresh object and seeds the fields involved. It then stores one track-bar
 * position or check-box state through the control's binding and compares every field a rule may
 * have changed: coupled brake limits, transmitter points kept apart, the extended-parameter marker
 * in Reserved1, the gearing correction factor, exclusive option bits and the Autogas against
 * AutoBrake question. Controls are looked up by name through BindingTable, table entries by key,
 * and the question is answered by a ScriptedPrompt instead of a dialog.
 */
#include "base/language.h"
#include "editor/autogasrule.h"
#include "editor/bindingtable.h"
#include "editor/controlvalues.h"
#include "editor/quorixconversions.h"
#include "model/tobject_quorix.h"
#include "scriptedprompt.h"

#include <QTest>

namespace {
// Returns the binding of a named control; an unknown name ends the whole run with qFatal, since
// there is no binding to return a reference to.
const ControlBinding &binding(const char *control)
{
    const ControlBinding *b = BindingTable::instance().byControl(QString::fromLatin1(control));
    if (!b)
        qFatal("no binding %s", control);
    return *b;
}

// Reads an entry's current value by key; the key must exist, as IndexOfKey's result goes straight
// into at().
int tableValue(const TObject_Quorix &q, const char *key)
{
    return q.ParamTable.Table.at(q.ParamTable.IndexOfKey(QString::fromLatin1(key))).Value;
}

void setTable(TObject_Quorix &q, const char *key, int value)
{
    q.ParamTable.SetValueAt(q.ParamTable.IndexOfKey(QString::fromLatin1(key)), quint16(value));
}

// Moves a bar as the window does: its position goes through the store and its rules.
void move(TObject_Quorix &q, const char *control, int position)
{
    StoreTrackBar(q, binding(control), position);
}

void check(TObject_Quorix &q, const char *control, bool on)
{
    StoreBit(q, binding(control), on);
}
} // namespace

class TestEditRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void brakeCoupling_data();
    void brakeCoupling();
    void transmitterPoints_data();
    void transmitterPoints();
    void extendedParameterMarker_data();
    void extendedParameterMarker();
    void markerIsNotTakenBack();
    void gearingKeepsCorrectionFactor_data();
    void gearingKeepsCorrectionFactor();
    void bitExclusions_data();
    void bitExclusions();
    void autogasAgainstAutoBrake_data();
    void autogasAgainstAutoBrake();
};

// Coupled brake limits: a control's _SM twin follows the same rule, and the BrakeMax_SM control
// also carries FullBrake to the new position.
void TestEditRules::brakeCoupling_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("brakeMin");
    QTest::addColumn<int>("brakeMax");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expectedMin");
    QTest::addColumn<int>("expectedMax");
    QTest::addColumn<int>("expectedFullBrake");

    // FullBrake starts at 80 in every row.
    QTest::newRow("min above max raises max")
        << "AdvTrackBar_BrakeMin" << 0 << 60 << 70 << 70 << 70 << 80;
    // BrakeMin 70 above BrakeMax 60 lifts BrakeMax to 70, so the minimum does not end above the
    // maximum.
    QTest::newRow("min twin above max raises max")
        << "AdvTrackBar_BrakeMin_SM" << 0 << 60 << 70 << 70 << 70 << 80;
    QTest::newRow("min below max changes nothing")
        << "AdvTrackBar_BrakeMin" << 0 << 60 << 30 << 30 << 60 << 80;
    // BrakeMax 40 below BrakeMin 50 pulls BrakeMin down to 40; the plain control leaves FullBrake
    // at 80.
    QTest::newRow("max below min lowers min")
        << "AdvTrackBar_BrakeMax" << 50 << 80 << 40 << 40 << 40 << 80;
    // The _SM control sets FullBrake to the new position as well, so all three end at 40.
    QTest::newRow("basic settings max moves full brake and min")
        << "AdvTrackBar_BrakeMax_SM" << 50 << 80 << 40 << 40 << 40 << 40;
    QTest::newRow("basic settings max above min moves full brake only")
        << "AdvTrackBar_BrakeMax_SM" << 50 << 80 << 90 << 50 << 90 << 90;
}

// The fields are seeded before the move because the rules compare the new position with them;
// QTEST reads the expected columns by name, so they are not fetched.
void TestEditRules::brakeCoupling()
{
    QFETCH(QString, control);
    QFETCH(int, brakeMin);
    QFETCH(int, brakeMax);
    QFETCH(int, position);
    TObject_Quorix q;
    q.Fixed.BrakeMin = quint8(brakeMin);
    q.Fixed.BrakeMax = quint8(brakeMax);
    q.Fixed.FullBrake = 80;
    move(q, control.toLatin1().constData(), position);
    QTEST(int(q.Fixed.BrakeMin), "expectedMin");
    QTEST(int(q.Fixed.BrakeMax), "expectedMax");
    QTEST(int(q.Fixed.FullBrake), "expectedFullBrake");
}

// The rules keep FullThrottle above NeutralPoint above FullBrakePoint, each at least 1600 apart,
// pushing the others when a move comes closer.
void TestEditRules::transmitterPoints_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("fullThrottle");
    QTest::addColumn<int>("neutral");
    QTest::addColumn<int>("fullBrake");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expectedFullThrottle");
    QTest::addColumn<int>("expectedNeutral");
    QTest::addColumn<int>("expectedFullBrake");

    // Neutral 15500 comes within 1000 of the brake point 14000, which drops to 15500 - 1600 =
    // 13900; full throttle 20000 is 4500 away and stays.
    QTest::newRow("neutral pushes brake point")
        << "AdvTrackBar_NeutrPoint" << 20000 << 15000 << 14000 << 15500 << 20000 << 15500 << 13900;
    QTest::newRow("neutral pushes both")
        << "AdvTrackBar_NeutrPoint" << 16500 << 15000 << 14000 << 15500 << 17100 << 15500 << 13900;
    // Pushes chain: brake 14500 lifts neutral to 16100, which lifts full throttle from 16600 to
    // 17700.
    QTest::newRow("brake point pushes neutral, which pushes full throttle")
        << "AdvTrackBar_FullBrakeP" << 16600 << 15000 << 14000 << 14500 << 17700 << 16100 << 14500;
    // Full throttle lowered to 12000 is only 1000 above neutral 11000, so neutral drops to 10400
    // and the brake point from 9000 to 8800.
    QTest::newRow("full throttle pushes neutral and brake point")
        << "AdvTrackBar_FullThrot" << 20000 << 11000 << 9000 << 12000 << 12000 << 10400 << 8800;
    QTest::newRow("distance kept: nothing moves")
        << "AdvTrackBar_NeutrPoint" << 20000 << 15000 << 13000 << 14600 << 20000 << 14600 << 13000;
    // A brake point of 18000 lifts neutral to 19600 and full throttle to 21200, above its former
    // 20000.
    QTest::newRow("brake point at its top pushes both")
        << "AdvTrackBar_FullBrakeP" << 20000 << 15000 << 14000 << 18000 << 21200 << 19600 << 18000;
}

void TestEditRules::transmitterPoints()
{
    QFETCH(QString, control);
    TObject_Quorix q;
    QFETCH(int, fullThrottle);
    QFETCH(int, neutral);
    QFETCH(int, fullBrake);
    QFETCH(int, position);
    setTable(q, "FullThrottle", fullThrottle);
    setTable(q, "NeutralPoint", neutral);
    setTable(q, "FullBrakePoint", fullBrake);
    move(q, control.toLatin1().constData(), position);
    QTEST(tableValue(q, "FullThrottle"), "expectedFullThrottle");
    QTEST(tableValue(q, "NeutralPoint"), "expectedNeutral");
    QTEST(tableValue(q, "FullBrakePoint"), "expectedFullBrake");
}

// Reserved1 is expected to become 254 once a move on firmware 95, 99 or 72 leaves such a value
// different from its snapshot; firmware 100 and a plain parameter keep the seeded 3.
void TestEditRules::extendedParameterMarker_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expectedReserved1");

    QTest::newRow("9.5 Timing1 moved") << 95 << "AdvTrackBar_AktDiodeMin" << 60 << 254;
    QTest::newRow("9.5 Timing1 at its reference") << 95 << "AdvTrackBar_AktDiodeMin" << 20 << 3;
    QTest::newRow("9.9 fixed timing moved") << 99 << "AdvTrackBar_AktDiodeDiff" << 10 << 254;
    QTest::newRow("7.2 MaxTiming moved") << 72 << "AdvTrackBar_DelayTime" << 30 << 254;
    QTest::newRow("10.0 Timing1 moved") << 100 << "AdvTrackBar_AktDiodeMin" << 60 << 3;
    QTest::newRow("9.5 a plain parameter") << 95 << "AdvTrackBar_StartAmp" << 9 << 3;
    // Everything a write carries only behind the marker sets it, not only the timings.
    QTest::newRow("9.5 time to full brake moved") << 95 << "AdvTrackBar_TimeToFull" << 100 << 254;
    QTest::newRow("9.5 pinion moved") << 95 << "AdvTrackBar_TelemPinion" << 25 << 254;
    QTest::newRow("9.5 Reserved4 byte moved") << 95 << "AdvTrackBar_Reserved4" << 9 << 254;
}

// Snapshot follows the seeding, so Timing1 20 and Reserved1 3 are the reference values each move
// is judged against.
void TestEditRules::extendedParameterMarker()
{
    QFETCH(int, firmware);
    QFETCH(QString, control);
    QFETCH(int, position);
    TObject_Quorix q;
    q.SetAssumedFirmware(firmware);
    setTable(q, "Timing1", 20);
    setTable(q, "Reserved1", 3);
    q.Snapshot();
    move(q, control.toLatin1().constData(), position);
    QTEST(tableValue(q, "Reserved1"), "expectedReserved1");
}

// Moving Timing1 away and back to its reference 20 leaves the marker at 254: the rule sets it but
// does not restore the earlier 3.
void TestEditRules::markerIsNotTakenBack()
{
    TObject_Quorix q;
    q.SetAssumedFirmware(95);
    setTable(q, "Timing1", 20);
    setTable(q, "Reserved1", 3);
    q.Snapshot();
    move(q, "AdvTrackBar_AktDiodeMin", 60);
    move(q, "AdvTrackBar_AktDiodeMin", 20);
    QCOMPARE(tableValue(q, "Timing1"), 20);
    QCOMPARE(tableValue(q, "Reserved1"), 254);
}

void TestEditRules::gearingKeepsCorrectionFactor_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");

    QTest::newRow("pinion") << "Pinion" << 14;
    QTest::newRow("main gear") << "MainGear" << 70;
    QTest::newRow("intern gear") << "InternGear" << 25;
    QTest::newRow("tire") << "TireDiam" << 30;
    // Telemetry 0x02 switches the mile flag; OverallGear must still change so the factor keeps its
    // value.
    QTest::newRow("mile flag on") << "Telemetry" << 0x02;
}

// Builds a gearing whose OverallGear gives factor 1.1, then moves the entry's own track bar; the
// store must write the new value and recompute OverallGear so that CorrectionFactor is unchanged.
void TestEditRules::gearingKeepsCorrectionFactor()
{
    QFETCH(QString, key);
    QFETCH(int, value);
    TObject_Quorix q;
    setTable(q, "MainGear", 50);
    setTable(q, "InternGear", 10);
    setTable(q, "Pinion", 10);
    setTable(q, "TireDiam", 20);
    setTable(q, "Telemetry", 0);
    setTable(q, "Poles", 2);
    setTable(q, "OverallGear", OverallGearFromFactor(q, 1.1));
    const int factor = CorrectionFactor(q);
    const int overallGear = tableValue(q, "OverallGear");
    const ControlBinding *b = nullptr;
    // The binding is found by the entry's Id among track bars, skipping twins; with several
    // matches the last one is used.
    for (const ControlBinding &c : BindingTable::instance().controls())
        if (c.kind == ControlKind::TrackBar && !c.isTwin() &&
            c.dispatchId == q.ParamTable.Table.at(q.ParamTable.IndexOfKey(key)).Id)
            b = &c;
    QVERIFY(b);
    StoreTrackBar(q, *b, value);
    QCOMPARE(tableValue(q, key.toLatin1().constData()), value);
    QCOMPARE(CorrectionFactor(q), factor);
    // A changed OverallGear shows the factor was kept by recomputation, not by an edit that left
    // the gear alone.
    QVERIFY(tableValue(q, "OverallGear") != overallGear);
}

// Option bits that exclude each other: checking one clears its partner, the rest of the byte
// stays, and twin controls follow the same rule.
void TestEditRules::bitExclusions_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("expected");

    // The combined box sets bits 3 and 6 together: 8 + 64 = 72.
    QTest::newRow("combined timing box") << "QuorixCheckBox_Res_3und6"
                                         << "Reserved" << 0 << true << 72;
    QTest::newRow("combined timing box off") << "QuorixCheckBox_Res_3und6"
                                             << "Reserved" << 72 + 1 << false << 1;
    QTest::newRow("timing 6 clears 3") << "QuorixCheckBox_Res_6"
                                       << "Reserved" << 8 << true << 64;
    QTest::newRow("timing 3 clears 6") << "QuorixCheckBox_Res_3"
                                       << "Reserved" << 64 << true << 8;
    QTest::newRow("reverse 1 clears 2") << "QuorixCheckBox_Res_1"
                                        << "Reserved" << 4 << true << 2;
    QTest::newRow("reverse 2 clears 1") << "QuorixCheckBox_Res_2"
                                        << "Reserved" << 2 << true << 4;
    QTest::newRow("reverse unchecked") << "QuorixCheckBox_Res_2"
                                       << "Reserved" << 5 << false << 1;
    QTest::newRow("Reserved2 bit 3 clears 4") << "QuorixCheckBox_Res2_3"
                                              << "Reserved2" << 16 << true << 8;
    // Bit 4 (16) replaces bit 3 (8) while bit 0 stays: 9 becomes 17.
    QTest::newRow("Reserved2 bit 4 twin clears 3") << "QuorixCheckBox_Res2_4"
                                                   << "Reserved2" << 9 << true << 17;
    QTest::newRow("Reserved4 bit 2 twin clears 3") << "QuorixCheckBox_Res4_2_SM"
                                                   << "Reserved4" << 8 << true << 4;
    QTest::newRow("Reserved4 bit 3 clears 2") << "QuorixCheckBox_Res4_3"
                                              << "Reserved4" << 4 << true << 8;
    // Bit 4 of Reserved4 has no partner: 12 + 16 = 28.
    QTest::newRow("other bits kept") << "QuorixCheckBox_Res4_4"
                                     << "Reserved4" << 12 << true << 28;
}

void TestEditRules::bitExclusions()
{
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(int, before);
    QFETCH(bool, on);
    TObject_Quorix q;
    if (key == QLatin1String("Reserved"))
        q.Fixed.Reserved = quint8(before);
    else
        setTable(q, key.toLatin1().constData(), before);
    check(q, control.toLatin1().constData(), on);
    const int after = key == QLatin1String("Reserved") ? q.Fixed.Reserved
                                                       : tableValue(q, key.toLatin1().constData());
    QTEST(after, "expected");
}

Q_DECLARE_METATYPE(AutogasEdit)

void TestEditRules::autogasAgainstAutoBrake_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("autoBrake");
    QTest::addColumn<int>("autogas"); // the value the edit left
    QTest::addColumn<int>("answer");  // 0: the box is closed
    QTest::addColumn<AutogasEdit>("outcome");
    QTest::addColumn<QString>("question"); // empty: nothing is asked

    const QString english = "Attention : For Autogas to work it is necessary to set Autobrake "
                            "to 0%!\nApply value for autogas (Autobrake is set to 0%)?";
    const int yes = int(PromptButton::Yes);
    const int no = int(PromptButton::No);
    // With either value at 0 there is no conflict: the edit is kept and no question is shown.
    QTest::newRow("AutoBrake 0") << "E" << 0 << 20 << no << AutogasEdit::Keep << "";
    QTest::newRow("Autogas to 0") << "E" << 10 << 0 << no << AutogasEdit::Keep << "";
    // Both nonzero: Yes keeps the Autogas edit with AutoBrake to go to 0, No puts the edit back.
    QTest::newRow("Yes") << "E" << 10 << 20 << yes << AutogasEdit::KeepWithoutAutoBrake << english;
    QTest::newRow("No") << "E" << 10 << 20 << no << AutogasEdit::PutBack << english;
    // Answer 0 scripts no reply, so the box counts as closed, which ends like No.
    QTest::newRow("closed") << "E" << 1 << 1 << 0 << AutogasEdit::PutBack << english;
    QTest::newRow("German") << "D" << 100 << 100 << yes << AutogasEdit::KeepWithoutAutoBrake
                            << "Achtung : Autogas funktioniert nur wenn AutoBremse auf 0% "
                               "eigestellt ist!\nWert für Autogas trotzdem einstellen "
                               "(Autobremse wird auf 0% gestellt)?";
}

// Autogas works only without AutoBrake: an edit that leaves both on asks which to give up.
void TestEditRules::autogasAgainstAutoBrake()
{
    QFETCH(QString, language);
    QFETCH(int, autoBrake);
    QFETCH(int, autogas);
    QFETCH(int, answer);
    QFETCH(QString, question);
    // The language is set before ResolveAutogasEdit builds its question text.
    Language::setLetter(language);
    ScriptedPrompt prompt;
    if (answer)
        prompt.answerWith(PromptButton(answer));
    TObject_Quorix q;
    q.Fixed.AutoBrake = quint8(autoBrake);
    q.Fixed.Autogas = quint8(autogas);
    QTEST(ResolveAutogasEdit(q), "outcome");
    // Exactly one question when a text is expected, otherwise none.
    QCOMPARE(prompt.count(), question.isEmpty() ? 0 : 1);
    if (!question.isEmpty()) {
        QCOMPARE(prompt.lastText(), question);
        QCOMPARE(prompt.asked().first().kind, PromptKind::Information);
        QCOMPARE(prompt.asked().first().buttons, PromptButton::Yes | PromptButton::No);
    }
    // The rule only says what to set; the data stay for the window to change.
    QCOMPARE(int(q.Fixed.AutoBrake), autoBrake);
    QCOMPARE(int(q.Fixed.Autogas), autogas);
}

QTEST_GUILESS_MAIN(TestEditRules)
#include "tst_editrules.moc"
