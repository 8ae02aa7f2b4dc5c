/*
 * Checks the conversions that turn a TObject_Quorix's table entries, Fixed fields and AddInfo into
 * settings structs, derived numbers and German and English texts. Many readings have a reference
 * form that reads the values saved by Snapshot, so tests change a value after Snapshot to tell the
 * two apart. The last test fills every field with extreme bytes and words. It then requires texts
 * without nan or inf, bounded numbers, and an object that no reading has changed.
 */
#include "tst_quorixconversions.h"

#include "editor/quorixconversions.h"
#include "model/tobject_quorix.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {
// Sets a table entry by its key, so the test does not share the ids the code reads by.
void setByKey(TObject_Quorix &q, const char *key, int value)
{
    const int index = q.ParamTable.IndexOfKey(QString::fromLatin1(key));
    // QVERIFY2 returns from this helper only, so the calling test records the failure but goes on.
    QVERIFY2(index >= 0, key);
    q.ParamTable.SetValueAt(index, quint16(value));
}

// Gearing used by several tests; with OverallGear 13263 and no mile bit it gives factor 100.
void setStandardGearing(TObject_Quorix &q, int overallGear, int telemetry)
{
    setByKey(q, "MainGear", 50);
    setByKey(q, "InternGear", 10);
    setByKey(q, "Pinion", 10);
    setByKey(q, "TireDiam", 20);
    setByKey(q, "OverallGear", overallGear);
    setByKey(q, "Telemetry", telemetry);
    setByKey(q, "Poles", 2);
}

// German first, then English, in TextPair's member order.
TextPair pair(const char *german, const char *english)
{
    return {QString::fromUtf8(german), QString::fromUtf8(english)};
}

// True when neither 'nan' nor 'inf' appears in any letter case, as printing a non-finite double
// would produce.
bool clean(const QString &text)
{
    return !text.contains(QLatin1String("nan"), Qt::CaseInsensitive) &&
           !text.contains(QLatin1String("inf"), Qt::CaseInsensitive);
}

bool clean(const TextPair &p)
{
    return clean(p.german) && clean(p.english);
}

// Equal additional data, a NaN (the no-value marker) counting as equal to a NaN.
bool sameAdd(tAdd a, tAdd b)
{
    // Both copies are values, so their NaNs can become -1.0 before ==, which would otherwise fail
    // on NaN.
    for (tAdd *add : {&a, &b}) {
        if (std::isnan(add->InternalGearRatio))
            add->InternalGearRatio = -1.0;
        if (std::isnan(add->TireDiameter))
            add->TireDiameter = -1.0;
    }
    return a == b;
}
} // namespace

// Each entry gets a distinct value, so each struct field is seen to read its own source.
void TestQuorixConversions::readsTheTelemetryEntries()
{
    TObject_Quorix q;
    setByKey(q, "MainGear", 101);
    setByKey(q, "InternGear", 102);
    setByKey(q, "Pinion", 103);
    setByKey(q, "TireDiam", 104);
    setByKey(q, "OverallGear", 10500);
    setByKey(q, "Telemetry", 106);
    setByKey(q, "Poles", 7);
    const TelemetryGearing g = telemetryGearingOf(q);
    QCOMPARE(g.mainGear, 101);
    QCOMPARE(g.internGear, 102);
    QCOMPARE(g.pinion, 103);
    QCOMPARE(g.tireDiam, 104);
    QCOMPARE(g.overallGear, 10500);
    QCOMPARE(g.telemetry, 106);
    QCOMPARE(g.poles, 7);

    setByKey(q, "VoltageCutOff", 142);
    setByKey(q, "VoltageCorrect", 181);
    q.Fixed.Reserved = 4;
    q.Fixed.MaxReverse = 9;
    q.FirmwareX10 = 100;
    const CutOffSettings c = cutOffSettingsOf(q);
    QCOMPARE(c.voltageCutOff, 142);
    QCOMPARE(c.voltageCorrect, 181);
    QCOMPARE(c.reserved, 4);
    QCOMPARE(c.maxReverse, 9);
    QCOMPARE(c.firmwareX10, 100);
}

