#pragma once

#include "base/textpair.h"
#include "editor/conversions.h"

#include <QString>

// The display texts built on the conversions. Texts that differ by language come as a
// TextPair; texts that read the same in both languages as a QString. Numbers use "." as the
// decimal separator; no text ever shows "nan" or "inf" (formatFixed gives "---").

// The inputs of the voltage cut-off texts.
struct CutOffSettings
{
    int voltageCutOff = 0;
    int reserved = 0; // bit set; bit 2 (value 4) selects undervoltage protection at 250
    int maxReverse = 0;
    int voltageCorrect = 0;
    int firmwareX10 = 0;
};

// VoltageCutOff value that selects a special mode instead of a voltage.
inline constexpr int CutOffSpecialMode = 250;

// RpmFromLimit in decimal followed by " [U/min]" / " [RPM]".
TextPair RpmLimitText(int rpmLimit, int polzahl);

// The velocity at the RPM limit with the additional data's gearing: "0.00 [km/h]", or "---"
// when the gear ratio is zero (below 1e-10) or the tire diameter is no number.
QString VelocityAtLimitText(int rpm, const AddGearing &gearing);

// SwitchPointRpm in decimal followed by " [U/min]" / " [RPM]".
TextPair SwitchPointText(int switchPoint, int polzahl, int firmwareX10);

// The measured maximum speed: rpm, km/h and mph ("---" without measurement or gear ratio).
TextPair TelemetryMaxSpeedText(int maxRpm, const TelemetryGearing &gearing);
// The short form for the Basic Settings page: rpm only.
TextPair TelemetryMaxSpeedShortText(int maxRpm, int poles);

// "Max. Strom [A] : " / "Max. Current [A] : " followed by MaxCurrent, unscaled.
TextPair MaxCurrentText(int maxCurrent);

// OverallGear / 100 with two decimals, followed by " (Miles!)" when the mile bit is set.
QString OverallCalcText(int overallGear, int telemetry);

// TelemetryGearRatio and DistancePerMotorRev with two decimals; InternGear / 10 with one.
QString TelemetryGearRatioText(const TelemetryGearing &gearing);
QString DistancePerMotorRevText(const TelemetryGearing &gearing);
QString InternGearText(int internGear);

// VoltsFromRaw with two decimals (ActVoltage, MaxVoltage in the drive data).
QString VoltsText(int raw, int firmwareX10, int voltageCorrect);

// The voltage cut-off: "0.0 [V]", or at 250 the mode: LiPo, 4 V or 3 V undervoltage protection.
TextPair CutOffText(const CutOffSettings &settings);

// "Unterspannungsabschaltung : " / "Undervoltage Protection : " followed by the mode or voltage.
TextPair UndervoltageStatusText(const CutOffSettings &settings);

// A transmitter pulse position "0.000 [ms]" and a pulse width "0.0000 [ms]".
QString PulseText(int value);
QString WidthText(int value);

// A soft time for numerator 2 (Softbrake) or 4 (Softgas): empty for 0, "50 ms" below 0.1 s,
// else "0.40 s".
QString SoftTimeText(int value, int numerator);

// DisCapacity / 10 with one decimal.
QString DisCapacityText(int disCapacity);

// The firmware version F / 10 with one decimal; "---" while no version is known (F <= 0).
QString FirmwareText(int firmwareX10);

// The note beside the current limit: set only when AmpLimit is 0.
TextPair CurrentLimitNote(int ampLimit);

// The name of a data source code (Source, ReferenceSource): 0 "undefiniert"/"undefined",
// 1 the file name (as given; the caller shortens it to fit), 2 "Regler"/"Speed Controller",
// 3 "Datenbank"/"Database"; any other code gives the empty text.
TextPair DataSourceName(int code, const QString &fileName);
