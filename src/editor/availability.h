#pragma once

struct ControlBinding;

// Which controls an older controller offers: the groups and option-bit boxes that stay
// disabled below a firmware level (firmware × 10). The Basic Settings twins are always
// offered; a disabled control keeps showing its value.
bool IsAvailableAtFirmware(const ControlBinding &b, int firmwareX10);

// The controls a brushed motor does not use: the RPM limit group (RPMLimit and the number
// of poles) and the timing list.
bool IsRpmLimitControl(const ControlBinding &b);
bool IsTimingListControl(const ControlBinding &b);
