/*
 * Reads and writes the value of one bound control in a TObject_Quorix, using the binding's
 * ValueSource and ControlKind to find where the value lives: a fixed field, a table entry, one
 * byte of FixTiming, MaxCapacity in tens, or OverallGear as a correction factor. Reads come in
 * pairs, one from the current data and one from the reference data, so the window can compare them
 * and colour the result with StateColour. The store functions first write the plain value and then
 * apply the coupling rules. They return the ids of the other parameters those rules changed, so
 * the caller can refresh those controls as well.
 */
#include "editor/controlvalues.h"

#include "editor/conversions.h"
#include "editor/editrules.h"
#include "editor/quorixconversions.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <algorithm>

namespace {
constexpr int kReserved = ParamId::Reserved;
constexpr int kFixTiming = ParamId::FixTiming;
constexpr int kMaxCapacity = ParamId::MaxCapacity;
constexpr int kOverallGear = ParamId::OverallGear;
// The two timing bits are shared by three boxes: 0x08 alone, 0x40 alone, and 0x48 for both bits
// together.
constexpr int kTimingBits = 0x48; // bits 3 and 6 of Reserved

// For Reserved the byte comes from the fixed fields; for every other id it comes from the
// parameter table, and reference selects the reference copy.
int byteOf(const TObject_Quorix &q, int id, bool reference)
{
    if (id == kReserved)
        return reference ? q.ReferenceFixed.Reserved : q.Fixed.Reserved;
    return reference ? q.ParamTable.GetReferenceValue(id) : q.ParamTable.GetValue(id);
}

// Timing boxes of Reserved exclude each other on display: byte 0x48 checks only the 0x48 box, and
// byte 0x08 checks only the 0x08 box. Any other box is checked when any bit of its mask is set.
bool stateOf(int byte, const ControlBinding &b)
{
    if (b.dispatchId == kReserved && (b.bitMask & kTimingBits)) {
        const bool both = (byte & kTimingBits) == kTimingBits;
        if (b.bitMask == kTimingBits)
            return both;
        return !both && (byte & b.bitMask);
    }
    return byte & b.bitMask;
}
} // namespace

// The final return 0 is reached only for a source value outside the enumerators.
int controlValue(const TObject_Quorix &q, const ControlBinding &b)
{
    switch (b.source) {
    case ValueSource::Fixed:
        return q.Fixed.GetById(b.dispatchId);
    case ValueSource::Table:
        return q.ParamTable.GetValue(b.dispatchId);
    case ValueSource::FixedTimingHigh:
        return fixedTimingPosition(q);
    case ValueSource::MinTimingLow:
        return minimalTimingTime(q);
    case ValueSource::CapacityTens:
        return capacityPosition(q);
    case ValueSource::CorrectionFactor:
        return CorrectionFactor(q);
    }
    return 0;
}

int referenceControlValue(const TObject_Quorix &q, const ControlBinding &b)
{
    switch (b.source) {
    case ValueSource::Fixed:
        return q.ReferenceFixed.GetById(b.dispatchId);
    case ValueSource::Table:
        return q.ParamTable.GetReferenceValue(b.dispatchId);
    case ValueSource::FixedTimingHigh:
        return referenceFixedTimingPosition(q);
    case ValueSource::MinTimingLow:
        return referenceMinimalTimingTime(q);
    case ValueSource::CapacityTens:
        return referenceCapacityPosition(q);
    case ValueSource::CorrectionFactor:
        return ReferenceCorrectionFactor(q);
    }
    return 0;
}

// A plain check box counts any nonzero fixed field as checked; a bit box goes through stateOf on
// the current byte.
bool bitState(const TObject_Quorix &q, const ControlBinding &b)
{
    if (b.kind == ControlKind::PlainCheck)
        return q.Fixed.GetById(b.dispatchId) != 0;
    return stateOf(byteOf(q, b.dispatchId, false), b);
}

bool referenceBitState(const TObject_Quorix &q, const ControlBinding &b)
{
    if (b.kind == ControlKind::PlainCheck)
        return q.ReferenceFixed.GetById(b.dispatchId) != 0;
    return stateOf(byteOf(q, b.dispatchId, true), b);
}

bool isBitSetByte(int dispatchId)
{
    return dispatchId == ParamId::Reserved || dispatchId == ParamId::Reserved2 ||
           dispatchId == ParamId::Reserved1;
}