// The reference gear 13263 gives 100 while the current 12057 gives 110, as 13263 / 12057 is 1.1.
void TestQuorixConversions::referenceValuesGiveTheReferenceFactor()
{
    TObject_Quorix q;
    setStandardGearing(q, 13263, 0);
    q.Snapshot();
    setByKey(q, "OverallGear", 12057);
    QCOMPARE(CorrectionFactor(q), 110);
    QCOMPARE(ReferenceCorrectionFactor(q), 100);
    QCOMPARE(referenceTelemetryGearingOf(q).overallGear, 13263);

    // The reference mile bit counts for the reference factor.
    setStandardGearing(q, 21345, 2);
    q.Snapshot();
    setByKey(q, "Telemetry", 0);
    QCOMPARE(ReferenceCorrectionFactor(q), 100);
    // Without the mile bit the same 21345 reads as 13263 / 21345, about 0.62, while the reference
    // keeps 100 through its saved mile bit.
    QCOMPARE(CorrectionFactor(q), 62);
}

// The third argument overrides the Telemetry mile bit either way, Telemetry 0xFF has the bit set,
// and a tiny factor stops at 65535.
void TestQuorixConversions::overallGearFromFactorFollowsTheMileBit()
{
    TObject_Quorix q;
    setStandardGearing(q, 0, 0);
    QCOMPARE(OverallGearFromFactor(q, 1.0), 13263);
    QCOMPARE(OverallGearFromFactor(q, 1.0, true), 21345);
    setByKey(q, "Telemetry", 0xFF);
    QCOMPARE(OverallGearFromFactor(q, 1.0), 21345);
    QCOMPARE(OverallGearFromFactor(q, 1.0, false), 13263);
    QCOMPARE(OverallGearFromFactor(q, 0.0001), 65535);
}

// The limit 24 reads 69444 on both firmwares, the switch point 100 reads 25000 on 9.9 but 12500 on
// 10.0, and zero poles give 0 for both.
void TestQuorixConversions::rpmTexts_data()
{
    QTest::addColumn<int>("rpmLimit");
    QTest::addColumn<int>("switchPoint");
    QTest::addColumn<int>("polzahl");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<TextPair>("limitText");
    QTest::addColumn<TextPair>("switchText");
    QTest::newRow("9.9") << 24 << 100 << 2 << 99 << pair("69444 [U/min]", "69444 [RPM]")
                         << pair("25000 [U/min]", "25000 [RPM]");
    QTest::newRow("10.0") << 24 << 100 << 2 << 100 << pair("69444 [U/min]", "69444 [RPM]")
                          << pair("12500 [U/min]", "12500 [RPM]");
    QTest::newRow("no poles") << 24 << 100 << 0 << 100 << pair("0 [U/min]", "0 [RPM]")
                              << pair("0 [U/min]", "0 [RPM]");
}

void TestQuorixConversions::rpmTexts()
{
    QFETCH(int, rpmLimit);
    QFETCH(int, switchPoint);
    QFETCH(int, polzahl);
    QFETCH(int, firmware);
    QFETCH(TextPair, limitText);
    QFETCH(TextPair, switchText);
    TObject_Quorix q;
    q.Fixed.RPMLimit = quint8(rpmLimit);
    q.Fixed.Polzahl = quint8(polzahl);
    q.FirmwareX10 = firmware;
    setByKey(q, "SwitchPointRPM", switchPoint);
    QCOMPARE(RpmLimitText(q), limitText);
    QCOMPARE(SwitchPointText(q), switchText);
}

