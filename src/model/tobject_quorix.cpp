/*
 * Holds one controller's data and keeps a reference copy of all of it, so that any value can be
 * compared with its state at the last snapshot. Reset rebuilds the table, recomputes OverallGear
 * from the rebuilt gearing, clears the fixed fields and makes the result its own reference. Unpack
 * decodes the received fixed bytes and then takes the snapshot, so values that were just read
 * compare as unchanged. Bit access sends id 15 to Fixed.Reserved and every other id to the table,
 * for both the current and the reference side.
 */
#include "model/tobject_quorix.h"
#include "model/parameterid.h"

#include "base/language.h"
#include "base/prompt.h"
#include "model/brakerange.h"

#include <cmath>
#include <numbers>

namespace {

// Largest quint16, the ceiling DefaultOverallGear clamps to.
constexpr quint16 kOverallGearLimit = 65535;

bool validBit(int bit)
{
    return bit >= 0 && bit <= 7;
}

// Bit numbers outside 0..7 read as 0. For example, value 0x05 gives 1 at bit 2 and 0 at bit 1.
int bitOf(unsigned value, int bit)
{
    return validBit(bit) ? int((value >> bit) & 1u) : 0;
}

} // namespace

TObject_Quorix::TObject_Quorix() = default;

TObject_Quorix::~TObject_Quorix() = default;

quint16 TObject_Quorix::DefaultOverallGear(const TObject_QuorixBaseDat &table)
{
    // The OverallGear of a 100 % correction factor for the table's telemetry gearing:
    // 100 × k × (InternGear / 10) × MainGear × 100000 / (TireDiam × Pinion × π × 60),
    // k the miles factor when bit 1 of Telemetry is set.
    const double k = (table.GetValue(ParamId::Telemetry) & 0x02) ? 1.60935 : 1.0;
    // InternGear is taken in tenths. Example with k 1, InternGear 10, MainGear 1, TireDiam 1 and
    // Pinion 1: numerator 1e7, divisor 60π ≈ 188.5, result 53052.
    const double numerator = 100.0 * k * (table.GetValue(ParamId::InternGear) / 10.0) *
                             double(table.GetValue(ParamId::MainGear)) * 100000.0;
    const double divisor = double(table.GetValue(ParamId::TireDiam)) *
                           double(table.GetValue(ParamId::Pinion)) * std::numbers::pi * 60.0;
    // A zero InternGear or MainGear gives 0. Otherwise a zero TireDiam or Pinion gives the ceiling
    // instead of a division by zero.
    if (numerator <= 0.0)
        return 0;
    if (divisor <= 0.0)
        return kOverallGearLimit;
    // Rounds half up: 53051.6 becomes 53052. Anything above 65535 is capped.
    const double gear = std::floor(numerator / divisor + 0.5);
    return gear > kOverallGearLimit ? kOverallGearLimit : quint16(gear);
}

void TObject_Quorix::Reset(int standardPoles)
{
    ParamTable.Build();
    // Computed from the freshly built table, so the gearing defaults decide the starting value.
    ParamTable.SetValue(ParamId::OverallGear, DefaultOverallGear(ParamTable));
    Source = SourceNone;

    // Softgas keeps the value of the last snapshot (Build leaves the reference alone).
    const quint8 softgas = quint8(ParamTable.GetReferenceValue(ParamId::Softgas) & 0xFF);
    Fixed = TFixedParams{};
    // Only the low byte counts: 258 gives 2.
    Fixed.Polzahl = quint8(standardPoles & 0xFF);
    Fixed.Softgas = softgas;

    ReferenceAddInfo = AddInfo;
    ReferenceFixed = Fixed;
    Source = SourceNone;
    ReferenceSource = SourceNone;
    // Reference equals Table after a reset, so nothing shows as changed until the user edits.
    ParamTable.Reference = ParamTable.Table;
}

void TObject_Quorix::Snapshot()
{
    // Every current part overwrites its reference. The bit pairs and reference values then compare
    // against this state.
    ReferenceAddInfo = AddInfo;
    ReferenceFixed = Fixed;
    ReferenceSource = Source;
    ParamTable.Reference = ParamTable.Table;
}

