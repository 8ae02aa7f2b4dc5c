/*
 * Builds and reorders the list of data log columns that the grid shows. kNames gives each column
 * id its name. BuildLogColumns creates the list in id order with every column visible. The other
 * functions look columns up by id, toggle visibility, and reorder the list so that its first
 * entries match the grid's visible data columns.
 */
#include "model/logcolumns.h"

#include <algorithm>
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
    // The id is the index into kNames, so the names must stay in id order.
    for (int id = 0; id < LogColumnCount; ++id)
        list.append(tLogDat{id, true, QString::fromLatin1(kNames[id])});
}

tLogDatArray BuiltLogColumns()
{
    tLogDatArray list;
    BuildLogColumns(list);
    return list;
}

int IndexOfLogColumn(const tLogDatArray &list, int id)
{
    // A linear search; with duplicate ids the first one wins.
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].Id == id)
            return i;
    }
    return -1;
}

void SetLogColumnVisible(tLogDatArray &list, int id, bool visible)
{
    const int index = IndexOfLogColumn(list, id);
    if (index >= 0)
        list[index].Visible = visible;
}

void SortLogColumnsVisibleFirst(tLogDatArray &list)
{
    // stable_partition keeps the order within the visible group and within the hidden group.
    std::stable_partition(list.begin(), list.end(), [](const tLogDat &c) { return c.Visible; });
}

void MoveLogColumn(tLogDatArray &list, int from, int to)
{
    constexpr int kFirstDataColumn = 2;
    // After sorting, list positions 0..visible-1 line up with the grid's data columns.
    SortLogColumnsVisibleFirst(list);
    const int visible =
        int(std::count_if(list.cbegin(), list.cend(), [](const tLogDat &c) { return c.Visible; }));
    // Dragging grid position 5 to 2 gives f 3 and t 0, moving the fourth visible column to the
    // front.
    const int f = from - kFirstDataColumn;
    const int t = to - kFirstDataColumn;
    // Both ends must fall among the visible columns, so a hidden column is never moved into view.
    if (f < 0 || f >= visible || t < 0 || t >= visible)
        return;
    list.move(f, t);
}
