#include "editor/parameterranges.h"

#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <algorithm>

namespace {

constexpr int MinTimingTimeMax = 250;
constexpr int Reserved1Max = 254;
// Table positions 0 to 16 mirror fixed fields of the data object.
constexpr int FixedFieldEntries = 17;

// Values no bar's range describes, so none limits them: those chosen from a list hold the
// controller's codes (a mode is 16, a power curve up to 32, Timing a code or bits by
// firmware), and the option bytes are sets of bits, which a range would change.
constexpr int kNeverLimited[] = {ParamId::Frequency,      ParamId::PowerCurve, ParamId::Switch,
                                 ParamId::ControllerMode, ParamId::Timing,     ParamId::Reserved,
                                 ParamId::Reserved1,      ParamId::Reserved2,  ParamId::Reserved4,
                                 ParamId::Telemetry};

// The adjusted ranges: id, minimum, maximum (-1 keeps the table's).
struct Adjustment
{
    int id;
    int minimum;
    int maximum;
};
constexpr Adjustment kAdjustments[] = {
    {ParamId::MaxTiming, 0, 60},
    {ParamId::FixTiming, 0, 30},
    {ParamId::CutOffTempContr, 0, -1},
};

void adjust(TBaseDatArray &entries)
{
    for (TBaseDat &entry : entries) {
        for (const Adjustment &a : kAdjustments) {
            if (entry.Id != a.id)
                continue;
            entry.Min = a.minimum;
            if (a.maximum >= 0)
                entry.Max = a.maximum;
        }
    }
}

} // namespace

void AdjustEditorRanges(TObject_QuorixBaseDat &table)
{
    adjust(table.Table);
    adjust(table.Reference);
}

bool EditorRange(const TObject_QuorixBaseDat &table, int id, ParameterRange &range)
{
    if (id == ParamId::MinTimingRange) {
        range = {0, MinTimingTimeMax};
        return true;
    }
    const int index = table.IndexOfId(id);
    if (index < 0)
        return false;
    TBaseDat entry = table.Table.at(index);
    TBaseDatArray adjusted{entry};
    adjust(adjusted);
    range = {adjusted.first().Min, adjusted.first().Max};
    if (id == ParamId::Reserved1)
        range.maximum = Reserved1Max;
    return true;
}

QList<RangeAdjustment> ClampToEditorRanges(TObject_Quorix &data, const TObject_Quorix *since)
{
    QList<RangeAdjustment> changes;
    const auto clampValue = [&](const QString &key, int id, int value, auto store) {
        ParameterRange range;
        if (!EditorRange(data.ParamTable, id, range))
            return;
        const int kept = std::clamp(value, range.minimum, range.maximum);
        if (kept == value)
            return;
        store(kept);
        changes.append({key, value, kept});
    };

    // Block bytes 0 to 16 go out from the fixed fields, the rest from the table.
    const TBaseDatArray &table = data.ParamTable.Table;
    for (int position = 0; position < table.size(); ++position) {
        const TBaseDat &entry = table.at(position);
        const int id = entry.Id;
        if (std::ranges::find(kNeverLimited, id) != std::end(kNeverLimited))
            continue;
        if (position < FixedFieldEntries) {
            if (since && since->Fixed.GetById(id) == data.Fixed.GetById(id))
                continue;
            clampValue(entry.Key, id, data.Fixed.GetById(id),
                       [&](int kept) { data.Fixed.SetById(id, quint8(kept)); });
            continue;
        }
        if (!entry.Writable || (since && since->ParamTable.GetValue(id) == entry.Value))
            continue;
        if (id == ParamId::FixTiming && data.Fw61Detected) {
            // Two values: the fixed timing in the high byte, the minimal timing time in
            // the low one, which alone has a range of its own here.
            clampValue(entry.Key + QStringLiteral(" (low byte)"), ParamId::MinTimingRange,
                       entry.LowByte,
                       [&](int kept) { data.ParamTable.SetLowByte(id, quint8(kept)); });
            continue;
        }
        clampValue(entry.Key, id, entry.Value,
                   [&](int kept) { data.ParamTable.SetValue(id, quint16(kept)); });
    }
    return changes;
}

QList<RangeAdjustment> ClampLoadedToEditorRanges(TObject_Quorix &data,
                                                 const QList<RangeAdjustment> &atLoad,
                                                 const TObject_Quorix *since)
{
    // A value the load had to cut counts as changed by the file, even where the cut value
    // happens to equal what since holds.
    TObject_Quorix judged;
    if (since) {
        judged.CopyFrom(*since);
        for (const RangeAdjustment &cut : atLoad) {
            const int index = data.ParamTable.IndexOfKey(cut.key);
            if (index < 0)
                continue;
            const int id = data.ParamTable.Table.at(index).Id;
            if (index < FixedFieldEntries)
                judged.Fixed.SetById(id, quint8(data.Fixed.GetById(id) ^ 1));
            else
                judged.ParamTable.SetValue(id, quint16(data.ParamTable.GetValue(id) ^ 1));
        }
    }
    QList<RangeAdjustment> changes = atLoad;
    for (const RangeAdjustment &clamped : ClampToEditorRanges(data, since ? &judged : nullptr)) {
        const auto cut = std::ranges::find(changes, clamped.key, &RangeAdjustment::key);
        if (cut == changes.end())
            changes.append(clamped);
        else
            cut->kept = clamped.kept;
    }
    return changes;
}