// Pinion 20, main gear 80, ratio 2.5 and tire 60 from AddInfo give 78.54 km/h; a zero pinion or a
// NaN ratio gives '---'.
void TestQuorixConversions::velocityAtLimitUsesTheAdditionalGearing()
{
    TObject_Quorix q;
    q.Fixed.RPMLimit = 24;
    q.Fixed.Polzahl = 2;
    // The telemetry gearing of the table does not take part.
    setStandardGearing(q, 13263, 0);
    q.AddInfo.Pinion = 20;
    q.AddInfo.MainGear = 80;
    q.AddInfo.InternalGearRatio = 2.5;
    q.AddInfo.TireDiameter = 60.0;
    QCOMPARE(VelocityAtLimitText(q), QStringLiteral("78.54 [km/h]"));
    q.AddInfo.Pinion = 0;
    QCOMPARE(VelocityAtLimitText(q), QStringLiteral("---"));
    q.AddInfo.Pinion = 20;
    q.AddInfo.InternalGearRatio = std::numeric_limits<double>::quiet_NaN(); // "NOVALUE"
    QCOMPARE(VelocityAtLimitText(q), QStringLiteral("---"));
}

// With the standard gearing, overall 13263 shows as 132.63, intern gear 10 as 1.0, and distance
// per motor revolution as 12.57, which is π × 20 / 5.
void TestQuorixConversions::telemetryTexts()
{
    TObject_Quorix q;
    setStandardGearing(q, 13263, 0);
    setByKey(q, "MaxRPM", 100);
    setByKey(q, "MaxCurrent", 321);
    QCOMPARE(TelemetryMaxSpeedText(q).english,
             QStringLiteral(
                 "Max. rotation speed : 25000 [RPM]  =>  Velocity : 18.85 [km/h] = 11.71 [mph]"));
    QCOMPARE(TelemetryMaxSpeedShortText(q),
             pair("Max. Drehzahl : 25000 [U/min]", "Max. rotation speed : 25000 [RPM]"));
    QCOMPARE(MaxCurrentText(q), pair("Max. Strom [A] : 321", "Max. Current [A] : 321"));
    QCOMPARE(OverallCalcText(q), QStringLiteral("132.63"));
    QCOMPARE(TelemetryGearRatioText(q), QStringLiteral("5.00"));
    QCOMPARE(DistancePerMotorRevText(q), QStringLiteral("12.57"));
    QCOMPARE(InternGearText(q), QStringLiteral("1.0"));

    // MaxRPM 255 reads as no measurement: every number of the speed text becomes '---'.
    setByKey(q, "MaxRPM", 255);
    QCOMPARE(TelemetryMaxSpeedText(q).german,
             QStringLiteral(
                 "Max. Drehzahl : --- [U/min]  =>  Geschwindigkeit : --- [km/h] = --- [mph]"));
}

// VoltageCutOff 250 gives the 3 V text with Reserved 4 and LiPo mode with Reserved 0; 142 reads
// 10.0 V on old and new firmware alike.
void TestQuorixConversions::cutOffTexts_data()
{
    QTest::addColumn<int>("cutOff");
    QTest::addColumn<int>("reserved");
    QTest::addColumn<int>("maxReverse");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<TextPair>("cutOffText");
    QTest::addColumn<QString>("statusEnglish");
    QTest::newRow("3 V") << 250 << 4 << 0 << 100
                         << pair("3 Volt Unterspannungsabschaltung", "3 V undervoltage protection")
                         << "Undervoltage Protection : 3 [V]";
    QTest::newRow("LiPo") << 250 << 0 << 30 << 100 << pair("LiPo Modus", "LiPo Mode")
                          << "Undervoltage Protection : LiPo Mode";
    QTest::newRow("142 at 7.2") << 142 << 4 << 0 << 72 << TextPair::both("10.0 [V]")
                                << "Undervoltage Protection : 10.0 [V]";
    QTest::newRow("142 at 10.0") << 142 << 4 << 0 << 100 << TextPair::both("10.0 [V]")
                                 << "Undervoltage Protection : 10.0 [V]";
}

