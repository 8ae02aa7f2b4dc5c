/*
 * Gathers values from the controller data object and hands them to the conversion and display-text
 * overloads of the same name that take plain values. Current values come from the parameter
 * table's current entries, reference values from its reference entries, and the rest from the
 * fixed fields, the additional data and the firmware number. Most functions read the current data.
 * Those named with reference read the compared copy, which goes through the same converter so both
 * sides are worked out alike. Every function only reads the object.
 */
#include "editor/quorixconversions.h"

#include "model/tobject_quorix.h"

namespace {
// Table ids of the entries read here.
enum TableId : int
{
    IdSoftbrake = 20,
    IdVoltageCutOff = 26,
    IdFixTiming = 32,
    IdSwitchPointRPM = 36,
    IdMaxRPM = 38,
    IdMaxCurrent = 40,
    IdActVoltage = 48,
    IdDisCapacity = 53,
    IdMaxCapacity = 59,
    IdVoltageCorrect = 60,
    IdMaxVoltage = 61,
    IdTelemetry = 62,
    IdPoles = 63,
    IdPinion = 64,
    IdMainGear = 65,
    IdTireDiam = 66,
    IdInternGear = 67,
    IdOverallGear = 68,
};

// Reads the current table entry, while reference reads the reference entry. Both have the same
// signature so gearingBy can take either one.
int value(const TObject_Quorix &q, int id)
{
    return q.ParamTable.GetValue(id);
}

int reference(const TObject_Quorix &q, int id)
{
    return q.ParamTable.GetReferenceValue(id);
}

// Takes the reader as a function pointer so the same seven entries are gathered from the current
// or the reference table. The designated initializers must keep TelemetryGearing's declaration
// order, which C++ requires.
TelemetryGearing gearingBy(const TObject_Quorix &q, int (*read)(const TObject_Quorix &, int))
{
    return {.mainGear = read(q, IdMainGear),
            .internGear = read(q, IdInternGear),
            .pinion = read(q, IdPinion),
            .tireDiam = read(q, IdTireDiam),
            .overallGear = read(q, IdOverallGear),
            .telemetry = read(q, IdTelemetry),
            .poles = read(q, IdPoles)};
}
} // namespace

// Gearing that a settings file brings in its additional data, apart from the telemetry entries of
// the table.
AddGearing addGearingOf(const tAdd &add)
{
    return {.pinion = add.Pinion,
            .mainGear = add.MainGear,
            .internalGearRatio = add.InternalGearRatio,
            .tireDiameter = add.TireDiameter};
}

TelemetryGearing telemetryGearingOf(const TObject_Quorix &q)
{
    return gearingBy(q, value);
}

TelemetryGearing referenceTelemetryGearingOf(const TObject_Quorix &q)
{
    return gearingBy(q, reference);
}

// Mixes table entries (VoltageCutOff, VoltageCorrect) with fixed fields and the firmware number.
// Both the cut-off text and the undervoltage status are judged from this one set.
CutOffSettings cutOffSettingsOf(const TObject_Quorix &q)
{
    return {.voltageCutOff = value(q, IdVoltageCutOff),
            .reserved = q.Fixed.Reserved,
            .maxReverse = q.Fixed.MaxReverse,
            .voltageCorrect = value(q, IdVoltageCorrect),
            .firmwareX10 = q.FirmwareX10};
}

int CorrectionFactor(const TObject_Quorix &q)
{
    return CorrectionFactor(telemetryGearingOf(q));
}

int ReferenceCorrectionFactor(const TObject_Quorix &q)
{
    return CorrectionFactor(referenceTelemetryGearingOf(q));
}

// The mile flag comes from the current Telemetry entry. A caller that is about to change that bit
// passes its new state to the overload below instead.
int OverallGearFromFactor(const TObject_Quorix &q, double factor)
{
    return OverallGearFromFactor(q, factor, MilesFlag(value(q, IdTelemetry)));
}

// The gearing is always the current one, whatever miles says.
int OverallGearFromFactor(const TObject_Quorix &q, double factor, bool miles)
{
    return OverallGearFromFactor(factor, miles, telemetryGearingOf(q));
}

// Fixed timing and minimal timing time share the one FixTiming entry. The bool picks the byte:
// true gives the byte that FixedTimingFromByte converts, and false gives the other byte, which is
// returned as it is.
int fixedTimingPosition(const TObject_Quorix &q)
{
    return FixedTimingFromByte(q.ParamTable.GetByte(IdFixTiming, true));
}

