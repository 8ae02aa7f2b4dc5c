/*
 * Keeps the controller's parameter block as an ordered table of entries, with a second array
 * holding the state at the last snapshot. The table is built once from the parameter entries and
 * copied on every Build. Ids are found through a precomputed position map, with a linear search as
 * fallback. Value is the authoritative number, and assign mirrors it into HighByte and LowByte.
 * Received bytes arrive in block order: EntryAtPosition maps a byte offset to an entry, and
 * StoreReceivedByte files the high byte before the low byte.
 */
#include "model/tobject_quorixbasedat.h"

#include "model/parameterentries.h"
#include "model/trackbarrange.h"

#include <array>

namespace {

constexpr int kDisplayNameWidth = 20;

// Table position of every id as Build lays the table out; -1 where there is none.
const std::array<int, 256> &builtPositions()
{
    // Filled once, on first use. An id listed twice maps to its last position.
    static const std::array<int, 256> positions = [] {
        std::array<int, 256> p{};
        p.fill(-1);
        const ParameterEntries &entries = parameterEntries();
        for (int i = 0; i < int(entries.size()); ++i)
            p[entries[i].id] = i;
        return p;
    }();
    return positions;
}

TBaseDatArray builtTable()
{
    TBaseDatArray table;
    table.reserve(TObject_QuorixBaseDat::EntryCount);
    const ParameterEntries &entries = parameterEntries();
    for (int pos = 0; pos < int(entries.size()); ++pos) {
        const ParameterEntry &e = entries[pos];
        TBaseDat d;
        d.Id = e.id;
        // Position 0 gets Number 1 and Number2 2.
        d.Number = pos + 1;
        d.Number2 = pos + 2;
        d.Key = QString::fromLatin1(e.key);
        // Without a given name, the key is padded with blanks or cut to exactly 20 characters:
        // "ABS" becomes "ABS" followed by 17 blanks.
        d.DisplayName = e.displayName ? QString::fromLatin1(e.displayName)
                                      : d.Key.leftJustified(kDisplayNameWidth, u' ', true);
        d.Size = e.size;
        d.Min = e.min;
        d.Max = e.max;
        d.Spare = 0;
        // Value starts at Min, except MaxRPM (255, no measurement), MaxCapacity and
        // VoltageCorrect. The bytes agree with it from the start: a write sends two-byte
        // entries from their bytes, and a write after New must not send 0 for them.
        d.Value = e.initial;
        // Two-byte initial 300 gives HighByte 1 and LowByte 44. A one-byte entry keeps only the
        // low 8 bits of its initial value.
        d.HighByte = quint8(e.size == 2 ? e.initial / 256 : e.initial & 0xFF);
        d.LowByte = quint8(e.size == 2 ? e.initial % 256 : 0);
        d.Received = false;
        d.Spare2 = false;
        d.Writable = e.writable;
        table.append(d);
    }
    return table;
}

int indexIn(const TBaseDatArray &array, int id)
{
    // Entry ids are single bytes, so an id outside 0..255 can never match.
    if (id < 0 || id > 255)
        return -1;
    // The table normally has the built layout; fall back to a search when it does not.
    const int guess = builtPositions()[id];
    // The guess is only trusted when the entry there really carries the id. Otherwise the first
    // match found by the search wins.
    if (guess >= 0 && guess < array.size() && array[guess].Id == id)
        return guess;
    for (int i = 0; i < array.size(); ++i) {
        if (array[i].Id == id)
            return i;
    }
    return -1;
}

quint16 combined(const TBaseDat &entry)
{
    // HighByte 1 and LowByte 44 give 300.
    return quint16(entry.HighByte * 256 + entry.LowByte);
}

void assign(TBaseDat &entry, quint16 v)
{
    entry.Value = v;
    // Two-byte 300 is stored as 1 and 44. For a one-byte entry, Value keeps v whole while HighByte
    // holds only its low 8 bits.
    if (entry.Size == 2) {
        entry.HighByte = quint8(v / 256);
        entry.LowByte = quint8(v % 256);
    } else {
        entry.HighByte = quint8(v & 0xFF);
    }
}

bool validBit(int bit)
{
    return bit >= 0 && bit <= 7;
}

} // namespace