void TestQuorixConversions::cutOffTexts()
{
    QFETCH(int, cutOff);
    QFETCH(int, reserved);
    QFETCH(int, maxReverse);
    QFETCH(int, firmware);
    QFETCH(TextPair, cutOffText);
    QFETCH(QString, statusEnglish);
    TObject_Quorix q; // VoltageCorrect starts at 180
    setByKey(q, "VoltageCutOff", cutOff);
    q.Fixed.Reserved = quint8(reserved);
    q.Fixed.MaxReverse = quint8(maxReverse);
    q.FirmwareX10 = firmware;
    QCOMPARE(CutOffText(q), cutOffText);
    QCOMPARE(UndervoltageStatusText(q).english, statusEnglish);
}

// FixTiming holds two bytes: the high byte gives the timing position and the low byte the minimal
// timing time; high 250 reads -6, high 61 reads -195.
void TestQuorixConversions::splitsFixTiming()
{
    TObject_Quorix q;
    setByKey(q, "FixTiming", 61 * 256 + 7);
    q.Snapshot();
    setByKey(q, "FixTiming", 250 * 256 + 200);
    QCOMPARE(fixedTimingPosition(q), -6);
    QCOMPARE(minimalTimingTime(q), 200);
    QCOMPARE(referenceFixedTimingPosition(q), -195);
    QCOMPARE(referenceMinimalTimingTime(q), 7);
}

// Positions are a tenth of MaxCapacity: 1000 gives 100, and 3005 gives 300 like the reference
// 3000.
void TestQuorixConversions::capacityPositions()
{
    TObject_Quorix q;
    QCOMPARE(capacityPosition(q), 100); // initial 1000
    setByKey(q, "MaxCapacity", 3000);
    q.Snapshot();
    setByKey(q, "MaxCapacity", 3005);
    QCOMPARE(capacityPosition(q), 300);
    QCOMPARE(referenceCapacityPosition(q), 300);
}

// Softbrake 40 reads 50 ms and Fixed.Softgas 10 reads 0.40 s; Softgas 0 gives an empty text.
void TestQuorixConversions::softTimes()
{
    TObject_Quorix q;
    setByKey(q, "Softbrake", 40);
    q.Fixed.Softgas = 10;
    QCOMPARE(SoftBrakeText(q), QStringLiteral("50 ms"));
    QCOMPARE(SoftStartText(q), QStringLiteral("0.40 s"));
    // The table's Softgas is not the one shown.
    setByKey(q, "Softgas", 200);
    QCOMPARE(SoftStartText(q), QStringLiteral("0.40 s"));
    q.Fixed.Softgas = 0;
    QCOMPARE(SoftStartText(q), QString());
}

// Defaults read as an undefined source, firmware '---' and a deactivated current limit; Source 1
// shows the file name, ReferenceSource 2 the controller, and AmpLimit 1 removes the note.
void TestQuorixConversions::sourceNames()
{
    TObject_Quorix q;
    QCOMPARE(DataSourceName(q, QStringLiteral("a.qd2")), pair("undefiniert", "undefined"));
    QCOMPARE(FirmwareText(q), QStringLiteral("---"));
    QCOMPARE(CurrentLimitNote(q).english, QStringLiteral("Current limit deactivated!"));
    q.Source = 1;
    q.ReferenceSource = 2;
    q.FirmwareX10 = 100;
    q.Fixed.AmpLimit = 1;
    QCOMPARE(DataSourceName(q, QStringLiteral("a.qd2")), TextPair::both("a.qd2"));
    QCOMPARE(ReferenceDataSourceName(q, QStringLiteral("a.qd2")),
             pair("Regler", "Speed Controller"));
    QCOMPARE(FirmwareText(q), QStringLiteral("10.0"));
    QCOMPARE(CurrentLimitNote(q), TextPair());
}

