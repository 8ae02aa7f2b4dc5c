/*
 * Turns converted values into the texts the pages show, most of them as a German and English pair
 * and some as a single string with a unit. Each function calls a conversion, formats the result
 * with formatFixed or QString::number, and appends a bracketed unit. Values that cannot be
 * computed, such as those needing a zero gear ratio or an unmeasured MaxRPM, show the "---"
 * placeholder instead of a number.
 */
#include "editor/displaytexts.h"

#include "editor/numbertext.h"

#include <cmath>
#include <numbers>

namespace {
// Placeholder shown wherever no number can be computed.
const QString NoValue = QStringLiteral("---");

TextPair withRpmUnit(const QString &number)
{
    // The German unit comes first and the English unit second.
    return {number + QStringLiteral(" [U/min]"), number + QStringLiteral(" [RPM]")};
}

bool isZeroRatio(double ratio)
{
    // A tolerance is used instead of == 0, so a ratio that is zero up to rounding also shows the
    // placeholder.
    return std::abs(ratio) < 1e-10;
}

// The mode at 250, or an empty pair when the value is a voltage.
TextPair specialCutOffMode(const CutOffSettings &s, bool shortVoltage)
{
    // With bit 2 of reserved clear, LiPo mode is shown whatever maxReverse holds; with the bit
    // set, a nonzero maxReverse gives 4 V and zero gives 3 V.
    if ((s.reserved & 4) == 0)
        return {QStringLiteral("LiPo Modus"), QStringLiteral("LiPo Mode")};
    if (s.maxReverse != 0) {
        if (shortVoltage)
            return TextPair::both(QStringLiteral("4 [V]"));
        return {QStringLiteral("4 Volt Unterspannungsabschaltung"),
                QStringLiteral("4 V undervoltage protection")};
    }
    if (shortVoltage)
        return TextPair::both(QStringLiteral("3 [V]"));
    return {QStringLiteral("3 Volt Unterspannungsabschaltung"),
            QStringLiteral("3 V undervoltage protection")};
}

QString cutOffVoltage(const CutOffSettings &s)
{
    // One decimal here, whereas VoltsText shows two.
    return formatFixed(VoltsFromRaw(s.voltageCutOff, s.firmwareX10, s.voltageCorrect), 1) +
           QStringLiteral(" [V]");
}
} // namespace

TextPair RpmLimitText(int rpmLimit, int polzahl)
{
    return withRpmUnit(QString::number(RpmFromLimit(rpmLimit, polzahl)));
}

QString VelocityAtLimitText(int rpm, const AddGearing &gearing)
{
    const double ratio = MainGearRatio(gearing);
    // The diameter is checked here because SpeedFromRpm would turn a non-finite result into 0 km/h
    // rather than the placeholder.
    if (isZeroRatio(ratio) || !std::isfinite(gearing.tireDiameter))
        return NoValue;
    return formatFixed(SpeedFromRpm(rpm, ratio, gearing.tireDiameter), 2) +
           QStringLiteral(" [km/h]");
}

TextPair SwitchPointText(int switchPoint, int polzahl, int firmwareX10)
{
    return withRpmUnit(QString::number(SwitchPointRpm(switchPoint, polzahl, firmwareX10)));
}

TextPair TelemetryMaxSpeedText(int maxRpm, const TelemetryGearing &gearing)
{
    QString rpm = NoValue;
    QString kmh = NoValue;
    QString mph = NoValue;
    // No measurement leaves all three figures as "---"; a zero gear ratio still shows the RPM but
    // not the speeds.
    if (maxRpm != NoMeasurement) {
        const int n = RpmFromPeriod(maxRpm, gearing.poles);
        rpm = QString::number(n);
        const double g = TelemetryGearRatio(gearing);
        if (!isZeroRatio(g)) {
            const double c = CorrectionFactor(gearing);
            // Speed in km/h is computed from the RPM, the gearing and the correction factor in
            // percent; the mph figure is the same speed divided by KmPerMile.
            const double speed = double(gearing.tireDiam) * std::numbers::pi * 60.0 * (c / 100.0) /
                                 (g * 1000000.0) * double(n);
            kmh = formatFixed(speed, 2);
            mph = formatFixed(speed / KmPerMile, 2);
        }
    }
    const QString speeds =
        kmh + QStringLiteral(" [km/h]") + QStringLiteral(" = ") + mph + QStringLiteral(" [mph]");
    return {QStringLiteral("Max. Drehzahl : ") + rpm +
                QStringLiteral(" [U/min]  =>  Geschwindigkeit : ") + speeds,
            QStringLiteral("Max. rotation speed : ") + rpm +
                QStringLiteral(" [RPM]  =>  Velocity : ") + speeds};
}

