/*
 * Checks the unit conversions, number formatting, display texts and value lists the editor uses.
 * Most slots are data-driven, and each row holds a raw controller value with the exact number or
 * text expected. Raw values come from files and controllers, so many rows push bytes and words to
 * 0, 255 and 65535. They check that zero divisors, NaN and infinity end in 0 or "---" instead of
 * odd output. TextPair results carry a German and an English text, and ValueList results are
 * checked for order, texts and lookup by value. main runs these slots and those of
 * TestQuorixConversions in one process.
 */
#include "editor/conversions.h"
#include "editor/displaytexts.h"
#include "editor/numbertext.h"
#include "editor/throttlechannel.h"
#include "editor/typednumber.h"
#include "editor/valuelists.h"
#include "tst_quorixconversions.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>

#include <climits>
#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(TextPair)
Q_DECLARE_METATYPE(ThrottleChannelPoints)

namespace {
// NaN and Inf stand in rows for a measured or typed value that cannot be used.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The telemetry gearing of a freshly built parameter table.
TelemetryGearing standardGearing(int overallGear = 0, int telemetry = 0)
{
    // With these figures the telemetry gear ratio is 50 / 10 × 10 / 10 = 5.0, which the
    // telemetryGearing rows check.
    return {.mainGear = 50,
            .internGear = 10,
            .pinion = 10,
            .tireDiam = 20,
            .overallGear = overallGear,
            .telemetry = telemetry,
            .poles = 2};
}

TextPair pair(const char *german, const char *english)
{
    return {QString::fromUtf8(german), QString::fromUtf8(english)};
}

TextPair same(const char *text)
{
    return TextPair::both(QString::fromUtf8(text));
}

// Reduces a list to its values in order, so list shapes compare as plain int lists.
QList<int> valuesOf(const ValueList &list)
{
    QList<int> values;
    for (const ValueListEntry &e : list)
        values.append(e.value);
    return values;
}
} // namespace

class TestConversions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rounding_data();
    void rounding();
    void formatsFixed_data();
    void formatsFixed();
    void typedPosition_data();
    void typedPosition();

    void rpmFromLimit_data();
    void rpmFromLimit();
    void rpmFromPeriod_data();
    void rpmFromPeriod();
    void switchPointRpm_data();
    void switchPointRpm();

    void overallGearFromFactor_data();
    void overallGearFromFactor();
    void correctionFactor_data();
    void correctionFactor();
    void correctionFactorSurvivesStoreOfItsOverallGear();
    void telemetryGearing_data();
    void telemetryGearing();
    void mainGearRatio_data();
    void mainGearRatio();

    void fixedTiming_data();
    void fixedTiming();
    void fixedTimingRoundTrip();
    void capacity_data();
    void capacity();

    void rpmTexts();
    void velocityAtLimit_data();
    void velocityAtLimit();
    void telemetryMaxSpeed_data();
    void telemetryMaxSpeed();
    void gearTexts_data();
    void gearTexts();
    void cutOffTexts_data();
    void cutOffTexts();
    void voltsText_data();
    void voltsText();
    void transmitterTexts_data();
    void transmitterTexts();
    void throttleChannelGeometry_data();
    void throttleChannelGeometry();
    void throttleChannelDescription();
    void softTimeText_data();
    void softTimeText();
    void scaledTexts_data();
    void scaledTexts();
    void notes();
    void dataSourceName_data();
    void dataSourceName();

    void listShapes_data();
    void listShapes();
    void listTexts_data();
    void listTexts();
    void listsAreWellFormed_data();
    void listsAreWellFormed();

    void noTextShowsNanOrInfinity();
};

void TestConversions::rounding_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("halfEven");
    QTest::addColumn<double>("halfUp");
    // 300.5 tells the two rules apart: half-even goes down to 300 and half-up to 301, while 301.5
    // goes to 302 under both.
    QTest::newRow("300.5") << 300.5 << 300.0 << 301.0;
    QTest::newRow("301.5") << 301.5 << 302.0 << 302.0;
    QTest::newRow("39062.5") << 39062.5 << 39062.0 << 39063.0;
    QTest::newRow("below half") << 21344.49 << 21344.0 << 21344.0;
    QTest::newRow("above half") << 21344.67 << 21345.0 << 21345.0;
    QTest::newRow("zero") << 0.0 << 0.0 << 0.0;
    QTest::newRow("0.5") << 0.5 << 0.0 << 1.0;
}

void TestConversions::rounding()
{
    QFETCH(double, x);
    QFETCH(double, halfEven);
    QFETCH(double, halfUp);
    // roundHalfEven feeds the rpm conversions below and roundHalfUp the decimal texts, so both are
    // pinned here.
    QCOMPARE(roundHalfEven(x), halfEven);
    QCOMPARE(roundHalfUp(x), halfUp);
}

void TestConversions::formatsFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("two decimals") << 18.84955592153876 << 2 << "18.85";
    // The double nearest 2.675 lies slightly below it, so plain binary rounding would give 2.67;
    // formatFixed must round the decimal value half up.
    QTest::newRow("decimal half up despite binary") << 2.675 << 2 << "2.68";
    QTest::newRow("pulse half") << 1.5005 << 3 << "1.501";
    QTest::newRow("rounds up a digit") << 9.984375 << 1 << "10.0";
    QTest::newRow("no decimals half") << 12.5 << 0 << "13";
    QTest::newRow("pads decimals") << 0.1 << 2 << "0.10";
    // Halves go away from zero, and a negative that rounds to zero shows without its minus sign.
    QTest::newRow("negative half away") << -2.5 << 0 << "-3";
    QTest::newRow("no negative zero") << -0.001 << 1 << "0.0";
    QTest::newRow("large") << 1e12 << 2 << "1000000000000.00";
    // Any non-finite value shows "---", whatever the decimals.
    QTest::newRow("nan") << NaN << 2 << "---";
    QTest::newRow("infinity") << Inf << 1 << "---";
    QTest::newRow("minus infinity") << -Inf << 0 << "---";
}

void TestConversions::formatsFixed()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(formatFixed(value, decimals), text);
}

void TestConversions::typedPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("position"); // -1000: not a number, nothing applied
    QTest::newRow("in range") << "42" << 0 << 100 << 42;
    QTest::newRow("blanks around") << " 7 " << 0 << 100 << 7;
    // A point and a comma both work as the decimal separator; fractions round half away from zero,
    // so 40.5 gives 41 and -2.5 gives -3.
    QTest::newRow("decimal point") << "40.6" << 0 << 100 << 41;
    QTest::newRow("decimal comma") << "40,4" << 0 << 100 << 40;
    QTest::newRow("half away from zero") << "40.5" << 0 << 100 << 41;
    QTest::newRow("negative half") << "-2.5" << -20 << 20 << -3;
    // Numbers outside minimum..maximum are clamped, even ones beyond int such as 1e30. Text that
    // is not a plain finite number, including one with a unit, yields no value.
    QTest::newRow("above the range") << "150" << 0 << 100 << 100;
    QTest::newRow("below the range") << "-5" << 10 << 100 << 10;
    QTest::newRow("beyond int") << "1e30" << 0 << 254 << 254;
    QTest::newRow("empty") << "" << 0 << 100 << -1000;
    QTest::newRow("letters") << "abc" << 0 << 100 << -1000;
    QTest::newRow("with a unit") << "40 %" << 0 << 100 << -1000;
    QTest::newRow("two separators") << "1.2.3" << 0 << 100 << -1000;
    QTest::newRow("not a number") << "nan" << 0 << 100 << -1000;
    QTest::newRow("infinite") << "inf" << 0 << 100 << -1000;
}