void TObject_Quorix::CopyFrom(const TObject_Quorix &other)
{
    // Self-copy is a no-op. Marker253, Marker252 and TempExceeded are not copied and keep their
    // values.
    if (&other == this)
        return;
    ParamTable.Table = other.ParamTable.Table;
    ParamTable.Reference = other.ParamTable.Reference;
    AddInfo = other.AddInfo;
    ReferenceAddInfo = other.ReferenceAddInfo;
    Fixed = other.Fixed;
    ReferenceFixed = other.ReferenceFixed;
    Source = other.Source;
    ReferenceSource = other.ReferenceSource;
    // The firmware decides how the data are encoded and which settings apply, so a
    // restored copy must carry the firmware it was read with.
    FirmwareX10 = other.FirmwareX10;
    Fw61Detected = other.Fw61Detected;
}

void TObject_Quorix::Unpack(const QList<quint8> &block)
{
    Source = SourceController;
    ReferenceSource = SourceController;

    // Zero-filled first, so a short block leaves its missing bytes 0; bytes beyond UnpackedLength
    // are ignored.
    std::array<quint8, FixedBlock::UnpackedLength> bytes{};
    for (int i = 0; i < FixedBlock::UnpackedLength && i < block.size(); ++i)
        bytes[i] = block[i];
    // Decodes with FirmwareX10 as it was before this call; the block's firmware only takes effect
    // at the end.
    FixedBlock::unpack(bytes, FirmwareX10, Fixed, TempExceeded);

    Snapshot();
    // Read from the table's Firmware entry, so the received bytes must already be stored in the
    // table when Unpack runs.
    FirmwareX10 = ParamTable.GetValue(ParamId::Firmware);
}

std::array<quint8, FixedBlock::PackedLength> TObject_Quorix::PackFixedBytes() const
{
    return FixedBlock::pack(Fixed, FirmwareX10);
}

void TObject_Quorix::SetAssumedFirmware(int x10)
{
    FirmwareX10 = x10;
    // Above 6.0 only: 61 sets it, 60 clears it.
    Fw61Detected = x10 > 60;
}

bool TObject_Quorix::CheckBrakeRange() const
{
    if (BrakeRangeValid(Fixed))
        return true;
    // The message comes in German or English, whichever pickText chooses.
    prompt().inform(
        pickText(QStringLiteral("Fehler : BrakeMin > BrakeMax\nSchreibvorgang wird abgebrochen!"),
                 QStringLiteral("Error : BrakeMin > BrakeMax\nWrite Data is Cancelled!")));
    return false;
}

int TObject_Quorix::GetParamBit(int id, int bit) const
{
    if (id == ParamId::Reserved)
        return bitOf(Fixed.Reserved, bit);
    return ParamTable.GetBit(id, bit);
}

int TObject_Quorix::GetReferenceReservedBit(int bit) const
{
    return bitOf(ReferenceFixed.Reserved, bit);
}

void TObject_Quorix::SetReservedBit(int bit, bool on)
{
    if (!validBit(bit))
        return;
    // Bit 3 gives mask 0x08. Only the current Fixed.Reserved changes, never its reference.
    const quint8 mask = quint8(1u << bit);
    Fixed.Reserved = on ? quint8(Fixed.Reserved | mask) : quint8(Fixed.Reserved & ~mask);
}

void TObject_Quorix::GetBitPair(int id, int bit, int &referenceBit, int &currentBit) const
{
    if (id == ParamId::Reserved) {
        referenceBit = bitOf(ReferenceFixed.Reserved, bit);
        currentBit = bitOf(Fixed.Reserved, bit);
        return;
    }
    referenceBit = ParamTable.GetReferenceBit(id, bit);
    currentBit = ParamTable.GetBit(id, bit);
}

TColour TObject_Quorix::MarkColour() const
{
    // Source is a plain byte, so any value outside the four sources falls to the button-face
    // colour.
    switch (Source) {
    case SourceNone:
        return StateColours::NoData;
    case SourceSettingsFile:
    case SourceController:
    case SourceDataLog:
        return StateColours::Unchanged;
    default:
        return TColour::buttonFace();
    }
}