TextPair TelemetryMaxSpeedShortText(int maxRpm, int poles)
{
    const QString rpm =
        maxRpm == NoMeasurement ? NoValue : QString::number(RpmFromPeriod(maxRpm, poles));
    return {QStringLiteral("Max. Drehzahl : ") + rpm + QStringLiteral(" [U/min]"),
            QStringLiteral("Max. rotation speed : ") + rpm + QStringLiteral(" [RPM]")};
}

TextPair MaxCurrentText(int maxCurrent)
{
    const QString value = QString::number(maxCurrent);
    return {QStringLiteral("Max. Strom [A] : ") + value,
            QStringLiteral("Max. Current [A] : ") + value};
}

QString OverallCalcText(int overallGear, int telemetry)
{
    // Example: 1234 gives "12.34", followed by " (Miles!)" when bit 1 of Telemetry is set.
    QString text = formatFixed(double(overallGear) / 100.0, 2);
    if (MilesFlag(telemetry))
        text += QStringLiteral(" (Miles!)");
    return text;
}

QString TelemetryGearRatioText(const TelemetryGearing &gearing)
{
    return formatFixed(TelemetryGearRatio(gearing), 2);
}

QString DistancePerMotorRevText(const TelemetryGearing &gearing)
{
    return formatFixed(DistancePerMotorRev(gearing), 2);
}

QString InternGearText(int internGear)
{
    return formatFixed(double(internGear) / 10.0, 1);
}

QString VoltsText(int raw, int firmwareX10, int voltageCorrect)
{
    return formatFixed(VoltsFromRaw(raw, firmwareX10, voltageCorrect), 2);
}

TextPair CutOffText(const CutOffSettings &settings)
{
    // Only the special value switches to a mode text; every other raw value is shown as volts.
    if (settings.voltageCutOff != CutOffSpecialMode)
        return TextPair::both(cutOffVoltage(settings));
    return specialCutOffMode(settings, false);
}

TextPair UndervoltageStatusText(const CutOffSettings &settings)
{
    // Same choice as CutOffText, but with the short voltage form and a caption in front.
    const TextPair value = settings.voltageCutOff == CutOffSpecialMode
                               ? specialCutOffMode(settings, true)
                               : TextPair::both(cutOffVoltage(settings));
    return {QStringLiteral("Unterspannungsabschaltung : ") + value.german,
            QStringLiteral("Undervoltage Protection : ") + value.english};
}

QString PulseText(int value)
{
    return formatFixed(PulseMs(value), 3) + QStringLiteral(" [ms]");
}

QString WidthText(int value)
{
    return formatFixed(WidthMs(value), 4) + QStringLiteral(" [ms]");
}

QString SoftTimeText(int value, int numerator)
{
    // A zero value gives an empty text rather than a division by zero.
    if (value == 0)
        return QString();
    // Example: numerator 50 and value 1000 give 0.05 s, which is below 0.1 and is shown as "50
    // ms"; 500 and 1000 give 0.5 s, shown with two decimals.
    const double seconds = double(numerator) / double(value);
    if (seconds < 0.1) // numerator x 1000 / value keeps exact halves exact (2000 / 160 = 12.5)
        return formatFixed(double(numerator) * 1000.0 / double(value), 0) + QStringLiteral(" ms");
    return formatFixed(seconds, 2) + QStringLiteral(" s");
}

QString DisCapacityText(int disCapacity)
{
    return formatFixed(double(disCapacity) / 10.0, 1);
}

QString FirmwareText(int firmwareX10)
{
    // Zero or a negative value means no firmware is known; 61 shows as "6.1".
    if (firmwareX10 <= 0)
        return NoValue;
    return formatFixed(double(firmwareX10) / 10.0, 1);
}

TextPair CurrentLimitNote(int ampLimit)
{
    // The pair is empty unless the limit is 0, so the note appears only when the current limit is
    // switched off.
    if (ampLimit != 0)
        return {};
    return {QStringLiteral("Strombegr. deaktiviert!"),
            QStringLiteral("Current limit deactivated!")};
}

TextPair DataSourceName(int code, const QString &fileName)
{
    // Codes outside 0..3 give an empty pair; code 1 shows the file name unchanged in both
    // languages.
    switch (code) {
    case 0:
        return {QStringLiteral("undefiniert"), QStringLiteral("undefined")};
    case 1:
        return TextPair::both(fileName);
    case 2:
        return {QStringLiteral("Regler"), QStringLiteral("Speed Controller")};
    case 3:
        return {QStringLiteral("Datenbank"), QStringLiteral("Database")};
    default:
        return {};
    }
}