void TestConversions::typedPosition()
{
    QFETCH(QString, text);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, position);
    // value_or(-1000) turns "nothing applied" into the sentinel the rows use.
    QCOMPARE(TypedPosition(text, minimum, maximum).value_or(-1000), position);
}

void TestConversions::rpmFromLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("poles");
    QTest::addColumn<int>("rpm");
    // The rows fit 5,000,000 / ((limit + 12) × poles), rounded half to even. 24 with 2 poles gives
    // 5e6 / 72 = 69444.4 → 69444, and limit 0 with 1 pole gives 416667. A limit of -12 makes the
    // divisor 0, which yields 0, as zero poles do.
    QTest::newRow("24, 2 poles") << 24 << 2 << 69444;
    QTest::newRow("zero poles") << 24 << 0 << 0;
    QTest::newRow("half rounds to even") << 52 << 2 << 39062; // 5e6 / 128 = 39062.5
    QTest::newRow("limit 0") << 0 << 1 << 416667;
    QTest::newRow("255, 255") << 255 << 255 << 73;
    QTest::newRow("65535, 65535") << 65535 << 65535 << 0;
    QTest::newRow("offset cancels") << -12 << 2 << 0;
}

void TestConversions::rpmFromLimit()
{
    QFETCH(int, limit);
    QFETCH(int, poles);
    QFETCH(int, rpm);
    QCOMPARE(RpmFromLimit(limit, poles), rpm);
}

void TestConversions::rpmFromPeriod_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("poles");
    QTest::addColumn<int>("rpm");
    // The rows fit 5,000,000 / (period × poles): 100 × 2 gives 25000, and 64 × 2 = 128 gives
    // 39062.5, rounded to even as 39062. A zero period or pole count gives 0 instead of dividing
    // by zero.
    QTest::newRow("100, 2") << 100 << 2 << 25000;
    QTest::newRow("255, 2") << 255 << 2 << 9804;
    QTest::newRow("half rounds to even") << 64 << 2 << 39062;
    QTest::newRow("period 0") << 0 << 2 << 0;
    QTest::newRow("poles 0") << 100 << 0 << 0;
    QTest::newRow("1, 1") << 1 << 1 << 5000000;
    QTest::newRow("65535, 65535") << 65535 << 65535 << 0;
}

void TestConversions::rpmFromPeriod()
{
    QFETCH(int, period);
    QFETCH(int, poles);
    QFETCH(int, rpm);
    QCOMPARE(RpmFromPeriod(period, poles), rpm);
}

void TestConversions::switchPointRpm_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("poles");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("rpm");
    // Below 10.0, and for unknown firmware 0, this is the same division as rpmFromPeriod. From
    // 10.0 the divisor doubles, so 100 with 2 poles gives 12500, and 255 × 255 × 2 gives 38.4 →
    // 38.
    QTest::newRow("9.9") << 100 << 2 << 99 << 25000;
    QTest::newRow("10.0 doubles the divisor") << 100 << 2 << 100 << 12500;
    QTest::newRow("unknown firmware") << 100 << 2 << 0 << 25000;
    QTest::newRow("value 0") << 0 << 2 << 100 << 0;
    QTest::newRow("poles 0") << 100 << 0 << 72 << 0;
    QTest::newRow("255, 255, 25.5") << 255 << 255 << 255 << 38;
}

void TestConversions::switchPointRpm()
{
    QFETCH(int, value);
    QFETCH(int, poles);
    QFETCH(int, firmware);
    QFETCH(int, rpm);
    QCOMPARE(SwitchPointRpm(value, poles, firmware), rpm);
}

void TestConversions::overallGearFromFactor_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("miles");
    QTest::addColumn<int>("mainGear");
    QTest::addColumn<int>("internGear");
    QTest::addColumn<int>("pinion");
    QTest::addColumn<int>("tireDiam");
    QTest::addColumn<int>("overallGear");
    // With gearing 50/10/10/20 a factor of 1.0 stores 13263, and in miles 21345, about 1.609 times
    // as much. A factor of 1.1 stores 13263 / 1.1 = 12057.
    QTest::newRow("100 %") << 1.0 << false << 50 << 10 << 10 << 20 << 13263;
    QTest::newRow("100 % in miles") << 1.0 << true << 50 << 10 << 10 << 20 << 21345;
    QTest::newRow("110 %") << 1.1 << false << 50 << 10 << 10 << 20 << 12057;
    // Results above a word, such as those from a tiny or zero factor, pinion or tire, are limited
    // to 65535. A zero main gear or a negative or NaN factor gives 0, and so does a result that
    // rounds below 1.
    QTest::newRow("tiny factor limited") << 0.001 << false << 50 << 10 << 10 << 20 << 65535;
    QTest::newRow("factor 0 limited") << 0.0 << false << 50 << 10 << 10 << 20 << 65535;
    QTest::newRow("pinion 0 limited") << 1.0 << false << 50 << 10 << 0 << 20 << 65535;
    QTest::newRow("tire 0 limited") << 1.0 << false << 50 << 10 << 10 << 0 << 65535;
    QTest::newRow("main gear 0") << 1.0 << false << 0 << 10 << 10 << 20 << 0;
    QTest::newRow("all 0") << 0.0 << true << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("negative factor") << -1.0 << false << 50 << 10 << 10 << 20 << 0;
    QTest::newRow("nan factor") << NaN << false << 50 << 10 << 10 << 20 << 0;
    QTest::newRow("255 gearing") << 1.0 << true << 255 << 255 << 1 << 1 << 65535;
    QTest::newRow("small result") << 1.1 << false << 1 << 1 << 255 << 255 << 0;
    QTest::newRow("65535 gearing") << 0.5 << true << 65535 << 65535 << 65535 << 65535 << 17076;
}

void TestConversions::overallGearFromFactor()
{
    QFETCH(double, factor);
    QFETCH(bool, miles);
    QFETCH(int, mainGear);
    QFETCH(int, internGear);
    QFETCH(int, pinion);
    QFETCH(int, tireDiam);
    QFETCH(int, overallGear);
    const TelemetryGearing g{
        .mainGear = mainGear, .internGear = internGear, .pinion = pinion, .tireDiam = tireDiam};
    // The miles flag is passed on its own; the overallGear and telemetry members of g are not set
    // in these rows.
    QCOMPARE(OverallGearFromFactor(factor, miles, g), overallGear);
}

