#pragma once

#include "model/rangeadjustment.h"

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

// Brings every writable value of the data (fixed fields and table entries) into the range
// its control offers, as showing it on the window would, and lists what changed. With
// since, only the values that differ from it are judged. Option bytes and values chosen
// from a list are kept as they are: no range describes them.
QList<RangeAdjustment> ClampToEditorRanges(TObject_Quorix &data,
                                           const TObject_Quorix *since = nullptr);

// ClampToEditorRanges after a settings file's load, which brought values beyond what their
// fields hold to the nearest limit (atLoad): those values are judged whatever since holds,
// and every value is listed once, from the file's value to the one kept.
QList<RangeAdjustment> ClampLoadedToEditorRanges(TObject_Quorix &data,
                                                 const QList<RangeAdjustment> &atLoad,
                                                 const TObject_Quorix *since = nullptr);
