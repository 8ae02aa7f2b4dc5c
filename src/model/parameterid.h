#pragma once

// The parameter ids: one number per controller parameter, the same in the table, the
// controls, the settings files and the data log. 12, 17 and 19 name values held only in
// the data object's fixed fields, 41 an editor range.
namespace ParamId {
enum : int
{
    AmpLimit = 0,
    Turbo = 1,
    BrakeMin = 2,
    BrakeMax = 3,
    StartAmp = 4,
    AutoBrake = 5,
    Frequency = 6,
    PowerCurve = 7,
    Autogas = 8,
    FullBrake = 9,
    MaxReverse = 10,
    Switch = 11,
    OnAfterUSB = 12,
    ABS = 13,
    RPMLimit = 14,
    Reserved = 15,
    Timing = 16,
    TimingWith = 17,
    Softgas = 18,
    Polzahl = 19,
    Softbrake = 20,
    FullThrottle = 21,
    NeutralPoint = 22,
    FullBrakePoint = 23,
    LimStartNoSensor = 24,
    EffectNewBrake = 25,
    VoltageCutOff = 26,
    NeutralPointWidth = 27,
    ControllerMode = 28,
    PWMStartNoSensor = 29,
    MaxTiming = 30,
    Timing2 = 31,
    FixTiming = 32,
    Timing1 = 33,
    CutOffTempContr = 34,
    Reserved2 = 35,
    SwitchPointRPM = 36,
    Reserved1 = 37,
    MaxRPM = 38,
    Firmware = 39,
    MaxCurrent = 40,
    MinTimingRange = 41,
    CutOffTempMotor = 42,
    MaxESCTemp = 43,
    MaxMotorTemp = 44,
    ActMotorTemp = 45,
    ActESCTemp = 46,
    EEProm = 47,
    ActVoltage = 48,
    CurrentOffset = 49,
    MaxTempContr = 50,
    MaxTempMotor = 51,
    AbsMaxCurrent = 52,
    DisCapacity = 53,
    CurLimit_Temp = 54,
    TimeToFull = 55,
    CorrectCurLimit = 56,
    HighByteParity = 57,
    LowByteParity = 58,
    MaxCapacity = 59,
    VoltageCorrect = 60,
    MaxVoltage = 61,
    Telemetry = 62,
    Poles = 63,
    Pinion = 64,
    MainGear = 65,
    TireDiam = 66,
    InternGear = 67,
    OverallGear = 68,
    Reserved4 = 69,
};
} // namespace ParamId

// Firmware levels (firmware x 10) at which the encoding of the block and what the
// controller offers change.
namespace FirmwareLevel {
inline constexpr int OldestSupported = 72; // 7.2: the oldest the program is made for
inline constexpr int Fw80 = 80;            // 8.0
inline constexpr int TimingBits = 90;      // 9.0: timing as bits of byte 15
inline constexpr int Checksum = 100;       // 10.0: frames end with a checksum byte
inline constexpr int Newest = 100;         // 10.0: the newest the program knows
} // namespace FirmwareLevel