void TestConversions::correctionFactor_data()
{
    QTest::addColumn<TelemetryGearing>("gearing");
    QTest::addColumn<int>("factor");
    // CorrectionFactor inverts OverallGearFromFactor, so 13263 reads back as 100 and 12057 as 110.
    // Telemetry bit 1 (value 2) selects miles, so 21345 with 0xFD, where that bit is clear, reads
    // as km/h: 13263 / 21345 ≈ 0.62 → 62.
    QTest::newRow("13263") << standardGearing(13263) << 100;
    QTest::newRow("21345 in miles") << standardGearing(21345, 2) << 100;
    QTest::newRow("21345 without mile bit") << standardGearing(21345, 0xFD) << 62;
    QTest::newRow("12057") << standardGearing(12057) << 110;
    // A zero overall gear, pinion or tire gives 0 instead of a division by zero.
    QTest::newRow("OverallGear 0") << standardGearing(0) << 0;
    TelemetryGearing noPinion = standardGearing(13263);
    noPinion.pinion = 0;
    QTest::newRow("pinion 0") << noPinion << 0;
    TelemetryGearing noTire = standardGearing(13263);
    noTire.tireDiam = 0;
    QTest::newRow("tire 0") << noTire << 0;
    const TelemetryGearing huge{.mainGear = 255,
                                .internGear = 255,
                                .pinion = 1,
                                .tireDiam = 1,
                                .overallGear = 1,
                                .telemetry = 255};
    // A tiny overall gear under the largest gearing gives a factor beyond int, which is limited to
    // INT_MAX.
    QTest::newRow("beyond int limited") << huge << INT_MAX;
    const TelemetryGearing words{.mainGear = 65535,
                                 .internGear = 65535,
                                 .pinion = 65535,
                                 .tireDiam = 65535,
                                 .overallGear = 65535,
                                 .telemetry = 65535};
    QTest::newRow("65535 everywhere") << words << 13;
}

void TestConversions::correctionFactor()
{
    QFETCH(TelemetryGearing, gearing);
    QFETCH(int, factor);
    QCOMPARE(CorrectionFactor(gearing), factor);
}

// Moving a gearing bar stores OverallGearFromFactor of the shown factor; every factor of the
// bar's range must come back unchanged, in km/h and in miles.
void TestConversions::correctionFactorSurvivesStoreOfItsOverallGear()
{
    // Telemetry 0 is km/h and 2 sets the mile bit; percent runs over the bar's 50 to 110 range, so
    // every stored word must invert without a rounding loss.
    for (int telemetry : {0, 2}) {
        for (int percent = 50; percent <= 110; ++percent) {
            TelemetryGearing g = standardGearing(0, telemetry);
            g.overallGear = OverallGearFromFactor(percent / 100.0, MilesFlag(telemetry), g);
            QCOMPARE(CorrectionFactor(g), percent);
        }
    }
}

void TestConversions::telemetryGearing_data()
{
    QTest::addColumn<TelemetryGearing>("gearing");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("ratioText");
    QTest::addColumn<QString>("distanceText");
    // The ratio is mainGear / pinion × internGear / 10, here 5.0. Distance per motor turn is π ×
    // tireDiam / ratio = 62.83 / 5 = 12.57. With 255 everywhere it is 25.5 and 255π / 25.5 =
    // 31.42.
    QTest::newRow("standard") << standardGearing() << 5.0 << "5.00"
                              << "12.57";
    TelemetryGearing g = standardGearing();
    g.pinion = 0;
    // A zero pinion or main gear gives ratio 0 and distance 0.00 instead of a division by zero.
    QTest::newRow("pinion 0") << g << 0.0 << "0.00"
                              << "0.00";
    g = standardGearing();
    g.mainGear = 0;
    QTest::newRow("main gear 0") << g << 0.0 << "0.00"
                                 << "0.00";
    g = {.mainGear = 255, .internGear = 255, .pinion = 255, .tireDiam = 255};
    QTest::newRow("255") << g << 25.5 << "25.50"
                         << "31.42";
}

void TestConversions::telemetryGearing()
{
    QFETCH(TelemetryGearing, gearing);
    QFETCH(double, ratio);
    QFETCH(QString, ratioText);
    QFETCH(QString, distanceText);
    QCOMPARE(TelemetryGearRatio(gearing), ratio);
    QCOMPARE(TelemetryGearRatioText(gearing), ratioText);
    QCOMPARE(DistancePerMotorRevText(gearing), distanceText);
}

void TestConversions::mainGearRatio_data()
{
    QTest::addColumn<AddGearing>("gearing");
    QTest::addColumn<double>("ratio");
    // AddGearing is filled as pinion, main gear, extra ratio and diameter: 80 / 20 × 2.5 = 10. A
    // zero pinion or a non-finite ratio gives 0.
    QTest::newRow("80/20 x 2.5") << AddGearing{20, 80, 2.5, 60.0} << 10.0;
    QTest::newRow("pinion 0") << AddGearing{0, 80, 2.5, 60.0} << 0.0;
    QTest::newRow("no-value ratio") << AddGearing{20, 80, NaN, 60.0} << 0.0;
    QTest::newRow("infinite ratio") << AddGearing{20, 80, Inf, 60.0} << 0.0;
}

void TestConversions::mainGearRatio()
{
    QFETCH(AddGearing, gearing);
    QFETCH(double, ratio);
    QCOMPARE(MainGearRatio(gearing), ratio);
}

void TestConversions::fixedTiming_data()
{
    QTest::addColumn<int>("storedByte");
    QTest::addColumn<int>("degrees");
    // Bytes 0 to 60 are degrees as they stand. Bytes 61 to 255 read as byte − 256, so 61 is -195
    // and 250 is -6, and FixedTimingToByte must invert this exactly.
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("30") << 30 << 30;
    QTest::newRow("60 stays") << 60 << 60;
    QTest::newRow("61 is negative") << 61 << -195;
    QTest::newRow("250 is -6") << 250 << -6;
    QTest::newRow("255 is -1") << 255 << -1;
}

void TestConversions::fixedTiming()
{
    QFETCH(int, storedByte);
    QFETCH(int, degrees);
    // Each row is checked in both directions, so the two functions must agree on every listed
    // byte.
    QCOMPARE(FixedTimingFromByte(storedByte), degrees);
    QCOMPARE(FixedTimingToByte(degrees), storedByte);
}

void TestConversions::fixedTimingRoundTrip()
{
    // -195 to 60 covers each of the 256 bytes once, so the loop proves the round trip over the
    // whole byte.
    for (int degrees = -195; degrees <= 60; ++degrees)
        QCOMPARE(FixedTimingFromByte(FixedTimingToByte(degrees)), degrees);
    // Anything outside the byte's meaning still gives a byte.
    for (int position : {-1000, -196, 61, 256, 65535}) {
        const int b = FixedTimingToByte(position);
        QVERIFY2(b >= 0 && b <= 255, qPrintable(QString::number(position)));
    }
    QCOMPARE(FixedTimingFromByte(65535), -1); // only the low byte counts
}

void TestConversions::capacity_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("stored");
    // The position is the value in tens, rounded half to even: 3005 → 300.5 → 300 and 3015 → 301.5
    // → 302. Storing multiplies by ten, but 6554 × 10 would exceed a word and is limited to 65535.
    QTest::newRow("3005 rounds to even") << 3005 << 300 << 3000;
    QTest::newRow("3015 rounds to even") << 3015 << 302 << 3020;
    QTest::newRow("3004") << 3004 << 300 << 3000;
    QTest::newRow("1000") << 1000 << 100 << 1000;
    QTest::newRow("0") << 0 << 0 << 0;
    QTest::newRow("65535") << 65535 << 6554 << 65535;
}

void TestConversions::capacity()
{
    QFETCH(int, value);
    QFETCH(int, position);
    QFETCH(int, stored);
    QCOMPARE(CapacityPosition(value), position);
    QCOMPARE(CapacityFromPosition(position), stored);
}

