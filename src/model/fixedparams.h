#pragma once

#include <QString>
#include <QtGlobal>

// The 21 one-byte fields that mirror block bytes 0 to 17 (plus the pole count, which is
// not in the block), in storage order. Copies are always made of the whole group.
struct TFixedParams
{
    quint8 StartAmp = 0;
    quint8 AmpLimit = 0;
    quint8 Turbo = 0;
    quint8 BrakeMin = 0;
    quint8 BrakeMax = 0;
    quint8 AutoBrake = 0;
    quint8 FullBrake = 0;
    quint8 Reserved1Copy = 0;
    bool ABS = false;
    quint8 RPMLimit = 0;
    quint8 Polzahl = 0;
    quint8 Frequency = 0;
    quint8 Reserved = 0; // bit set
    quint8 MaxReverse = 0;
    quint8 Softgas = 0;
    quint8 PowerCurve = 0;
    quint8 Autogas = 0;
    quint8 Switch = 0;
    quint8 Timing = 0;
    quint8 TimingWith = 0;
    bool OnAfterUSB = false;

    friend bool operator==(const TFixedParams &, const TFixedParams &) = default;

    static constexpr int FieldCount = 21;
    // Field name at storage position 0..20 (the settings key); empty outside.
    static QString FieldName(int position);
    // Field by storage position; booleans read as 0/1. 0 / no change outside 0..20.
    quint8 GetAt(int position) const;
    void SetAt(int position, quint8 value);

    // Ids under which the editor addresses the fields: the table ids of bytes 0 to 16
    // (0..11, 13..16, 18) and 12 OnAfterUSB, 17 TimingWith, 19 Polzahl.
    // Reserved1Copy has no id. Unknown ids read as 0 (found false) and change nothing.
    static int PositionOfId(int id); // storage position, or -1
    quint8 GetById(int id, bool *found = nullptr) const;
    void SetById(int id, quint8 value);
};
