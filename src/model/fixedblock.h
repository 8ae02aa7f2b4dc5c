#pragma once

#include "model/fixedparams.h"
#include "model/parameterid.h"

#include <QtGlobal>
#include <array>

// The mapping between block bytes 0 to 17 and the fixed fields.
namespace FixedBlock {

// Bytes 0 to 16 are sent from the fixed fields; byte 17 (Reserved1) from the table.
inline constexpr int PackedLength = 17;
// Bytes 0 to 17 are unpacked into them.
inline constexpr int UnpackedLength = 18;
// From this firmware on byte 15 carries TimingWith as single bits.
inline constexpr int TimingBitsFirmware = FirmwareLevel::TimingBits;

// Byte 15 into Timing and TimingWith for the given firmware × 10.
void decodeTiming(quint8 b, int firmwareX10, quint8 &timing, quint8 &timingWith);
quint8 encodeTiming(quint8 timing, quint8 timingWith, int firmwareX10);

// Fills the fixed fields (all but Polzahl) from bytes 0 to 17; tempExceeded is set when
// bit 6 of byte 11 is set and left as it is otherwise.
void unpack(const std::array<quint8, UnpackedLength> &bytes, int firmwareX10, TFixedParams &fixed,
            bool &tempExceeded);
// Bytes 0 to 16 for a write.
std::array<quint8, PackedLength> pack(const TFixedParams &fixed, int firmwareX10);

} // namespace FixedBlock
