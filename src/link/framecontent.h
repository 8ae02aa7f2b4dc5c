#pragma once

#include <QList>

class TObject_Quorix;

// Which table entries a write carries to the controller. The frame holds bytes 0 to 16 and
// Reserved1 always; the writable entries after it follow while fewer data bytes have gone
// out than the last read received, and below firmware 10.0 those from Reserved2 on only
// when Reserved1 holds the marker that asks the controller to take them.
namespace FrameContent {

inline constexpr int Reserved1Position = 17;
// Below firmware 10.0, entries from this position on go out only behind the marker.
inline constexpr int GuardedFromPosition = 28;
// Reserved1 value that makes a write below firmware 10.0 carry the guarded entries.
inline constexpr int ExtendedMarker = 254;

// The table positions from Reserved1 on that a write of data carries, in frame order;
// received: the data bytes of the last read.
QList<int> tablePositions(const TObject_Quorix &data, int received);

// Whether the entry at a table position goes out only behind the marker with this firmware.
bool isGuarded(int firmwareX10, int position);

// Whether a write could carry the entry at a table position at all, the marker set where
// the firmware needs it: false for an entry that is not writable or lies beyond the bytes
// the last read received (received bytes). Before any read every writable entry counts as
// reachable.
bool isReachable(const TObject_Quorix &data, int received, int position);

// Below firmware 10.0: sets the marker when a guarded entry that the write can carry
// differs from what the controller holds, so that the write carries it. True when the
// marker was set.
bool markGuardedChanges(TObject_Quorix &data, const TObject_Quorix &controller, int received);

} // namespace FrameContent
