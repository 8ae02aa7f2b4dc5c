#include "model/logcolumns.h"

#include <array>

namespace {

constexpr std::array<const char *, LogColumnCount> kNames{
    "AMPLimit",
    "Turbo",
    "BrakeMin",
    "BrakeMax",
    "StartAmp",
    "AutoBrake",
    "Frequency",
    "PowerCurve",
    "Autogas",
    "FullBrake",
    "MaxReverse",
    "Switch",
    "ABS",
    "RPMLimit",
    "Reserved",
    "Timing",
    "Softgas",
    "Armature",
    "Location",
    "Car",
    "Comment",
    "Barcode",
    "Motor",
    "LogDateTime",
    "Reserved1",
    "Softbrake",
    "FullThrottle",
    "NeutralPoint",
    "FullBrakePoint",
    "NeutralPointWidth",
    "ControllerMode",
    "VoltageCutOff",
    "PWMStartNoSensor",
    "LimStartNoSensor",
    "EffectNewBrake",
    "Reserved2",
    "SwitchPointRPM",
    "MaxTiming",
    "FixTiming",
    "Timing2",
    "Timing1",
    "CutOffTempContr",
    "CutOffTempMotor",
    "CurLimit_Temp",
    "TimeToFull",
    "CorrectCurLimit",
    "MaxCapacity",
    "VoltageCorrect",
    "Telemetry",
    "Poles",
    "Pinion",
    "MainGear",
    "TireDiam",
    "InternGear",
    "OverallGear",
    "Reserved4",
};

} // namespace

void BuildLogColumns(tLogDatArray &list)
{
    list.clear();
    list.reserve(LogColumnCount);
    for (int id = 0; id < LogColumnCount; ++id)
        list.append(tLogDat{id, true, QString::fromLatin1(kNames[id])});
}