void TestConversions::rpmTexts()
{
    // Both texts wrap the whole rpm with the unit of each language; SwitchPointText applies the
    // 10.0 rule, so 99 and 100 differ by a factor of two.
    QCOMPARE(RpmLimitText(24, 2), pair("69444 [U/min]", "69444 [RPM]"));
    QCOMPARE(RpmLimitText(24, 0), pair("0 [U/min]", "0 [RPM]"));
    QCOMPARE(SwitchPointText(100, 2, 99), pair("25000 [U/min]", "25000 [RPM]"));
    QCOMPARE(SwitchPointText(100, 2, 100), pair("12500 [U/min]", "12500 [RPM]"));
    QCOMPARE(SwitchPointText(0, 0, 0), pair("0 [U/min]", "0 [RPM]"));
}

void TestConversions::velocityAtLimit_data()
{
    QTest::addColumn<int>("rpm");
    QTest::addColumn<AddGearing>("gearing");
    QTest::addColumn<QString>("text");
    // Speed is rpm / ratio × π × diameter × 60 / 1,000,000, so 69444 / 10 × π × 60 × 60 / 1e6 =
    // 78.54. A zero gear, a non-finite ratio or diameter, or a ratio below 1e-10 shows "---".
    QTest::newRow("ratio 10") << 69444 << AddGearing{20, 80, 2.5, 60.0} << "78.54 [km/h]";
    QTest::newRow("rpm 0") << 0 << AddGearing{20, 80, 2.5, 60.0} << "0.00 [km/h]";
    QTest::newRow("pinion 0") << 69444 << AddGearing{0, 80, 2.5, 60.0} << "---";
    QTest::newRow("main gear 0") << 69444 << AddGearing{20, 0, 2.5, 60.0} << "---";
    QTest::newRow("ratio below 1e-10") << 69444 << AddGearing{1, 1, 1e-11, 60.0} << "---";
    QTest::newRow("no-value ratio") << 69444 << AddGearing{20, 80, NaN, 60.0} << "---";
    QTest::newRow("no-value diameter") << 69444 << AddGearing{20, 80, 2.5, NaN} << "---";
}

void TestConversions::velocityAtLimit()
{
    QFETCH(int, rpm);
    QFETCH(AddGearing, gearing);
    QFETCH(QString, text);
    QCOMPARE(VelocityAtLimitText(rpm, gearing), text);
}

void TestConversions::telemetryMaxSpeed_data()
{
    QTest::addColumn<int>("maxRpm");
    QTest::addColumn<TelemetryGearing>("gearing");
    QTest::addColumn<TextPair>("text");
    QTest::addColumn<TextPair>("shortText");
    // A max value of 100 with 2 poles gives 25000 rpm. At ratio 5 and tire 20 that is 5000 × π ×
    // 20 × 60 / 1e6 = 18.85 km/h, and the mph figure is that speed divided by about 1.609.
    QTest::newRow("measured")
        << 100 << standardGearing(13263)
        << pair("Max. Drehzahl : 25000 [U/min]  =>  Geschwindigkeit : 18.85 [km/h] = 11.71 [mph]",
                "Max. rotation speed : 25000 [RPM]  =>  Velocity : 18.85 [km/h] = 11.71 [mph]")
        << pair("Max. Drehzahl : 25000 [U/min]", "Max. rotation speed : 25000 [RPM]");
    const TextPair none =
        pair("Max. Drehzahl : --- [U/min]  =>  Geschwindigkeit : --- [km/h] = --- [mph]",
             "Max. rotation speed : --- [RPM]  =>  Velocity : --- [km/h] = --- [mph]");
    const TextPair noneShort =
        pair("Max. Drehzahl : --- [U/min]", "Max. rotation speed : --- [RPM]");
    // A max value of 255 counts as no measurement and shows "---" throughout, whatever the
    // gearing.
    QTest::newRow("no measurement") << 255 << standardGearing(13263) << none << noneShort;
    TelemetryGearing noPinion = standardGearing(13263);
    noPinion.pinion = 0;
    QTest::newRow("no measurement, no gearing") << 255 << noPinion << none << noneShort;
    // With a measurement but no pinion the rpm still shows, and only the speeds turn into "---".
    // Zero poles give 0 rpm and 0.00 speeds instead.
    QTest::newRow("pinion 0")
        << 100 << noPinion
        << pair("Max. Drehzahl : 25000 [U/min]  =>  Geschwindigkeit : --- [km/h] = --- [mph]",
                "Max. rotation speed : 25000 [RPM]  =>  Velocity : --- [km/h] = --- [mph]")
        << pair("Max. Drehzahl : 25000 [U/min]", "Max. rotation speed : 25000 [RPM]");
    TelemetryGearing noPoles = standardGearing(13263);
    noPoles.poles = 0;
    QTest::newRow("poles 0")
        << 100 << noPoles
        << pair("Max. Drehzahl : 0 [U/min]  =>  Geschwindigkeit : 0.00 [km/h] = 0.00 [mph]",
                "Max. rotation speed : 0 [RPM]  =>  Velocity : 0.00 [km/h] = 0.00 [mph]")
        << pair("Max. Drehzahl : 0 [U/min]", "Max. rotation speed : 0 [RPM]");
    QTest::newRow("OverallGear 0")
        << 0 << standardGearing(0)
        << pair("Max. Drehzahl : 0 [U/min]  =>  Geschwindigkeit : 0.00 [km/h] = 0.00 [mph]",
                "Max. rotation speed : 0 [RPM]  =>  Velocity : 0.00 [km/h] = 0.00 [mph]")
        << pair("Max. Drehzahl : 0 [U/min]", "Max. rotation speed : 0 [RPM]");
}

void TestConversions::telemetryMaxSpeed()
{
    QFETCH(int, maxRpm);
    QFETCH(TelemetryGearing, gearing);
    QFETCH(TextPair, text);
    QFETCH(TextPair, shortText);
    // The short text takes only the pole count, so gearing cannot change it.
    QCOMPARE(TelemetryMaxSpeedText(maxRpm, gearing), text);
    QCOMPARE(TelemetryMaxSpeedShortText(maxRpm, gearing.poles), shortText);
}

void TestConversions::gearTexts_data()
{
    QTest::addColumn<int>("overallGear");
    QTest::addColumn<int>("telemetry");
    QTest::addColumn<QString>("overallText");
    // The overall gear shows in hundredths. Bit 1 of telemetry adds "(Miles!)", and 0xFD, which
    // clears only that bit, shows none.
    QTest::newRow("km/h") << 13263 << 0 << "132.63";
    QTest::newRow("miles") << 21345 << 2 << "213.45 (Miles!)";
    QTest::newRow("other bits") << 13263 << 0xFD << "132.63";
    QTest::newRow("0") << 0 << 0 << "0.00";
    QTest::newRow("65535") << 65535 << 255 << "655.35 (Miles!)";
}

void TestConversions::gearTexts()
{
    QFETCH(int, overallGear);
    QFETCH(int, telemetry);
    QFETCH(QString, overallText);
    QCOMPARE(OverallCalcText(overallGear, telemetry), overallText);
}