int referenceFixedTimingPosition(const TObject_Quorix &q)
{
    return FixedTimingFromByte(q.ParamTable.GetReferenceByte(IdFixTiming, true));
}

int minimalTimingTime(const TObject_Quorix &q)
{
    return q.ParamTable.GetByte(IdFixTiming, false);
}

int referenceMinimalTimingTime(const TObject_Quorix &q)
{
    return q.ParamTable.GetReferenceByte(IdFixTiming, false);
}

int capacityPosition(const TObject_Quorix &q)
{
    return CapacityPosition(value(q, IdMaxCapacity));
}

int referenceCapacityPosition(const TObject_Quorix &q)
{
    return CapacityPosition(reference(q, IdMaxCapacity));
}

TextPair RpmLimitText(const TObject_Quorix &q)
{
    return RpmLimitText(q.Fixed.RPMLimit, q.Fixed.Polzahl);
}

// The speed uses the additional data's gearing, not the telemetry entries of the table. It is
// worked out from the RPM that RPMLimit and Polzahl give.
QString VelocityAtLimitText(const TObject_Quorix &q)
{
    return VelocityAtLimitText(RpmFromLimit(q.Fixed.RPMLimit, q.Fixed.Polzahl),
                               addGearingOf(q.AddInfo));
}

TextPair SwitchPointText(const TObject_Quorix &q)
{
    return SwitchPointText(value(q, IdSwitchPointRPM), q.Fixed.Polzahl, q.FirmwareX10);
}

TextPair TelemetryMaxSpeedText(const TObject_Quorix &q)
{
    return TelemetryMaxSpeedText(value(q, IdMaxRPM), telemetryGearingOf(q));
}

// Unlike the long text, this one needs only Poles and no gearing.
TextPair TelemetryMaxSpeedShortText(const TObject_Quorix &q)
{
    return TelemetryMaxSpeedShortText(value(q, IdMaxRPM), value(q, IdPoles));
}

TextPair MaxCurrentText(const TObject_Quorix &q)
{
    return MaxCurrentText(value(q, IdMaxCurrent));
}

QString OverallCalcText(const TObject_Quorix &q)
{
    return OverallCalcText(value(q, IdOverallGear), value(q, IdTelemetry));
}

QString TelemetryGearRatioText(const TObject_Quorix &q)
{
    return TelemetryGearRatioText(telemetryGearingOf(q));
}

QString DistancePerMotorRevText(const TObject_Quorix &q)
{
    return DistancePerMotorRevText(telemetryGearingOf(q));
}

QString InternGearText(const TObject_Quorix &q)
{
    return InternGearText(value(q, IdInternGear));
}

TextPair CutOffText(const TObject_Quorix &q)
{
    return CutOffText(cutOffSettingsOf(q));
}

TextPair UndervoltageStatusText(const TObject_Quorix &q)
{
    return UndervoltageStatusText(cutOffSettingsOf(q));
}

// Both voltage texts take the firmware number and the VoltageCorrect entry, so a change of either
// one changes both texts.
QString ActVoltageText(const TObject_Quorix &q)
{
    return VoltsText(value(q, IdActVoltage), q.FirmwareX10, value(q, IdVoltageCorrect));
}

QString MaxVoltageText(const TObject_Quorix &q)
{
    return VoltsText(value(q, IdMaxVoltage), q.FirmwareX10, value(q, IdVoltageCorrect));
}

// The second argument is the numerator of SoftTimeText: 2 for the brake and 4 for the soft start
// below.
QString SoftBrakeText(const TObject_Quorix &q)
{
    return SoftTimeText(value(q, IdSoftbrake), 2);
}

QString SoftStartText(const TObject_Quorix &q)
{
    return SoftTimeText(q.Fixed.Softgas, 4);
}

QString DisCapacityText(const TObject_Quorix &q)
{
    return DisCapacityText(value(q, IdDisCapacity));
}

QString FirmwareText(const TObject_Quorix &q)
{
    return FirmwareText(q.FirmwareX10);
}

TextPair CurrentLimitNote(const TObject_Quorix &q)
{
    return CurrentLimitNote(q.Fixed.AmpLimit);
}

TextPair DataSourceName(const TObject_Quorix &q, const QString &fileName)
{
    return DataSourceName(q.Source, fileName);
}

// Same conversion as DataSourceName, fed with ReferenceSource. The caller chooses which file name
// goes with it.
TextPair ReferenceDataSourceName(const TObject_Quorix &q, const QString &fileName)
{
    return DataSourceName(q.ReferenceSource, fileName);
}
