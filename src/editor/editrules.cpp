/*
 * Applies the rules that tie parameters in the data object together after an edit: BrakeMin and
 * BrakeMax follow each other, the three transmitter points push each other apart, and below
 * firmware 10.0 a changed extended parameter sets the Reserved1 marker. Every coupled write goes
 * through setLimited, which clamps to the control's range and stores into q.Fixed or q.ParamTable,
 * the same places valueOf reads. storedParameters maps a control binding to the table ids its edit
 * writes, and both the extended test and the marker rule build on it.
 */
#include "editor/editrules.h"

#include "editor/bindingtable.h"
#include "editor/parameterranges.h"
#include "link/framecontent.h"
#include "model/parameterentries.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <algorithm>

namespace {
// The value of a parameter as the edit rules see it: fixed fields by name, else the table.
bool isFixed(int id)
{
    // These three ids are byte fields of q.Fixed; every other id is read from and written to
    // q.ParamTable.
    return id == ParamId::BrakeMin || id == ParamId::BrakeMax || id == ParamId::FullBrake;
}

int valueOf(const TObject_Quorix &q, int id)
{
    return isFixed(id) ? q.Fixed.GetById(id) : q.ParamTable.GetValue(id);
}

// Sets a parameter as its control would: limited to the control's range. True on a change.
bool setLimited(TObject_Quorix &q, int id, int value)
{
    // The range comes from the editor table first, then from the control bound to the id, and with
    // neither from the byte range 0 to 255.
    ParameterRange range;
    if (!EditorRange(q.ParamTable, id, range)) {
        const ControlBinding *b = BindingTable::instance().byDispatchId(id);
        range = b ? ParameterRange{b->minimum, b->maximum} : ParameterRange{0, 255};
    }
    value = std::clamp(value, range.minimum, range.maximum);
    // An unchanged value reports no change, which also stops a transmitter cascade at this point.
    if (value == valueOf(q, id))
        return false;
    if (isFixed(id))
        q.Fixed.SetById(id, quint8(value));
    else
        q.ParamTable.SetValue(id, quint16(value));
    return true;
}

void addOnce(QList<int> &ids, int id)
{
    if (!ids.contains(id))
        ids.append(id);
}

// One point's own rule; a point that moved runs its rule in turn, like a bar pushed by
// another one. The depth guard only protects against ranges that cannot hold the distance.
void transmitterRule(TObject_Quorix &q, int id, QList<int> &changed, int depth)
{
    if (depth > 8)
        return;
    const int d = TransmitterPointDistance;
    const auto push = [&](int target, int value) {
        if (setLimited(q, target, value)) {
            addOnce(changed, target);
            transmitterRule(q, target, changed, depth + 1);
        }
    };
    const int neutral = valueOf(q, ParamId::NeutralPoint);
    const int full = valueOf(q, ParamId::FullThrottle);
    const int brake = valueOf(q, ParamId::FullBrakePoint);
    switch (id) {
    case ParamId::FullThrottle:
        // With d = 1600, FullThrottle 5000 and NeutralPoint 4000: 5000 < 5600, so NeutralPoint is
        // pushed to 3400, and its own rule then checks FullBrakePoint.
        if (full < neutral + d)
            push(ParamId::NeutralPoint, full - d);
        break;
    case ParamId::NeutralPoint:
        if (neutral < brake + d)
            push(ParamId::FullBrakePoint, neutral - d);
        // Values are read again because pushing FullBrakePoint may have pushed NeutralPoint back
        // up when the brake point hit its range limit.
        if (valueOf(q, ParamId::FullThrottle) - d < valueOf(q, ParamId::NeutralPoint))
            push(ParamId::FullThrottle, valueOf(q, ParamId::NeutralPoint) + d);
        break;
    case ParamId::FullBrakePoint:
        if (neutral - d < brake)
            push(ParamId::NeutralPoint, brake + d);
        break;
    default:
        break;
    }
}

constexpr int kFixTiming = ParamId::FixTiming;

// A parameter that a write below firmware 10.0 carries only behind the Reserved1 marker.
bool isExtendedParameter(int id)
{
    const ParameterEntries &entries = parameterEntries();
    // Only entries from GuardedFromPosition on can be extended; the first entry with the id
    // decides through its writable flag.
    for (int position = FrameContent::GuardedFromPosition; position < int(entries.size());
         ++position)
        if (entries[position].id == id)
            return entries[position].writable;
    return false;
}
} // namespace