// Rows pair word values for two-byte entries with byte values for everything else, from all zero
// to all maximum, on several firmware numbers.
void TestQuorixConversions::extremeObjectsGiveTextsAndStayUnchanged_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("firmware");
    QTest::newRow("all 0") << 0 << 0 << 0;
    QTest::newRow("all 255") << 255 << 255 << 255;
    QTest::newRow("words 65535") << 65535 << 255 << 100;
    QTest::newRow("words 65535, old firmware") << 65535 << 255 << 72;
}

// Values from files and controllers can be anything: every reading gives a text without
// "nan" or "inf", and no reading changes the object.
void TestQuorixConversions::extremeObjectsGiveTextsAndStayUnchanged()
{
    QFETCH(int, word);
    QFETCH(int, byte);
    QFETCH(int, firmware);
    TObject_Quorix q;
    // Each entry gets word or byte by its Size, so one-byte entries stay within 255.
    for (int i = 0; i < q.ParamTable.Table.size(); ++i)
        q.ParamTable.SetValueAt(i, quint16(q.ParamTable.Table.at(i).Size == 2 ? word : byte));
    for (int position = 0; position < TFixedParams::FieldCount; ++position)
        q.Fixed.SetAt(position, quint8(byte));
    q.FirmwareX10 = firmware;
    q.Source = quint8(byte);
    q.AddInfo.Pinion = byte;
    q.AddInfo.MainGear = word;
    // A NaN or zero ratio and an infinite tire diameter are the non-finite inputs the texts must
    // survive.
    q.AddInfo.InternalGearRatio = byte ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    q.AddInfo.TireDiameter = std::numeric_limits<double>::infinity();
    // Snapshot copies the extremes into the reference, so reference readings see them too.
    q.Snapshot();

    // Copies taken before any reading, compared at the end to show the readings did not write to
    // the object.
    const TBaseDatArray table = q.ParamTable.Table;
    const TBaseDatArray reference = q.ParamTable.Reference;
    const TFixedParams fixed = q.Fixed;
    const tAdd add = q.AddInfo;

    const QList<TextPair> pairs = {RpmLimitText(q),
                                   SwitchPointText(q),
                                   TelemetryMaxSpeedText(q),
                                   TelemetryMaxSpeedShortText(q),
                                   MaxCurrentText(q),
                                   CutOffText(q),
                                   UndervoltageStatusText(q),
                                   CurrentLimitNote(q),
                                   DataSourceName(q, QString()),
                                   ReferenceDataSourceName(q, QString())};
    for (const TextPair &p : pairs)
        QVERIFY2(clean(p), qPrintable(p.english));
    const QStringList texts = {
        VelocityAtLimitText(q),     OverallCalcText(q), TelemetryGearRatioText(q),
        DistancePerMotorRevText(q), InternGearText(q),  ActVoltageText(q),
        MaxVoltageText(q),          SoftBrakeText(q),   SoftStartText(q),
        DisCapacityText(q),         FirmwareText(q)};
    for (const QString &t : texts)
        QVERIFY2(clean(t), qPrintable(t));
    // With these AddInfo values the velocity text is '---' in every row.
    QCOMPARE(VelocityAtLimitText(q), QStringLiteral("---"));

    // Numbers stay bounded: the gear within a 16-bit word, factors not negative, timing within
    // -195 to 60, capacity position within 0 to 6554.
    const int gear = OverallGearFromFactor(q, 0.5);
    QVERIFY(gear >= 0 && gear <= 65535);
    QVERIFY(CorrectionFactor(q) >= 0);
    QVERIFY(ReferenceCorrectionFactor(q) >= 0);
    const int timing = fixedTimingPosition(q);
    QVERIFY(timing >= -195 && timing <= 60);
    QVERIFY(capacityPosition(q) >= 0 && capacityPosition(q) <= 6554);

    QCOMPARE(q.ParamTable.Table, table);
    QCOMPARE(q.ParamTable.Reference, reference);
    QVERIFY(q.Fixed == fixed);
    // sameAdd is needed because the NaN ratio would make a plain == fail.
    QVERIFY(sameAdd(q.AddInfo, add));
}
