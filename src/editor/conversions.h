#pragma once

// Conversions of the controller's raw values into the physical quantities the editor shows,
// and the reverse conversions the editing needs. Pure functions of plain numbers: any input,
// also a zero divisor or a value far outside the usual range, gives a defined finite result;
// nothing throws.

// The gearing of the additional data that comes with a settings file (not edited in the
// main window).
struct AddGearing
{
    int pinion = 0;
    int mainGear = 0;
    double internalGearRatio = 0.0;
    double tireDiameter = 0.0; // mm
};

// The telemetry parameters with which the controller computes a speed.
struct TelemetryGearing
{
    int mainGear = 0;
    int internGear = 0; // ratio x 10
    int pinion = 0;
    int tireDiam = 0; // mm
    int overallGear = 0;
    int telemetry = 0; // bit set; bit 1 (value 2): speed in miles per hour
    int poles = 0;     // motor poles for the measured MaxRPM
};

// Kilometres per mile.
inline constexpr double KmPerMile = 1.60935;
// MaxRPM when the controller has no measurement.
inline constexpr int NoMeasurement = 255;
// Upper limit of OverallGear (two bytes).
inline constexpr int OverallGearLimit = 65535;

// round(5 000 000 / ((limitStep + 12) x poles)), round = half to even; 0 when the divisor is 0.
int RpmFromLimit(int limitStep, int poles);

// round(5 000 000 / (period x poles)); 0 when the divisor is 0.
int RpmFromPeriod(int period, int poles);

// round(5 000 000 / (value x poles x m)), m = 2 from firmware 10.0 (firmwareX10 >= 100), else 1;
// 0 when the divisor is 0.
int SwitchPointRpm(int value, int poles, int firmwareX10);

// main gear / pinion x internal gear ratio; 0 when the pinion is 0 or the result is not finite.
double MainGearRatio(const AddGearing &gearing);

// InternGear / 10 x MainGear / Pinion; 0 when Pinion is 0.
double TelemetryGearRatio(const TelemetryGearing &gearing);

// TireDiam x pi / TelemetryGearRatio in mm; 0 when the ratio is 0.
double DistancePerMotorRev(const TelemetryGearing &gearing);

// rpm x 60 / ratio x (diameter / 1 000 000) x pi in km/h; 0 when the ratio is 0 or the result
// is not finite.
double SpeedFromRpm(double rpm, double ratio, double diameterMm);

// True when bit 1 of Telemetry asks for miles per hour.
bool MilesFlag(int telemetry);

// The telemetry correction factor in integer percent:
// round half up(100 k MainGear (InternGear / 10) 100 000 / (Pinion (OverallGear / 100) TireDiam
// pi 60)), k = 1.60935 with the mile bit, else 1. 0 when Pinion, OverallGear or TireDiam is 0;
// limited to 0..INT_MAX.
int CorrectionFactor(const TelemetryGearing &gearing);

// OverallGear for a factor (1.0 = 100 %): round half up(100 k (InternGear / 10) MainGear
// 100 000 / (factor TireDiam Pinion pi 60)), k by the mile flag passed in, limited to 0..65535.
// A zero divisor (factor, TireDiam or Pinion) is the limit of an ever smaller divisor: 65535,
// or 0 when the numerator is 0 as well. Uses mainGear, internGear, pinion and tireDiam only.
int OverallGearFromFactor(double factor, bool miles, const TelemetryGearing &gearing);

// Battery volts of a raw voltage byte: raw / 14.2 below firmware 10.0, from 10.0 on
// raw x VoltageCorrect / 2560.
double VoltsFromRaw(int raw, int firmwareX10, int voltageCorrect);

// A transmitter pulse position in ms: (value - 16435) x 0.5 / 8000 + 1.5.
double PulseMs(int value);

// A transmitter pulse width in ms: value x 0.00025.
double WidthMs(int value);

// The signed fixed timing in degrees of the stored high byte: b for 0..60, else b - 256.
int FixedTimingFromByte(int storedByte);

// The byte stored for a fixed timing position: p for 0..60, else p + 256 (both taken modulo
// 256, so the result is always a byte; -195..60 round-trip through FixedTimingFromByte).
int FixedTimingToByte(int position);

// MaxCapacity is edited in tens: the position round(value / 10), a half to the even neighbour.
int CapacityPosition(int value);

// The MaxCapacity value stored for a position: position x 10, limited to 0..65535.
int CapacityFromPosition(int position);