QList<int> ApplyBrakeCoupling(TObject_Quorix &q, int editedId, bool basicSettings)
{
    QList<int> changed;
    const int brakeMin = q.Fixed.BrakeMin;
    const int brakeMax = q.Fixed.BrakeMax;
    // Both values are read before any write; a BrakeMin edit only raises BrakeMax when the minimum
    // now exceeds it, and never touches FullBrake.
    if (editedId == ParamId::BrakeMin && brakeMin > brakeMax) {
        if (setLimited(q, ParamId::BrakeMax, brakeMin))
            changed.append(ParamId::BrakeMax);
    } else if (editedId == ParamId::BrakeMax) {
        if (basicSettings && setLimited(q, ParamId::FullBrake, brakeMax))
            changed.append(ParamId::FullBrake);
        if (brakeMax < brakeMin && setLimited(q, ParamId::BrakeMin, brakeMax))
            changed.append(ParamId::BrakeMin);
    }
    return changed;
}

QList<int> ApplyTransmitterPoints(TObject_Quorix &q, int editedId)
{
    QList<int> changed;
    transmitterRule(q, editedId, changed, 0);
    // When a pushed point stops at its range limit, the cascade can move the edited point itself;
    // it is dropped because the list holds only the other ids.
    changed.removeAll(editedId);
    return changed;
}

QList<int> storedParameters(const ControlBinding &b)
{
    // Bit boxes always store their own id, lists only when they are backed by the table, and any
    // other kind stores nothing.
    switch (b.kind) {
    case ControlKind::BitBox:
        return {b.dispatchId};
    case ControlKind::List:
        return b.source == ValueSource::Table ? QList<int>{b.dispatchId} : QList<int>{};
    case ControlKind::TrackBar:
        break;
    default:
        return {};
    }
    switch (b.source) {
    case ValueSource::Fixed:
        return {};
    case ValueSource::FixedTimingHigh:
    case ValueSource::MinTimingLow:
        return {kFixTiming};
    case ValueSource::CapacityTens:
        return {ParamId::MaxCapacity};
    case ValueSource::CorrectionFactor:
        return {ParamId::OverallGear};
    case ValueSource::Table:
        break;
    }
    if (keepsCorrectionFactor(b.dispatchId) || b.dispatchId == ParamId::Telemetry)
        return {b.dispatchId, ParamId::OverallGear};
    return {b.dispatchId};
}

bool isExtendedParameterControl(const ControlBinding &b)
{
    return std::ranges::any_of(storedParameters(b), isExtendedParameter);
}

bool ApplyExtendedParameterMarker(TObject_Quorix &q, const ControlBinding &b)
{
    // Firmware 10.0 (100) and above carries every parameter without the marker.
    if (q.FirmwareX10 > 99 || !isExtendedParameterControl(b))
        return false;
    // From firmware 6.1 on the two timing bars edit the two bytes of FixTiming, each
    // compared on its own; before, FixTiming is one value.
    const auto &table = q.ParamTable;
    const bool twoBytes = q.Fw61Detected;
    bool differs = false;
    // With Fw61Detected each timing bar compares only its own byte: for a value of 0x1E05 against
    // a reference of 0x1E07 the high bytes match, so only the low-byte bar finds a difference.
    if (b.source == ValueSource::FixedTimingHigh && twoBytes)
        differs = (table.GetValue(kFixTiming) >> 8) != (table.GetReferenceValue(kFixTiming) >> 8);
    else if (b.source == ValueSource::MinTimingLow && twoBytes)
        differs =
            (table.GetValue(kFixTiming) & 0xFF) != (table.GetReferenceValue(kFixTiming) & 0xFF);
    else
        differs = std::ranges::any_of(storedParameters(b), [&](int id) {
            return isExtendedParameter(id) && table.GetValue(id) != table.GetReferenceValue(id);
        });
    // An already set marker gives false, so true is returned only by the edit that writes
    // Reserved1.
    if (!differs || table.GetValue(ParamId::Reserved1) == FrameContent::ExtendedMarker)
        return false;
    q.ParamTable.SetValue(ParamId::Reserved1, FrameContent::ExtendedMarker);
    return true;
}

bool keepsCorrectionFactor(int dispatchId)
{
    return dispatchId == ParamId::Pinion || dispatchId == ParamId::MainGear ||
           dispatchId == ParamId::InternGear || dispatchId == ParamId::TireDiam;
}

int excludedBits(const ControlBinding &b)
{
    if (b.kind != ControlKind::BitBox)
        return 0;
    const auto pair = [&](int id, int mask, int other) {
        return b.dispatchId == id && b.bitMask == mask ? other : 0;
    };
    // The pairs are mutual: checking 0x02 in Reserved clears 0x04 and checking 0x04 clears 0x02;
    // at most one pair matches a binding, so the OR only selects it.
    return pair(ParamId::Reserved, 0x02, 0x04) | pair(ParamId::Reserved, 0x04, 0x02) |
           pair(ParamId::Reserved, 0x08, 0x40) | pair(ParamId::Reserved, 0x40, 0x08) |
           pair(ParamId::Reserved2, 0x08, 0x10) | pair(ParamId::Reserved2, 0x10, 0x08) |
           pair(ParamId::Reserved4, 0x04, 0x08) | pair(ParamId::Reserved4, 0x08, 0x04);
}
