#pragma once

class TObject_Quorix;
struct ControlBinding;

// Which controls an older controller offers: the groups and option-bit boxes that stay
// disabled below a firmware level (firmware × 10). The Basic Settings twins are always
// offered; a disabled control keeps showing its value.
bool IsAvailableAtFirmware(const ControlBinding &b, int firmwareX10);

// The controls a brushed motor does not use: the RPM limit group (RPMLimit and the number
// of poles) and the timing list.
bool IsRpmLimitControl(const ControlBinding &b);
bool IsTimingListControl(const ControlBinding &b);

// Whether a write can carry what the control edits: false for a parameter that lies beyond
// the bytes the controller sent at its last read (received), which a write never sends back.
bool CanReachController(const ControlBinding &b, const TObject_Quorix &q, int received);