void TestConversions::cutOffTexts_data()
{
    QTest::addColumn<CutOffSettings>("settings");
    QTest::addColumn<TextPair>("cutOff");
    QTest::addColumn<TextPair>("status");
    // 142 reads as 10.0 V both before 10.0 (142 / 14.2) and from 10.0 with 180 (142 × 180 / 2560 =
    // 9.98). 250 in the first field gives 3 V with bit 2 of the second field set, or 4 V when the
    // third field is 50. With that bit clear it gives LiPo mode.
    QTest::newRow("142 before 10.0")
        << CutOffSettings{142, 0, 0, 180, 99} << same("10.0 [V]")
        << pair("Unterspannungsabschaltung : 10.0 [V]", "Undervoltage Protection : 10.0 [V]");
    QTest::newRow("142 from 10.0 with 180")
        << CutOffSettings{142, 0, 0, 180, 100} << same("10.0 [V]")
        << pair("Unterspannungsabschaltung : 10.0 [V]", "Undervoltage Protection : 10.0 [V]");
    QTest::newRow("3 V") << CutOffSettings{250, 4, 0, 180, 100}
                         << pair("3 Volt Unterspannungsabschaltung", "3 V undervoltage protection")
                         << pair("Unterspannungsabschaltung : 3 [V]",
                                 "Undervoltage Protection : 3 [V]");
    QTest::newRow("4 V") << CutOffSettings{250, 4, 50, 180, 100}
                         << pair("4 Volt Unterspannungsabschaltung", "4 V undervoltage protection")
                         << pair("Unterspannungsabschaltung : 4 [V]",
                                 "Undervoltage Protection : 4 [V]");
    QTest::newRow("LiPo") << CutOffSettings{250, 0, 50, 180, 72} << pair("LiPo Modus", "LiPo Mode")
                          << pair("Unterspannungsabschaltung : LiPo Modus",
                                  "Undervoltage Protection : LiPo Mode");
    QTest::newRow("LiPo, other bits")
        << CutOffSettings{250, 0xFB, 0, 180, 100} << pair("LiPo Modus", "LiPo Mode")
        << pair("Unterspannungsabschaltung : LiPo Modus", "Undervoltage Protection : LiPo Mode");
    // 255 is no mode value: 255 × 255 / 2560 = 25.4 V.
    QTest::newRow("255 at 10.0") << CutOffSettings{255, 4, 0, 255, 100} << same("25.4 [V]")
                                 << pair("Unterspannungsabschaltung : 25.4 [V]",
                                         "Undervoltage Protection : 25.4 [V]");
    QTest::newRow("correction 0") << CutOffSettings{142, 0, 0, 0, 100} << same("0.0 [V]")
                                  << pair("Unterspannungsabschaltung : 0.0 [V]",
                                          "Undervoltage Protection : 0.0 [V]");
}

void TestConversions::cutOffTexts()
{
    QFETCH(CutOffSettings, settings);
    QFETCH(TextPair, cutOff);
    QFETCH(TextPair, status);
    QCOMPARE(CutOffText(settings), cutOff);
    QCOMPARE(UndervoltageStatusText(settings), status);
}

void TestConversions::voltsText_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("voltageCorrect");
    QTest::addColumn<QString>("text");
    // Before firmware 10.0 the raw value is divided by 14.2 (142 → 10.00, 255 → 17.96). From 10.0
    // it is raw × correction / 2560: 142 × 180 gives 9.98 and 6500 × 220 gives 558.59, with no
    // limit even at 65535 × 65535.
    QTest::newRow("by 14.2") << 142 << 99 << 180 << "10.00";
    QTest::newRow("by correction") << 142 << 100 << 180 << "9.98";
    QTest::newRow("255 by 14.2") << 255 << 72 << 0 << "17.96";
    QTest::newRow("zero") << 0 << 100 << 180 << "0.00";
    QTest::newRow("MaxVoltage 6500") << 6500 << 100 << 220 << "558.59";
    QTest::newRow("65535, 65535") << 65535 << 100 << 65535 << "1677670.40";
}

void TestConversions::voltsText()
{
    QFETCH(int, raw);
    QFETCH(int, firmware);
    QFETCH(int, voltageCorrect);
    QFETCH(QString, text);
    QCOMPARE(VoltsText(raw, firmware, voltageCorrect), text);
}

void TestConversions::transmitterTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("pulse");
    QTest::addColumn<QString>("width");
    // Pulse is 0.4728125 + value / 16000 ms, so 16435 gives 1.500 and 0 gives 0.473. Width is
    // value / 4000 ms, so 16435 gives 4.10875, shown as 4.1088.
    QTest::newRow("16435") << 16435 << "1.500 [ms]"
                           << "4.1088 [ms]";
    QTest::newRow("50") << 50 << "0.476 [ms]"
                        << "0.0125 [ms]";
    QTest::newRow("24435") << 24435 << "2.000 [ms]"
                           << "6.1088 [ms]";
    // 16443 gives exactly 1.5005 ms, which must round up to 1.501.
    QTest::newRow("half digit") << 16443 << "1.501 [ms]"
                                << "4.1108 [ms]";
    QTest::newRow("0") << 0 << "0.473 [ms]"
                       << "0.0000 [ms]";
    QTest::newRow("255") << 255 << "0.489 [ms]"
                         << "0.0638 [ms]";
    QTest::newRow("65535") << 65535 << "4.569 [ms]"
                           << "16.3838 [ms]";
}

void TestConversions::transmitterTexts()
{
    QFETCH(int, value);
    QFETCH(QString, pulse);
    QFETCH(QString, width);
    QCOMPARE(PulseText(value), pulse);
    QCOMPARE(WidthText(value), width);
}

// A stretch in ms, or none: {} when nothing is drawn for it.
using MsSpan = QList<double>;

