/*
 * Converts between a fixed-length controller block and the TObject_Quorix model. Entries lie back
 * to back in table order, and two-byte values are stored high byte first. The checksum is a 16-bit
 * sum of the bytes before ChecksumHigh, stored high byte at ChecksumHigh and low byte at
 * ChecksumLow. value and setValue find entries through a default layout, and applyFrame writes a
 * received frame into a block.
 */
#include "link/controllerblock.h"

#include "model/tobject_quorix.h"

namespace ControllerBlock {

namespace {

// Block position of every table entry.
QList<int> entryPositions(const TBaseDatArray &table)
{
    // Running sums of the sizes: sizes 1, 2, 1 give positions 0, 1, 3.
    QList<int> positions;
    int pos = 0;
    for (const TBaseDat &entry : table) {
        positions.append(pos);
        pos += entry.Size;
    }
    return positions;
}

// Where an id's entry lies in the block: first byte and size; size 0 for no entry.
struct Slot
{
    int position = 0;
    int size = 0;
};
Slot slotOf(int id)
{
    // Built once on first use. The first entry with the id wins, and a missing id gives size 0.
    static const TObject_QuorixBaseDat layout;
    int position = 0;
    for (const TBaseDat &entry : layout.Table) {
        if (entry.Id == id)
            return {position, entry.Size};
        position += entry.Size;
    }
    return {};
}

} // namespace

quint16 checksum(const QByteArray &block)
{
    quint16 sum = 0;
    // Wraps at 65536. A short block sums only the bytes it has.
    for (int i = 0; i < ChecksumHigh && i < block.size(); ++i)
        sum = quint16(sum + quint8(block.at(i)));
    return sum;
}

quint16 checksum(const QList<quint8> &received)
{
    quint16 sum = 0;
    for (int i = 0; i < ChecksumHigh && i < received.size(); ++i)
        sum = quint16(sum + received.at(i));
    return sum;
}

Check check(const QList<quint8> &received, int count)
{
    // Only a frame of exactly Length bytes is checked. For other counts isWhole accepts any known
    // length.
    if (count != Length || received.size() < Length)
        return Check::NoChecksum;
    const quint16 sum = checksum(received);
    // A sum of 0x1234 must appear as 0x12 at ChecksumHigh and 0x34 at ChecksumLow.
    return received.at(ChecksumHigh) == sum / 256 && received.at(ChecksumLow) == sum % 256
               ? Check::Good
               : Check::Bad;
}

bool isWhole(const QList<quint8> &received, int count)
{
    return isKnownLength(count) && check(received, count) != Check::Bad;
}

void setChecksum(QByteArray &block)
{
    // Zero padding makes both checksum positions writable.
    if (block.size() < Length)
        block.append(QByteArray(Length - block.size(), '\0'));
    const quint16 sum = checksum(block);
    block[ChecksumHigh] = char(sum >> 8);
    block[ChecksumLow] = char(sum & 0xFF);
}

int value(const QByteArray &block, int id)
{
    const Slot slot = slotOf(id);
    // Unknown ids and slots past the block read as 0, the same as a stored 0. A two-byte slot
    // holding 0x01 0x2C reads as 300.
    if (slot.size == 0 || slot.position + slot.size > block.size())
        return 0;
    const int first = quint8(block.at(slot.position));
    return slot.size == 2 ? first * 256 + quint8(block.at(slot.position + 1)) : first;
}

void setValue(QByteArray &block, int id, int value)
{
    const Slot slot = slotOf(id);
    // Unknown ids and slots past the block are skipped. A value is cut to its slot, so 300 in one
    // byte stores 44. The checksum is left as it is.
    if (slot.size == 0 || slot.position + slot.size > block.size())
        return;
    if (slot.size == 2) {
        block[slot.position] = char((value >> 8) & 0xFF);
        block[slot.position + 1] = char(value & 0xFF);
    } else {
        block[slot.position] = char(value & 0xFF);
    }
}

QByteArray fromData(const TObject_Quorix &data)
{
    QByteArray block(Length, '\0');
    const TBaseDatArray &table = data.ParamTable.Table;
    const QList<int> positions = entryPositions(table);
    for (qsizetype i = 0; i < table.size(); ++i) {
        const TBaseDat &entry = table.at(i);
        const int pos = positions.at(i);
        if (entry.Size == 2 && pos + 1 < Length) {
            block[pos] = char(entry.Value >> 8);
            block[pos + 1] = char(entry.Value & 0xFF);
        } else if (pos < Length) {
            block[pos] = char(entry.Value & 0xFF);
        }
    }
    // The packed fixed bytes overwrite the start after the entries, so at those positions they win
    // over the table values.
    const auto packed = data.PackFixedBytes();
    for (int i = 0; i < int(packed.size()); ++i)
        block[i] = char(packed[size_t(i)]);
    setChecksum(block);
    return block;
}

void toData(const QByteArray &block, TObject_Quorix &data)
{
    // The reset lets entries the block doesn't reach keep their defaults.
    data.Reset();
    const TObject_QuorixBaseDat &table = data.ParamTable;
    QList<quint8> bytes(table.BlockLength(), 0);
    // At most BlockLength bytes are read. A short block leaves the rest of bytes zero for Unpack.
    const int count = int(qMin<qsizetype>(block.size(), table.BlockLength()));
    for (int pos = 0; pos < count; ++pos) {
        const quint8 b = quint8(block.at(pos));
        bytes[pos] = b;
        bool isHigh = true;
        bool logRaw = false;
        const int index = data.ParamTable.EntryAtPosition(pos, isHigh);
        data.ParamTable.StoreReceivedByte(index, b, logRaw, isHigh);
    }
    // As after a read with the firmware preamble: byte 15 is decoded for that firmware.
    if (count > FirmwarePosition)
        data.FirmwareX10 = quint8(block.at(FirmwarePosition));
    // Unpack runs last, after the per-entry values and FirmwareX10 are set.
    data.Unpack(bytes);
}

int applyFrame(QByteArray &block, const QByteArray &data)
{
    // The default layout, not the target's, decides where the writable entries go.
    static const TObject_QuorixBaseDat layout;
    const TBaseDatArray &table = layout.Table;
    const QList<int> positions = entryPositions(table);
    if (block.size() < Length)
        block.append(QByteArray(Length - block.size(), '\0'));

    // Bytes 0 to 16 and Reserved1 (byte 17) always come first, in place.
    int used = 0;
    // A frame of 10 bytes fills only bytes 0 to 9 and returns 10.
    for (; used < 18 && used < data.size(); ++used)
        block[used] = data.at(used);
    // Then the writable entries in table order, as far as the frame reaches.
    for (qsizetype i = 18; i < table.size() && used < data.size(); ++i) {
        const TBaseDat &entry = table.at(i);
        // A read-only entry takes no frame bytes and keeps its block value.
        if (!entry.Writable)
            continue;
        // An entry the remaining bytes can't fill ends the copy and isn't counted in the return
        // value.
        if (used + entry.Size > data.size())
            break;
        for (int k = 0; k < entry.Size; ++k)
            block[positions.at(i) + k] = data.at(used++);
    }
    // The checksum is recomputed. The return value is the number of frame bytes used.
    setChecksum(block);
    return used;
}

} // namespace ControllerBlock
