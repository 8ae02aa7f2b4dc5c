/*
 * Decides for each control binding whether the editor offers it, by firmware level, by motor kind,
 * and by whether the bytes last received can carry its parameters. Twins and most controls pass. A
 * bit box needs kFw100 when its mask touches a bit that newFirmwareBits lists for its byte, and
 * some track bars need kFw80 or kFw100.
 */
#include "editor/availability.h"

#include "editor/bindingtable.h"
#include "editor/editrules.h"
#include "link/framecontent.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <algorithm>

namespace {
constexpr int kFw80 = FirmwareLevel::Fw80;
constexpr int kFw100 = FirmwareLevel::Checksum;

// Bits a controller below 10.0 does not know, per option byte.
int newFirmwareBits(int dispatchId)
{
    switch (dispatchId) {
    case ParamId::Reserved2:
        return 0x01 | 0x02 | 0x04 | 0x08 | 0x40 | 0x80;
    case ParamId::Reserved1:
        return 0x01 | 0x20 | 0x40;
    case ParamId::Telemetry:
        return 0x01 | 0x02 | 0x04 | 0x80;
    default:
        return 0;
    }
}
} // namespace

bool IsAvailableAtFirmware(const ControlBinding &b, int firmwareX10)
{
    if (b.isTwin())
        return true;
    if (b.kind == ControlKind::BitBox)
        return !(b.bitMask & newFirmwareBits(b.dispatchId)) || firmwareX10 >= kFw100;
    if (b.kind != ControlKind::TrackBar)
        return true;
    if (b.source == ValueSource::FixedTimingHigh || b.dispatchId == ParamId::MaxTiming)
        return firmwareX10 >= kFw80;
    switch (b.dispatchId) {
    case ParamId::CutOffTempContr:
    case ParamId::CutOffTempMotor:
    case ParamId::CurLimit_Temp:
    case ParamId::MaxCapacity:
    case ParamId::CorrectCurLimit:
    case ParamId::VoltageCorrect:
        return firmwareX10 >= kFw100;
    default:
        return true;
    }
}

bool IsRpmLimitControl(const ControlBinding &b)
{
    return b.kind == ControlKind::TrackBar &&
           (b.dispatchId == ParamId::RPMLimit || b.dispatchId == ParamId::Polzahl);
}

bool IsTimingListControl(const ControlBinding &b)
{
    return b.kind == ControlKind::List && b.dispatchId == ParamId::TimingWith;
}

bool CanReachController(const ControlBinding &b, const TObject_Quorix &q, int received)
{
    // all_of gives true for an empty parameter list, so a control that stores nothing is always
    // reachable.
    return std::ranges::all_of(storedParameters(b), [&](int id) {
        return FrameContent::isReachable(q, received, q.ParamTable.IndexOfId(id));
    });
}