TObject_QuorixBaseDat::TObject_QuorixBaseDat()
{
    // Starting equal means a new table shows no changes.
    Build();
    Reference = Table;
}

void TObject_QuorixBaseDat::Build()
{
    // The built table never varies: hand out a shared copy of the one made first.
    static const TBaseDatArray built = builtTable();
    Table = built;
}

int TObject_QuorixBaseDat::IndexOfId(int id) const
{
    return indexIn(Table, id);
}

int TObject_QuorixBaseDat::IndexOfKey(const QString &key) const
{
    // Case-sensitive comparison; the first entry with the key wins.
    for (int i = 0; i < Table.size(); ++i) {
        if (Table[i].Key == key)
            return i;
    }
    return -1;
}

int TObject_QuorixBaseDat::EntryAtPosition(int pos, bool &isHigh) const
{
    isHigh = true;
    if (pos < 0)
        return -1;
    // last is the block offset of the final byte of the entries walked so far. With sizes 1, 2, 1:
    // entry 0 takes byte 0, entry 1 takes bytes 1 (high) and 2 (low), and entry 2 takes byte 3.
    int last = -1;
    for (int i = 0; i < Table.size(); ++i) {
        const TBaseDat &entry = Table[i];
        if (entry.Size == 2) {
            last += 2;
            if (last - 1 == pos) {
                isHigh = true;
                return i;
            }
            if (last == pos) {
                isHigh = false;
                return i;
            }
        } else {
            last += 1;
            if (last == pos) {
                isHigh = true;
                return i;
            }
        }
        // The offset has been passed without a match, so no later entry can hold it.
        if (last > pos)
            break;
    }
    isHigh = true;
    return -1;
}

int TObject_QuorixBaseDat::BlockLength() const
{
    // Sum of all entry sizes: each one-byte entry adds 1, each two-byte entry adds 2.
    int length = 0;
    for (const TBaseDat &entry : Table)
        length += entry.Size;
    return length;
}

void TObject_QuorixBaseDat::StoreReceivedByte(int index, quint8 b, bool &logRaw, bool isHigh)
{
    // Cleared first, so every early return reports no raw logging.
    logRaw = false;
    if (index < 0 || index >= Table.size())
        return;
    TBaseDat &entry = Table[index];
    if (entry.Id == 11) {
        // Switch: the upper bits carry other meanings, unpacked by the data object.
        entry.HighByte = quint8(b & 7);
        entry.Value = entry.HighByte;
        entry.Received = true;
        logRaw = true;
        return;
    }
    // Reserved1 is logged raw but stored like any other entry.
    if (entry.Id == 37)
        logRaw = true;
    if (entry.Size != 2) {
        entry.HighByte = b;
        entry.Value = b;
        entry.Received = true;
    } else if (isHigh) {
        entry.HighByte = b;
        entry.Value = b;
    } else {
        entry.LowByte = b;
        entry.Value = combined(entry);
        entry.Received = true;
    }
}

const TBaseDat *TObject_QuorixBaseDat::find(const TBaseDatArray &array, int id) const
{
    const int index = indexIn(array, id);
    // The pointer stays valid only while the array is not modified.
    return index < 0 ? nullptr : &array[index];
}

TBaseDat *TObject_QuorixBaseDat::findCurrent(int id)
{
    const int index = indexIn(Table, id);
    return index < 0 ? nullptr : &Table[index];
}

quint16 TObject_QuorixBaseDat::GetValue(int id) const
{
    const TBaseDat *entry = find(Table, id);
    // An unknown id reads as 0, the same as a real zero value.
    return entry ? entry->Value : 0;
}

quint16 TObject_QuorixBaseDat::GetReferenceValue(int id) const
{
    const TBaseDat *entry = find(Reference, id);
    return entry ? entry->Value : 0;
}