namespace {
// The plain store of a bar's position, without the rules that couple parameters.
void storePosition(TObject_Quorix &q, const ControlBinding &b, int position, StoreOrigin origin)
{
    switch (b.source) {
    case ValueSource::Fixed:
        // Out-of-range positions are clamped, not wrapped: -5 stores 0 and 300 stores 255 in a
        // fixed field.
        q.Fixed.SetById(b.dispatchId, quint8(std::clamp(position, 0, 255)));
        break;
    case ValueSource::Table:
        q.ParamTable.SetValue(b.dispatchId, quint16(std::clamp(position, 0, 65535)));
        break;
    case ValueSource::FixedTimingHigh:
        // From firmware 6.1 only the high byte is written, which leaves the minimal timing time in
        // the low byte untouched; before 6.1 a Show store writes nothing here.
        if (q.Fw61Detected)
            q.ParamTable.SetHighByte(kFixTiming, quint8(FixedTimingToByte(position)));
        else if (origin == StoreOrigin::Edit)
            // Before firmware 6.1 FixTiming is one value. The bar shows only its high byte,
            // so showing it must not store that back over the whole value.
            q.ParamTable.SetValue(kFixTiming, quint16(std::clamp(position, 0, 65535)));
        break;
    case ValueSource::MinTimingLow:
        if (q.Fw61Detected) // no minimal timing time before firmware 6.1
            q.ParamTable.SetLowByte(kFixTiming, quint8(std::clamp(position, 0, 255)));
        break;
    case ValueSource::CapacityTens:
        q.ParamTable.SetValue(kMaxCapacity, quint16(CapacityFromPosition(position)));
        break;
    case ValueSource::CorrectionFactor:
        // The bar shows the factor in percent, so position 105 becomes 1.05 before it is turned
        // into OverallGear.
        q.ParamTable.SetValue(kOverallGear, quint16(OverallGearFromFactor(q, position / 100.0)));
        break;
    }
}

// Keeps the correction factor unchanged when a parameter it depends on changes: the factor is read
// before anything is stored, and OverallGear is computed again from it afterwards.
void storeKeepingFactor(TObject_Quorix &q, const ControlBinding &b, int position,
                        StoreOrigin origin)
{
    const int factor = CorrectionFactor(q);
    // For Telemetry the new mile bit (value 2) is taken from the position itself, so OverallGear
    // is computed for the unit the new value selects: position 2 computes for miles, position 0
    // for km.
    if (b.dispatchId == ParamId::Telemetry) {
        const bool miles = position & 0x02;
        q.ParamTable.SetValue(kOverallGear,
                              quint16(OverallGearFromFactor(q, factor / 100.0, miles)));
        storePosition(q, b, position, origin);
        return;
    }
    storePosition(q, b, position, origin);
    q.ParamTable.SetValue(kOverallGear, quint16(OverallGearFromFactor(q, factor / 100.0)));
}
} // namespace

// For coupled table parameters OverallGear is reported as changed even when its value stays the
// same; Reserved1 is added when the extended-parameter marker is applied.
QList<int> StoreTrackBar(TObject_Quorix &q, const ControlBinding &b, int position,
                         StoreOrigin origin)
{
    QList<int> changed;
    if (b.source == ValueSource::Table &&
        (keepsCorrectionFactor(b.dispatchId) || b.dispatchId == ParamId::Telemetry)) {
        storeKeepingFactor(q, b, position, origin);
        changed.append(kOverallGear);
        if (ApplyExtendedParameterMarker(q, b))
            changed.append(ParamId::Reserved1);
        return changed;
    }
    storePosition(q, b, position, origin);
    switch (b.dispatchId) {
    case ParamId::BrakeMin:
    case ParamId::BrakeMax:
        // The third argument is true only when the user moves a Basic Settings twin.
        changed = ApplyBrakeCoupling(q, b.dispatchId, b.isTwin() && origin == StoreOrigin::Edit);
        break;
    case ParamId::FullThrottle:
    case ParamId::NeutralPoint:
    case ParamId::FullBrakePoint:
        changed = ApplyTransmitterPoints(q, b.dispatchId);
        break;
    default:
        if (ApplyExtendedParameterMarker(q, b))
            changed.append(ParamId::Reserved1);
        break;
    }
    return changed;
}

// A list store always counts as an edit and applies no coupling rules.
void StoreList(TObject_Quorix &q, const ControlBinding &b, int value)
{
    storePosition(q, b, value, StoreOrigin::Edit);
}

QList<int> StoreBit(TObject_Quorix &q, const ControlBinding &b, bool on)
{
    if (b.kind == ControlKind::PlainCheck) {
        q.Fixed.SetById(b.dispatchId, on ? 1 : 0);
        return {};
    }
    // The whole byte is read, modified and written back, so the byte's other bits are kept.
    int byte = byteOf(q, b.dispatchId, false);
    // Example: with byte 0x48, checking the 0x08 box clears both timing bits and then sets 0x08,
    // giving 0x08. Unchecking any timing box leaves neither bit set.
    if (b.dispatchId == kReserved && (b.bitMask & kTimingBits))
        byte &= ~kTimingBits; // the three timing boxes exclude each other
    // Only a checked box clears the bits that exclude it; an unchecked box changes its own mask
    // alone, apart from the timing pair above.
    if (on)
        byte &= ~excludedBits(b);
    byte = on ? (byte | b.bitMask) : (byte & ~b.bitMask);
    // Reserved is written to the fixed fields and every other bit byte to the parameter table,
    // matching how byteOf reads them.
    if (b.dispatchId == kReserved)
        q.Fixed.Reserved = quint8(byte);
    else
        q.ParamTable.SetValue(b.dispatchId, quint16(byte));
    if (ApplyExtendedParameterMarker(q, b))
        return {ParamId::Reserved1};
    return {};
}

TColour StateColour(const TObject_Quorix &q, bool equal)
{
    return equal ? q.MarkColour() : StateColours::Changed;
}

// ValueListKind::None, or any value outside the enum, gives an empty list.
ValueList valueListFor(ValueListKind kind, int firmwareX10)
{
    switch (kind) {
    case ValueListKind::Frequency:
        return FrequencyList(firmwareX10);
    case ValueListKind::PowerCurve:
        return PowerCurveList(firmwareX10);
    case ValueListKind::Switch:
        return SwitchModeList();
    case ValueListKind::TimingWith:
        return TimingWithSensorsList(firmwareX10);
    case ValueListKind::ControllerMode:
        return ControllerModeList(firmwareX10);
    case ValueListKind::None:
        break;
    }
    return {};
}