void TestConversions::throttleChannelGeometry_data()
{
    // Each row gives the four points as raw pulse values, the axis ends in ms, the brake, band and
    // throttle stretches in ms, the ticks, and whether the points run brake, neutral, throttle.
    QTest::addColumn<ThrottleChannelPoints>("points");
    QTest::addColumn<double>("axisFrom");
    QTest::addColumn<double>("axisTo");
    QTest::addColumn<MsSpan>("brake");
    QTest::addColumn<MsSpan>("band");
    QTest::addColumn<MsSpan>("throttle");
    QTest::addColumn<QList<double>>("ticks");
    QTest::addColumn<bool>("inOrder");
    // Pulse values: 8435 is 1.0 ms, 16435 1.5 ms, 24435 2.0 ms; width 200 is 0.05 ms.
    QTest::newRow("usual transmitter")
        << ThrottleChannelPoints{8435, 16435, 200, 24435} << 0.8 << 2.2 << MsSpan{1.0, 1.475}
        << MsSpan{1.475, 1.525} << MsSpan{1.525, 2.0} << QList<double>{1.0, 1.5, 2.0} << true;
    // The band is centred on neutral and as wide as the width value: 200 is 0.05 ms, so 1.475 to
    // 1.525, and 50 gives 0.0125 ms.
    QTest::newRow("narrowest band, points 1600 apart")
        << ThrottleChannelPoints{14835, 16435, 50, 18035} << 0.8 << 2.2 << MsSpan{1.4, 1.49375}
        << MsSpan{1.49375, 1.50625} << MsSpan{1.50625, 1.6} << QList<double>{1.0, 1.5, 2.0} << true;
    // A full-throttle point past 2.2 ms (33000 is 2.5353125 ms) moves the axis end to 2.6 and adds
    // a 2.5 tick. A full-brake point below 0.8 ms moves the start to 0.4 and adds 0.5.
    QTest::newRow("full throttle at its maximum widens the axis")
        << ThrottleChannelPoints{8435, 16435, 200, 33000} << 0.8 << 2.6 << MsSpan{1.0, 1.475}
        << MsSpan{1.475, 1.525} << MsSpan{1.525, 2.5353125} << QList<double>{1.0, 1.5, 2.0, 2.5}
        << true;
    QTest::newRow("full brake at its minimum widens the axis")
        << ThrottleChannelPoints{50, 16435, 250, 24435} << 0.4 << 2.2 << MsSpan{0.4759375, 1.46875}
        << MsSpan{1.46875, 1.53125} << MsSpan{1.53125, 2.0} << QList<double>{0.5, 1.0, 1.5, 2.0}
        << true;
    QTest::newRow("no band: the ranges meet at neutral")
        << ThrottleChannelPoints{8435, 16435, 0, 24435} << 0.8 << 2.2 << MsSpan{1.0, 1.5}
        << MsSpan{} << MsSpan{1.5, 2.0} << QList<double>{1.0, 1.5, 2.0} << true;
    // A stretch whose ends would be reversed is empty, and inOrder turns false.
    QTest::newRow("brake point beyond neutral: no brake range")
        << ThrottleChannelPoints{20000, 16435, 200, 24435} << 0.8 << 2.2 << MsSpan{}
        << MsSpan{1.475, 1.525} << MsSpan{1.525, 2.0} << QList<double>{1.0, 1.5, 2.0} << false;
    QTest::newRow("band reaches over full throttle")
        << ThrottleChannelPoints{8435, 16435, 200, 16600} << 0.8 << 2.2 << MsSpan{1.0, 1.475}
        << MsSpan{1.475, 1.525} << MsSpan{} << QList<double>{1.0, 1.5, 2.0} << false;
    // The all-zero default gives no stretches; every point lies at 0.473 ms, below 0.8, so the
    // axis starts at 0.4.
    QTest::newRow("no data: every point 0")
        << ThrottleChannelPoints{} << 0.4 << 2.2 << MsSpan{} << MsSpan{} << MsSpan{}
        << QList<double>{0.5, 1.0, 1.5, 2.0} << false;
}

void TestConversions::throttleChannelGeometry()
{
    QFETCH(ThrottleChannelPoints, points);
    QFETCH(double, axisFrom);
    QFETCH(double, axisTo);
    QFETCH(MsSpan, brake);
    QFETCH(MsSpan, band);
    QFETCH(MsSpan, throttle);
    QFETCH(QList<double>, ticks);
    QFETCH(bool, inOrder);
    const ThrottleChannelGeometry g = ::throttleChannelGeometry(points);
    // Doubles are compared within 1e-9 because the fractions come from divisions.
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    QVERIFY2(near(g.axisFromMs, axisFrom), qPrintable(QString::number(g.axisFromMs)));
    QVERIFY2(near(g.axisToMs, axisTo), qPrintable(QString::number(g.axisToMs)));
    // The geometry gives points and spans as fractions of the axis, 0 at axisFrom and 1 at axisTo,
    // so the expected ms values are converted the same way.
    const auto fraction = [&](double ms) { return (ms - axisFrom) / (axisTo - axisFrom); };
    QVERIFY(near(g.fullBrake, fraction(PulseMs(points.fullBrakePoint))));
    QVERIFY(near(g.neutral, fraction(PulseMs(points.neutralPoint))));
    QVERIFY(near(g.fullThrottle, fraction(PulseMs(points.fullThrottle))));
    // An empty expected span needs an empty span; otherwise both ends must match.
    const auto check = [&](const char *name, const ChannelSpan &span, const MsSpan &expected) {
        if (expected.isEmpty()) {
            QVERIFY2(span.isEmpty(), name);
            return;
        }
        QVERIFY2(!span.isEmpty(), name);
        QVERIFY2(near(span.from, fraction(expected[0])), name);
        QVERIFY2(near(span.to, fraction(expected[1])), name);
    };
    check("brake", g.brake, brake);
    check("band", g.band, band);
    check("throttle", g.throttle, throttle);
    QCOMPARE(g.ticksMs.size(), ticks.size());
    for (int i = 0; i < ticks.size(); ++i) {
        QVERIFY(near(g.ticksMs[i], ticks[i]));
        QVERIFY(near(g.ticks[i], fraction(ticks[i])));
    }
    QCOMPARE(g.inOrder, inOrder);
}

void TestConversions::throttleChannelDescription()
{
    const ThrottleChannelGeometry usual =
        ::throttleChannelGeometry(ThrottleChannelPoints{8435, 16435, 200, 24435});
    // Times show three decimals and the width four. The brake range is band start minus full
    // brake, 1.475 − 1.000 = 0.475, and the throttle range is full throttle minus band end.
    QCOMPARE(::throttleChannelDescription(usual),
             pair("Vollbremspunkt 1.000 ms, Neutralpunkt 1.500 ms (Breite 0.0500 ms: 1.475 ms "
                  "bis 1.525 ms), Vollgaspunkt 2.000 ms; Bremsweg 0.475 ms, Gasweg 0.475 ms",
                  "Full brake point 1.000 ms, neutral point 1.500 ms (width 0.0500 ms: 1.475 ms "
                  "to 1.525 ms), full throttle 2.000 ms; brake range 0.475 ms, throttle range "
                  "0.475 ms"));
    const ThrottleChannelGeometry reversed =
        ::throttleChannelGeometry(ThrottleChannelPoints{20000, 16435, 200, 24435});
    // For points out of order the brake range shows 0.000, and a note on the point order is
    // appended.
    QVERIFY(::throttleChannelDescription(reversed).english.endsWith(
        "brake range 0.000 ms, throttle range 0.475 ms; the points are not in the order brake, "
        "neutral, throttle"));
}

void TestConversions::softTimeText_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<QString>("text");
    // The rows fit numerator / value seconds, so 2 / 40 = 0.05 s shows as 50 ms. From 0.1 s up the
    // text is in seconds with two decimals; below that it is whole ms rounded half up (12.5 → 13).
    // Value 0 gives an empty text.
    QTest::newRow("Softbrake 0") << 0 << 2 << "";
    QTest::newRow("Softgas 0") << 0 << 4 << "";
    QTest::newRow("Softbrake 40") << 40 << 2 << "50 ms";
    QTest::newRow("Softgas 10") << 10 << 4 << "0.40 s";
    QTest::newRow("0.1 is not below 0.1") << 20 << 2 << "0.10 s";
    QTest::newRow("Softgas 40 is 0.1") << 40 << 4 << "0.10 s";
    QTest::newRow("just below") << 21 << 2 << "95 ms";
    QTest::newRow("half ms rounds up") << 160 << 2 << "13 ms";
    QTest::newRow("Softgas half ms") << 64 << 4 << "63 ms";
    QTest::newRow("Softbrake 1") << 1 << 2 << "2.00 s";
    QTest::newRow("Softgas 255") << 255 << 4 << "16 ms";
    // 2 / 65535 s is about 0.03 ms, which rounds to 0 ms.
    QTest::newRow("65535") << 65535 << 2 << "0 ms";
}