void TObject_QuorixBaseDat::GetValueAndReference(int id, quint16 &value, quint16 &reference) const
{
    value = GetValue(id);
    reference = GetReferenceValue(id);
}

QString TObject_QuorixBaseDat::GetValueText(int id) const
{
    const TBaseDat *entry = find(Table, id);
    return entry ? QString::number(entry->Value) : QString();
}

QString TObject_QuorixBaseDat::GetReferenceValueText(int id) const
{
    const TBaseDat *entry = find(Reference, id);
    return entry ? QString::number(entry->Value) : QString();
}

quint8 TObject_QuorixBaseDat::GetByte(int id, bool high) const
{
    const TBaseDat *entry = find(Table, id);
    return entry ? (high ? entry->HighByte : entry->LowByte) : 0;
}

quint8 TObject_QuorixBaseDat::GetReferenceByte(int id, bool high) const
{
    const TBaseDat *entry = find(Reference, id);
    return entry ? (high ? entry->HighByte : entry->LowByte) : 0;
}

void TObject_QuorixBaseDat::SetValue(int id, quint16 v)
{
    if (TBaseDat *entry = findCurrent(id))
        assign(*entry, v);
}

void TObject_QuorixBaseDat::SetValueAt(int index, quint16 v)
{
    if (index >= 0 && index < Table.size())
        assign(Table[index], v);
}

void TObject_QuorixBaseDat::SetHighByte(int id, quint8 b)
{
    TBaseDat *entry = findCurrent(id);
    if (!entry)
        return;
    if (entry->Size != 2) {
        // A one-byte entry's only byte is its value; HighByte * 256 would corrupt it.
        assign(*entry, b);
        return;
    }
    // Only the high half changes; LowByte is kept and Value is recombined from both bytes.
    entry->HighByte = b;
    entry->Value = combined(*entry);
}

void TObject_QuorixBaseDat::SetLowByte(int id, quint8 b)
{
    TBaseDat *entry = findCurrent(id);
    if (!entry || entry->Size != 2)
        return; // a one-byte entry has no low byte
    entry->LowByte = b;
    entry->Value = combined(*entry);
}

int TObject_QuorixBaseDat::GetBit(int id, int bit) const
{
    if (!validBit(bit))
        return 0;
    // Taken from Value, so a two-byte entry exposes only bits of its low byte.
    return (GetValue(id) >> bit) & 1;
}

int TObject_QuorixBaseDat::GetReferenceBit(int id, int bit) const
{
    if (!validBit(bit))
        return 0;
    return (GetReferenceValue(id) >> bit) & 1;
}

void TObject_QuorixBaseDat::SetBit(int id, int bit, bool on)
{
    TBaseDat *entry = findCurrent(id);
    if (!entry || !validBit(bit))
        return;
    // Only Value changes. The byte fields keep their old contents until the next assign.
    const quint16 mask = quint16(1u << bit);
    entry->Value = on ? quint16(entry->Value | mask) : quint16(entry->Value & ~mask);
}

bool TObject_QuorixBaseDat::BindTrackBarRange(int id, TrackBarRangeTarget &bar) const
{
    int minimum = 0;
    // These bounds apply only to MinTimingRangeId. Every other id takes its entry's Min and Max.
    int maximum = 250;
    if (id != MinTimingRangeId) {
        const TBaseDat *entry = find(Table, id);
        if (!entry)
            return false;
        minimum = entry->Min;
        maximum = entry->Max;
    }
    // The range is set before the labels and the look, so the labels always show the bounds just
    // applied.
    bar.setRange(minimum, maximum);
    bar.setMaxLabelText(QString::number(maximum));
    bar.setMinLabelText(QString::number(minimum));
    StyleTrackBar(bar);
    return true;
}

void TObject_QuorixBaseDat::StyleTrackBar(TrackBarRangeTarget &bar)
{
    bar.applyLook(TrackBarLook{});
}

QString TObject_QuorixBaseDat::PadNumber(quint16 v)
{
    // 42 becomes "   42"; 65535 fills all five characters exactly.
    return QString::number(v).rightJustified(5, u' ');
}
