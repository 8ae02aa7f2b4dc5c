#include "editor/controlvalues.h"

#include "editor/conversions.h"
#include "editor/quorixconversions.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <algorithm>

namespace {
constexpr int kReserved = ParamId::Reserved;
constexpr int kFixTiming = ParamId::FixTiming;
constexpr int kMaxCapacity = ParamId::MaxCapacity;
constexpr int kOverallGear = ParamId::OverallGear;
constexpr int kTimingBits = 0x48; // bits 3 and 6 of Reserved

int byteOf(const TObject_Quorix &q, int id, bool reference)
{
    if (id == kReserved)
        return reference ? q.ReferenceFixed.Reserved : q.Fixed.Reserved;
    return reference ? q.ParamTable.GetReferenceValue(id) : q.ParamTable.GetValue(id);
}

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

void StoreTrackBar(TObject_Quorix &q, const ControlBinding &b, int position)
{
    switch (b.source) {
    case ValueSource::Fixed:
        q.Fixed.SetById(b.dispatchId, quint8(std::clamp(position, 0, 255)));
        break;
    case ValueSource::Table:
        q.ParamTable.SetValue(b.dispatchId, quint16(std::clamp(position, 0, 65535)));
        break;
    case ValueSource::FixedTimingHigh:
        q.ParamTable.SetHighByte(kFixTiming, quint8(FixedTimingToByte(position)));
        break;
    case ValueSource::MinTimingLow:
        q.ParamTable.SetLowByte(kFixTiming, quint8(std::clamp(position, 0, 255)));
        break;
    case ValueSource::CapacityTens:
        q.ParamTable.SetValue(kMaxCapacity, quint16(CapacityFromPosition(position)));
        break;
    case ValueSource::CorrectionFactor:
        q.ParamTable.SetValue(kOverallGear, quint16(OverallGearFromFactor(q, position / 100.0)));
        break;
    }
}

void StoreList(TObject_Quorix &q, const ControlBinding &b, int value)
{
    StoreTrackBar(q, b, value);
}

void StoreBit(TObject_Quorix &q, const ControlBinding &b, bool on)
{
    if (b.kind == ControlKind::PlainCheck) {
        q.Fixed.SetById(b.dispatchId, on ? 1 : 0);
        return;
    }
    int byte = byteOf(q, b.dispatchId, false);
    if (b.dispatchId == kReserved && (b.bitMask & kTimingBits))
        byte &= ~kTimingBits; // the three timing boxes exclude each other
    byte = on ? (byte | b.bitMask) : (byte & ~b.bitMask);
    if (b.dispatchId == kReserved)
        q.Fixed.Reserved = quint8(byte);
    else
        q.ParamTable.SetValue(b.dispatchId, quint16(byte));
}

TColour StateColour(const TObject_Quorix &q, bool equal)
{
    return equal ? q.MarkColour() : q.ChangedColour;
}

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