void TestConversions::softTimeText()
{
    QFETCH(int, value);
    QFETCH(int, numerator);
    QFETCH(QString, text);
    QCOMPARE(SoftTimeText(value, numerator), text);
}

void TestConversions::scaledTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("capacity");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("internGear");
    // All three texts show the value in tenths, and only FirmwareText treats 0 as unknown and
    // shows "---".
    QTest::newRow("0") << 0 << "0.0"
                       << "---"
                       << "0.0";
    QTest::newRow("72") << 72 << "7.2"
                        << "7.2"
                        << "7.2";
    QTest::newRow("100") << 100 << "10.0"
                         << "10.0"
                         << "10.0";
    QTest::newRow("255") << 255 << "25.5"
                         << "25.5"
                         << "25.5";
    QTest::newRow("65535") << 65535 << "6553.5"
                           << "6553.5"
                           << "6553.5";
}

void TestConversions::scaledTexts()
{
    QFETCH(int, value);
    QFETCH(QString, capacity);
    QFETCH(QString, firmware);
    QFETCH(QString, internGear);
    QCOMPARE(DisCapacityText(value), capacity);
    QCOMPARE(FirmwareText(value), firmware);
    QCOMPARE(InternGearText(value), internGear);
}

void TestConversions::notes()
{
    // Only a current limit of 0 gets a note; every other value gives an empty pair.
    QCOMPARE(CurrentLimitNote(0), pair("Strombegr. deaktiviert!", "Current limit deactivated!"));
    QCOMPARE(CurrentLimitNote(1), TextPair());
    QCOMPARE(CurrentLimitNote(255), TextPair());
    QCOMPARE(MaxCurrentText(0), pair("Max. Strom [A] : 0", "Max. Current [A] : 0"));
    QCOMPARE(MaxCurrentText(65535), pair("Max. Strom [A] : 65535", "Max. Current [A] : 65535"));

    const TextPair t = pair("Regler", "Speed Controller");
    // select picks German for "D" in either case, and English for any other code.
    QCOMPARE(t.select(QStringLiteral("D")), QStringLiteral("Regler"));
    QCOMPARE(t.select(QStringLiteral("d")), QStringLiteral("Regler"));
    QCOMPARE(t.select(QStringLiteral("E")), QStringLiteral("Speed Controller"));
    QCOMPARE(t.select(QStringLiteral("F")), QStringLiteral("Speed Controller"));
}

void TestConversions::dataSourceName_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<TextPair>("name");
    QTest::newRow("none") << 0 << pair("undefiniert", "undefined");
    // Code 1 returns the given file name unchanged in both languages, with its spaces, umlaut and
    // #. Codes outside 0 to 3 give an empty pair.
    QTest::newRow("file") << 1 << same("/home/Jörg/Set ups #1/Lauf 3.qd2");
    QTest::newRow("controller") << 2 << pair("Regler", "Speed Controller");
    QTest::newRow("log") << 3 << pair("Datenbank", "Database");
    QTest::newRow("4") << 4 << TextPair();
    QTest::newRow("255") << 255 << TextPair();
    QTest::newRow("negative") << -1 << TextPair();
}

void TestConversions::dataSourceName()
{
    QFETCH(int, code);
    QFETCH(TextPair, name);
    QCOMPARE(DataSourceName(code, QStringLiteral("/home/Jörg/Set ups #1/Lauf 3.qd2")), name);
}

void TestConversions::listShapes_data()
{
    QTest::addColumn<ValueList>("list");
    QTest::addColumn<QList<int>>("values");
    QList<int> upTo32;
    for (int v = 0; v <= 32; ++v)
        upTo32.append(v);
    // Below 10.0, and for unknown firmware 0, the power curve list has values 0 to 2; from 10.0 it
    // has 0 to 32.
    QTest::newRow("power curve 9.9") << PowerCurveList(99) << QList<int>{0, 1, 2};
    QTest::newRow("power curve unknown") << PowerCurveList(0) << QList<int>{0, 1, 2};
    QTest::newRow("power curve 10.0") << PowerCurveList(100) << upTo32;
    QTest::newRow("power curve 25.5") << PowerCurveList(255) << upTo32;
    QTest::newRow("frequency 9.9") << FrequencyList(99) << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The 10.0 frequency list keeps this entry order, not ascending values, so an index and its
    // value differ.
    QTest::newRow("frequency 10.0")
        << FrequencyList(100) << QList<int>{2, 3, 0, 1, 8, 9, 4, 5, 18, 19, 16, 17, 24, 25, 20, 21};
    QTest::newRow("switch") << SwitchModeList() << QList<int>{0, 1, 2, 4, 5, 6};
    QTest::newRow("timing 8.9") << TimingWithSensorsList(89) << QList<int>{0, 2};
    // From 9.0 the sensor timing list gains value 1 ("max") after 2.
    QTest::newRow("timing 9.0") << TimingWithSensorsList(90) << QList<int>{0, 2, 1};
    QTest::newRow("mode 9.9") << ControllerModeList(99)
                              << QList<int>{0, 1, 2, 4, 8, 16, 32, 64, 128};
    // From 10.0 the mode list appends value 9 ("Mode 10") after the powers of two.
    QTest::newRow("mode 10.0") << ControllerModeList(100)
                               << QList<int>{0, 1, 2, 4, 8, 16, 32, 64, 128, 9};
}

void TestConversions::listShapes()
{
    QFETCH(ValueList, list);
    QFETCH(QList<int>, values);
    QCOMPARE(valuesOf(list), values);
}

