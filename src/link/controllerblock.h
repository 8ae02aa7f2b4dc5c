#pragma once

#include <QByteArray>

class TObject_Quorix;

// The controller's own copy of its 77-byte parameter block, as the virtual controller
// keeps it: built from a data object, checked and updated by written frames.
namespace ControllerBlock {

inline constexpr int Length = 77;
inline constexpr int ChecksumHigh = 75;
inline constexpr int ChecksumLow = 76;
inline constexpr int FirmwarePosition = 40;

// The 16-bit sum of bytes 0 to 74.
quint16 checksum(const QByteArray &block);
// Puts the sum of bytes 0 to 74 into bytes 75 (high) and 76 (low).
void setChecksum(QByteArray &block);

// The block as the controller would send it for data: bytes 0 to 16 packed from the fixed
// fields, the rest from the table values, the checksum at the end.
QByteArray fromData(const TObject_Quorix &data);
// Loads a block into a data object the way a read with the firmware preamble does,
// without the protocol.
void toData(const QByteArray &block, TObject_Quorix &data);

// Stores the data bytes of a written frame (without start byte and checksum) as the
// controller does: bytes 0 to 17 in place, then the writable entries in table order.
// Returns the number of bytes used; the checksum bytes are recomputed.
int applyFrame(QByteArray &block, const QByteArray &data);

} // namespace ControllerBlock
