#pragma once

#include <QList>
#include <QString>

class TObject_Quorix;
class TObject_QuorixBaseDat;

// The range a parameter's control offers: the parameter table's range with the editor's
// adjustments.
struct ParameterRange
{
    int minimum = 0;
    int maximum = 0;
};

// MaxTiming 0..60, FixTiming 0..30 and CutOffTempContr from 0, in the current and the
// reference entries of the table: the ranges the controls offer for them.
void AdjustEditorRanges(TObject_QuorixBaseDat &table);

// The range of parameter id as its control offers it (Reserved1 ends at 254, id 41 the
// minimal timing time is 0..250); false for an id that has none.
bool EditorRange(const TObject_QuorixBaseDat &table, int id, ParameterRange &range);

// One value brought into its range.
struct RangeAdjustment
{
    QString key; // the settings key
    int given = 0;
    int kept = 0;

    friend bool operator==(const RangeAdjustment &, const RangeAdjustment &) = default;
};

// Brings every writable value of the data (fixed fields and table entries) into the range
// its control offers, as showing it on the window would, and lists what changed. With
// since, only the values that differ from it are judged.
QList<RangeAdjustment> ClampToEditorRanges(TObject_Quorix &data,
                                           const TObject_Quorix *since = nullptr);
