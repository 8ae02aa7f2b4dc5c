#pragma once

#include "model/parameterid.h"
#include "model/tbasedat.h"

#include <QString>

class TrackBarRangeTarget;

// The ordered table of the controller's 66 block entries with a current and a reference
// copy. Table order is block order: each entry begins where the previous one ended.
// Every lookup of an id that is not in the table gives 0, -1, false or an empty text;
// every setter ignores it. Nothing here throws or reads outside the table.
class TObject_QuorixBaseDat
{
public:
    static constexpr int EntryCount = 66;
    static constexpr int FullBlockLength = 77;
    // The range id the editor uses for the minimal timing time; not a table entry.
    static constexpr int MinTimingRangeId = ParamId::MinTimingRange;

    // Builds Table and sets Reference to a copy of it.
    TObject_QuorixBaseDat();

    TBaseDatArray Table;     // current records
    TBaseDatArray Reference; // state at the last snapshot

    // Refills Table with the 66 entries and their initial values; Reference stays.
    void Build();

    int IndexOfId(int id) const;
    int IndexOfKey(const QString &key) const; // exact key, -1 when unknown
    // Table position of the entry occupying block byte pos, or -1 (isHigh then true).
    int EntryAtPosition(int pos, bool &isHigh) const;
    int BlockLength() const;

    // Stores one received byte into the entry at table position index (-1 or any
    // position outside the table: nothing, logRaw false). logRaw asks the read/write
    // log to show the raw byte (Switch and Reserved1).
    void StoreReceivedByte(int index, quint8 b, bool &logRaw, bool isHigh);

    quint16 GetValue(int id) const;
    quint16 GetReferenceValue(int id) const;
    void GetValueAndReference(int id, quint16 &value, quint16 &reference) const;
    QString GetValueText(int id) const;
    QString GetReferenceValueText(int id) const;
    quint8 GetByte(int id, bool high) const;
    quint8 GetReferenceByte(int id, bool high) const;

    void SetValue(int id, quint16 v);
    void SetValueAt(int index, quint16 v);
    void SetHighByte(int id, quint8 b);
    void SetLowByte(int id, quint8 b);

    // Bit 0..7 of the low byte of Value; 0 for any other bit number.
    int GetBit(int id, int bit) const;
    int GetReferenceBit(int id, int bit) const;
    // Sets or clears bit 0..7 in Value; HighByte and LowByte stay.
    void SetBit(int id, int bit, bool on);

    // Gives the track bar the entry's range and range texts and the common look;
    // id 41 gets 0..250. Returns false (bar untouched) for any other unknown id.
    bool BindTrackBarRange(int id, TrackBarRangeTarget &bar) const;
    static void StyleTrackBar(TrackBarRangeTarget &bar);

    // v right-aligned in 5 characters with leading blanks.
    static QString PadNumber(quint16 v);

private:
    const TBaseDat *find(const TBaseDatArray &array, int id) const;
    TBaseDat *findCurrent(int id);
};