void TestConversions::listTexts_data()
{
    QTest::addColumn<ValueList>("list");
    QTest::addColumn<int>("value");
    QTest::addColumn<TextPair>("text");
    QTest::newRow("power curve 9.9, 1") << PowerCurveList(99) << 1
                                        << pair("1) softes Zusatztiming für Sport/Stock Motore",
                                                "1) soft additional timing for Sport/Stock motors");
    QTest::newRow("power curve 10.0, 0") << PowerCurveList(100) << 0
                                         << pair(" 0) kein Zusatztiming durch eine Powerkurve",
                                                 " 0) no additional timing with power curves.");
    QTest::newRow("power curve 10.0, 9")
        << PowerCurveList(100) << 9
        << pair(" 9) mittleres Zusatztiming 2 für 9.5T - 13.5T Motoren",
                " 9) middle additional timing 2 for 9.5T - 13.5T motors");
    QTest::newRow("power curve 10.0, 13")
        << PowerCurveList(100) << 13
        << pair("13) härtestes Zusatztiming 3 für 9.5T - 13.5T Motoren",
                "13) hardest additional timing 3 for 9.5T - 13.5T motors");
    QTest::newRow("power curve 10.0, 16")
        << PowerCurveList(100) << 16
        << pair("16) hartes Zusatztiming für 1/12 9.5T - 13.5T Motoren mit 1 LiPo Zelle",
                "16) hard additional timing for 1/12 9.5T - 13.5T motors with 1 LiPo cell");
    QTest::newRow("power curve 10.0, 17")
        << PowerCurveList(100) << 17 << pair("17) unbenutzt", "17) Not used");
    QTest::newRow("power curve 10.0, 20")
        << PowerCurveList(100) << 20 << pair("20) unbenutzt", "20) Not used");
    QTest::newRow("frequency 9.9, 6")
        << FrequencyList(99) << 6 << pair("nicht verwenden", "do not use");
    QTest::newRow("frequency 9.9, 9")
        << FrequencyList(99) << 9
        << pair("4 kHz mit regelbarer Strombegrenzung", "4 kc with adjustable current drain limit");
    QTest::newRow("frequency 10.0, 2")
        << FrequencyList(100) << 2 << pair("32 kHz mit regelbarer PWM", "32 kc");
    QTest::newRow("frequency 10.0, 8")
        << FrequencyList(100) << 8 << pair(" 8 kHz mit regelbarer PWM", " 8 kc");
    QTest::newRow("frequency 10.0, 24")
        << FrequencyList(100) << 24 << pair("0,5  kHz mit regelbarer PWM", "0.5 kc");
    QTest::newRow("frequency 10.0, 21") << FrequencyList(100) << 21
                                        << pair("0,25 kHz mit regelbarer Strombegrenzung",
                                                "0.25 kc with adjustable current drain limit");
    QTest::newRow("switch 0") << SwitchModeList() << 0 << pair("Regler immer an", "Alway On");
    QTest::newRow("switch 6")
        << SwitchModeList() << 6
        << pair("Einstecken des Fahrakkus AN / Nach 16s Vollbremse oder kurzem Tastendruck AUS",
                "Battery Plug On / Keypress or 16s Full Brake Off");
    QTest::newRow("timing 9.0, max") << TimingWithSensorsList(90) << 1 << same("max");
    QTest::newRow("timing 9.0, 30") << TimingWithSensorsList(90) << 2 << same("+ 30°");
    QTest::newRow("timing 8.9, 30") << TimingWithSensorsList(89) << 2 << same("30°");
    QTest::newRow("mode 5") << ControllerModeList(100) << 8 << same("Mode 5");
    QTest::newRow("mode 10") << ControllerModeList(100) << 9 << same("Mode 10");
}

void TestConversions::listTexts()
{
    QFETCH(ValueList, list);
    QFETCH(int, value);
    QFETCH(TextPair, text);
    // Texts are found by value through indexOfValue, not by position, because list order and
    // values differ.
    const int index = indexOfValue(list, value);
    QVERIFY(index >= 0);
    QCOMPARE(list.at(index).text, text);
}

void TestConversions::listsAreWellFormed_data()
{
    QTest::addColumn<ValueList>("list");
    QTest::addColumn<QList<int>>("missing");
    // Every list builder is swept from unknown firmware 0 up to 25.5 across the thresholds where
    // the shapes change. Each missing value lies outside the list at every firmware, including the
    // values just past the largest one.
    for (int firmware : {0, 72, 89, 90, 99, 100, 255}) {
        QTest::addRow("power curve %d", firmware)
            << PowerCurveList(firmware) << QList<int>{-1, 33, 255};
        QTest::addRow("frequency %d", firmware)
            << FrequencyList(firmware) << QList<int>{10, 26, 255};
        QTest::addRow("timing %d", firmware)
            << TimingWithSensorsList(firmware) << QList<int>{3, 255};
        QTest::addRow("mode %d", firmware)
            << ControllerModeList(firmware) << QList<int>{3, 10, 255};
    }
    QTest::newRow("switch") << SwitchModeList() << QList<int>{3, 7, 255};
}

// Every value appears once and has both texts; values without entry are not found.
void TestConversions::listsAreWellFormed()
{
    QFETCH(ValueList, list);
    QFETCH(QList<int>, missing);
    QSet<int> seen;
    for (const ValueListEntry &e : list) {
        QVERIFY2(!seen.contains(e.value), qPrintable(QString::number(e.value)));
        seen.insert(e.value);
        QVERIFY(!e.text.german.isEmpty());
        QVERIFY(!e.text.english.isEmpty());
        // indexOfValue must land on the entry itself, checked against QList::indexOf, so no
        // earlier entry shadows it.
        QCOMPARE(indexOfValue(list, e.value), int(list.indexOf(e)));
    }
    for (int value : missing)
        QCOMPARE(indexOfValue(list, value), -1);
}

// Values from files and controllers can be anything: sweep the byte and word ranges through
// every text and check that none shows a non-number.
void TestConversions::noTextShowsNanOrInfinity()
{
    // Matching "nan" and "inf" anywhere, case-insensitively, also catches ordinary words with
    // these letters, so no text under test may contain them.
    auto clean = [](const QString &text) {
        return !text.contains(QLatin1String("nan"), Qt::CaseInsensitive) &&
               !text.contains(QLatin1String("inf"), Qt::CaseInsensitive);
    };
    auto cleanPair = [&](const TextPair &p) { return clean(p.german) && clean(p.english); };
    // The samples sit on byte and word edges and on thresholds used above: 60/61 for timing,
    // 99/100 for firmware 10.0, 255/256 and 65535.
    const QList<int> samples = {0, 1, 2, 4, 10, 60, 61, 99, 100, 250, 254, 255, 256, 65535};
    for (int a : samples) {
        for (int b : samples) {
            // The structs are filled by position with the two samples alternating, so every member
            // sees each edge value somewhere in the sweep.
            const TelemetryGearing g{a, b, a, b, a, b, a};
            const CutOffSettings c{a, b, a, b, a};
            QVERIFY(cleanPair(RpmLimitText(a, b)));
            QVERIFY(cleanPair(SwitchPointText(a, b, a)));
            QVERIFY(clean(VelocityAtLimitText(a, AddGearing{a, b, double(a) / 3, double(b)})));
            QVERIFY(cleanPair(TelemetryMaxSpeedText(a, g)));
            QVERIFY(cleanPair(TelemetryMaxSpeedShortText(a, b)));
            QVERIFY(clean(OverallCalcText(a, b)));
            QVERIFY(clean(TelemetryGearRatioText(g)));
            QVERIFY(clean(DistancePerMotorRevText(g)));
            QVERIFY(clean(VoltsText(a, b, a)));
            QVERIFY(cleanPair(CutOffText(c)));
            QVERIFY(cleanPair(UndervoltageStatusText(c)));
            QVERIFY(clean(SoftTimeText(a, b)));
            // b & 2 is the mile bit; for any input the overall gear must stay within a word and
            // the correction factor must not be negative.
            const int gear = OverallGearFromFactor(a / 100.0, b & 2, g);
            QVERIFY(gear >= 0 && gear <= 65535);
            QVERIFY(CorrectionFactor(g) >= 0);
        }
        // These texts take one value each, so they are checked once per sample, outside the inner
        // loop.
        QVERIFY(clean(PulseText(a)));
        QVERIFY(clean(WidthText(a)));
        QVERIFY(clean(DisCapacityText(a)));
        QVERIFY(clean(FirmwareText(a)));
    }
}

// Runs both test classes of the conversions; any failure makes the run fail.
int main(int argc, char *argv[])
{
    // This file has its own main instead of QTEST_GUILESS_MAIN, so it creates the QCoreApplication
    // both test objects run under.
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TestConversions test;
        // Statuses are ORed, so the exit code is nonzero when either class fails, and the second
        // class still runs after a failure in the first.
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestQuorixConversions test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_conversions.moc"
