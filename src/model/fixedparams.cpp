/*
 * Gives TFixedParams access by index. visitField maps a storage position to its member and runs a
 * visitor on it. GetAt, SetAt and FieldName range-check the position first. kPositionOfId turns
 * editor ids into storage positions, so GetById and SetById go from id to position to field.
 */
#include "model/fixedparams.h"

#include <array>
#include <type_traits>

namespace {

constexpr std::array<const char *, TFixedParams::FieldCount> kNames{
    "StartAmp",      "AmpLimit",   "Turbo",    "BrakeMin", "BrakeMax",  "AutoBrake",  "FullBrake",
    "Reserved1Copy", "ABS",        "RPMLimit", "Polzahl",  "Frequency", "Reserved",   "MaxReverse",
    "Softgas",       "PowerCurve", "Autogas",  "Switch",   "Timing",    "TimingWith", "OnAfterUSB",
};

// Storage position of each editor id 0..19.
constexpr std::array<int, 20> kPositionOfId{
    1,  // 0 AMP Limit
    2,  // 1 Turbo
    3,  // 2 BrakeMin
    4,  // 3 BrakeMax
    0,  // 4 Start Amp
    5,  // 5 Auto Brake
    11, // 6 Frequency
    15, // 7 PowerCurve
    16, // 8 Autogas
    6,  // 9 FullBrake
    13, // 10 MaxReverse
    17, // 11 Switch
    20, // 12 OnAfterUSB
    8,  // 13 ABS
    9,  // 14 RPMLimit
    12, // 15 Reserved
    18, // 16 Timing
    19, // 17 TimingWith
    14, // 18 Softgas
    10, // 19 Polzahl
};

// The default branch takes every position above 19, so callers must check the range first or they
// reach OnAfterUSB.
template <typename Group, typename Visitor> auto visitField(Group &g, int position, Visitor &&visit)
{
    switch (position) {
    case 0:
        return visit(g.StartAmp);
    case 1:
        return visit(g.AmpLimit);
    case 2:
        return visit(g.Turbo);
    case 3:
        return visit(g.BrakeMin);
    case 4:
        return visit(g.BrakeMax);
    case 5:
        return visit(g.AutoBrake);
    case 6:
        return visit(g.FullBrake);
    case 7:
        return visit(g.Reserved1Copy);
    case 8:
        return visit(g.ABS);
    case 9:
        return visit(g.RPMLimit);
    case 10:
        return visit(g.Polzahl);
    case 11:
        return visit(g.Frequency);
    case 12:
        return visit(g.Reserved);
    case 13:
        return visit(g.MaxReverse);
    case 14:
        return visit(g.Softgas);
    case 15:
        return visit(g.PowerCurve);
    case 16:
        return visit(g.Autogas);
    case 17:
        return visit(g.Switch);
    case 18:
        return visit(g.Timing);
    case 19:
        return visit(g.TimingWith);
    default:
        return visit(g.OnAfterUSB);
    }
}

} // namespace

QString TFixedParams::FieldName(int position)
{
    if (position < 0 || position >= FieldCount)
        return QString();
    return QString::fromLatin1(kNames[position]);
}

quint8 TFixedParams::GetAt(int position) const
{
    if (position < 0 || position >= FieldCount)
        return 0;
    // Booleans convert to 0 or 1.
    return visitField(*this, position, [](const auto &field) { return quint8(field); });
}

void TFixedParams::SetAt(int position, quint8 value)
{
    if (position < 0 || position >= FieldCount)
        return;
    visitField(*this, position, [value](auto &field) {
        using Field = std::remove_reference_t<decltype(field)>;
        // Any nonzero value sets a boolean field to true.
        if constexpr (std::is_same_v<Field, bool>)
            field = value != 0;
        else
            field = value;
    });
}

int TFixedParams::PositionOfId(int id)
{
    if (id < 0 || id >= int(kPositionOfId.size()))
        return -1;
    return kPositionOfId[id];
}

quint8 TFixedParams::GetById(int id, bool *found) const
{
    // An unknown id gives -1, which GetAt answers with 0, and found tells the two zeros apart.
    const int position = PositionOfId(id);
    if (found)
        *found = position >= 0;
    return GetAt(position);
}

void TFixedParams::SetById(int id, quint8 value)
{
    SetAt(PositionOfId(id), value);
}
