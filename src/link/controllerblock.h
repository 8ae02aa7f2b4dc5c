#pragma once

#include <QByteArray>
#include <QList>

class TObject_Quorix;

// The controller's parameter block: the lengths a controller sends and the check of a
// received block, and the controller's own copy of its 77-byte block as the virtual
// controller keeps it: built from a data object, checked and updated by written frames.
namespace ControllerBlock {

// The blocks controllers send: the oldest only the fixed bytes, older ones up to the
// measured values, today's the whole block with its checksum.
inline constexpr int ShortLength = 17;
inline constexpr int MiddleLength = 43;
inline constexpr int Length = 77;
inline constexpr int ChecksumHigh = 75;
inline constexpr int ChecksumLow = 76;
inline constexpr int FirmwarePosition = 40;

// Whether a controller sends a block of this many data bytes: 17, 43 or 77.
constexpr bool isKnownLength(int count)
{
    return count == ShortLength || count == MiddleLength || count == Length;
}

// What the checksum of a received block says; only a whole-length block carries one.
enum class Check
{
    NoChecksum, // a short block, or a length no controller sends
    Good,
    Bad,
};

// The 16-bit sum of bytes 0 to 74.
quint16 checksum(const QByteArray &block);
quint16 checksum(const QList<quint8> &received);
// The check of count received data bytes (received holds them, as far as it reaches).
Check check(const QList<quint8> &received, int count);
// A block that arrived whole: a length a controller sends, and a full block's checksum right.
bool isWhole(const QList<quint8> &received, int count);
// Puts the sum of bytes 0 to 74 into bytes 75 (high) and 76 (low).
void setChecksum(QByteArray &block);

// The table value of a parameter id in a block (a two-byte entry high byte first); 0 for an
// id the table does not hold or the block does not reach.
int value(const QByteArray &block, int id);
// Puts a table value into the block where its entry lies; the checksum is left as it is.
void setValue(QByteArray &block, int id, int value);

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
