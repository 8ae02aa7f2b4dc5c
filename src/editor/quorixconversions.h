#pragma once

#include "editor/conversions.h"
#include "editor/displaytexts.h"

class TObject_Quorix;
struct tAdd;

// The conversions and display texts read from the controller data object: which value of
// the object (table entry, fixed field, reference copy, additional data) each one takes.
// All take the object read-only.

// The inputs gathered from the object.
AddGearing addGearingOf(const tAdd &add);
TelemetryGearing telemetryGearingOf(const TObject_Quorix &q);
TelemetryGearing referenceTelemetryGearingOf(const TObject_Quorix &q);
CutOffSettings cutOffSettingsOf(const TObject_Quorix &q);

// The correction factor in percent from the current and from the reference values.
int CorrectionFactor(const TObject_Quorix &q);
int ReferenceCorrectionFactor(const TObject_Quorix &q);
// OverallGear for a factor (1.0 = 100 %) with the current gearing; the mile flag is bit 1 of
// Telemetry unless the caller passes the new state of that bit.
int OverallGearFromFactor(const TObject_Quorix &q, double factor);
int OverallGearFromFactor(const TObject_Quorix &q, double factor, bool miles);

// Fixed timing (signed high byte of FixTiming) and minimal timing time (its low byte).
int fixedTimingPosition(const TObject_Quorix &q);
int referenceFixedTimingPosition(const TObject_Quorix &q);
int minimalTimingTime(const TObject_Quorix &q);
int referenceMinimalTimingTime(const TObject_Quorix &q);

// MaxCapacity in the bar's tens.
int capacityPosition(const TObject_Quorix &q);
int referenceCapacityPosition(const TObject_Quorix &q);

// RPMLimit with Polzahl; the velocity there with the additional data's gearing.
TextPair RpmLimitText(const TObject_Quorix &q);
QString VelocityAtLimitText(const TObject_Quorix &q);
// SwitchPointRPM with Polzahl and the firmware.
TextPair SwitchPointText(const TObject_Quorix &q);
// MaxRPM with the telemetry Poles and gearing.
TextPair TelemetryMaxSpeedText(const TObject_Quorix &q);
TextPair TelemetryMaxSpeedShortText(const TObject_Quorix &q);
TextPair MaxCurrentText(const TObject_Quorix &q);

QString OverallCalcText(const TObject_Quorix &q);
QString TelemetryGearRatioText(const TObject_Quorix &q);
QString DistancePerMotorRevText(const TObject_Quorix &q);
QString InternGearText(const TObject_Quorix &q);

TextPair CutOffText(const TObject_Quorix &q);
TextPair UndervoltageStatusText(const TObject_Quorix &q);
QString ActVoltageText(const TObject_Quorix &q);
QString MaxVoltageText(const TObject_Quorix &q);

// SoftTimeText of Softbrake (numerator 2) and of the soft start Softgas (numerator 4).
QString SoftBrakeText(const TObject_Quorix &q);
QString SoftStartText(const TObject_Quorix &q);

QString DisCapacityText(const TObject_Quorix &q);
QString FirmwareText(const TObject_Quorix &q);
TextPair CurrentLimitNote(const TObject_Quorix &q);

// DataSourceName of Source and of ReferenceSource; fileName is shown for a settings file.
TextPair DataSourceName(const TObject_Quorix &q, const QString &fileName);
TextPair ReferenceDataSourceName(const TObject_Quorix &q, const QString &fileName);
