#pragma once

#include "model/fixedblock.h"
#include "model/fixedparams.h"
#include "model/parameterid.h"
#include "model/tadd.h"
#include "model/tcolour.h"
#include "model/tobject_quorixbasedat.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

using TDynamicStringArray = QStringList;

// Where the data shown came from.
enum TDataSource : quint8
{
    SourceNone = 0,
    SourceSettingsFile = 1,
    SourceController = 2,
    SourceDataLog = 3,
};

// One controller's data and nothing else: the parameter table, the fixed fields that mirror
// block bytes 0 to 17 with their reference copy, the additional information, the data
// source and the firmware version. The link keeps its own state and the chosen port
// (link/linksession.h); the interface language, the standard pole count and the data log's
// columns are program settings (base/language.h, files/programsettings.h); the state colours
// are constants (model/tcolour.h).
// No member throws, reads outside its buffers or changes the object unless it says so.
class TObject_Quorix
{
public:
    // Firmware thresholds (× 10).
    static constexpr int OldestSupportedFirmware = FirmwareLevel::OldestSupported;
    static constexpr int TimingBitsFirmware = FirmwareLevel::TimingBits;
    static constexpr int ChecksumFirmware = FirmwareLevel::Checksum;

    // Create.
    TObject_Quorix();
    ~TObject_Quorix();
    TObject_Quorix(const TObject_Quorix &) = delete;
    TObject_Quorix &operator=(const TObject_Quorix &) = delete;

    // --- Parameter data
    TObject_QuorixBaseDat ParamTable;
    tAdd AddInfo;
    tAdd ReferenceAddInfo;
    TFixedParams Fixed;          // StartAmp ... OnAfterUSB
    TFixedParams ReferenceFixed; // the same at the last snapshot

    // --- Source of the data
    quint8 Source = SourceNone;
    quint8 ReferenceSource = SourceNone;

    // --- Firmware
    int FirmwareX10 = 0; // firmware × 10, 72 = 7.2
    bool Fw61Detected = false;
    bool Marker253 = false;
    bool Marker252 = false;
    bool TempExceeded = false; // bit 6 of byte 11 seen; cleared when a write begins

    // --- Operations
    // Defaults: rebuilt table, fixed fields 0 (Softgas kept from the table's reference,
    // Polzahl the low byte of standardPoles, the user's standard pole count), source none,
    // and the reference equal to all that.
    void Reset(int standardPoles = 2);
    // Makes the current state the reference.
    void Snapshot();
    // Makes this object a copy of other (for the backup taken before a read).
    void CopyFrom(const TObject_Quorix &other);
    // Turns the received block (its bytes, zero where nothing arrived) into the fixed fields,
    // takes the snapshot and takes the firmware version from the block.
    void Unpack(const QList<quint8> &block);
    // Bytes 0 to 16 of a write, from the fixed fields and FirmwareX10.
    std::array<quint8, FixedBlock::PackedLength> PackFixedBytes() const;
    void SetAssumedFirmware(int x10);
    // False, after an error message, when BrakeMin > BrakeMax.
    bool CheckBrakeRange() const;

    // Bit access for the bit-set parameters (id 15 is the fixed Reserved, any other id
    // the table). Bits outside 0..7 read as 0 and change nothing.
    int GetParamBit(int id, int bit) const;
    int GetReferenceReservedBit(int bit) const;
    void SetReservedBit(int bit, bool on);
    void GetBitPair(int id, int bit, int &referenceBit, int &currentBit) const;

    // Colour of an unchanged value for the current Source.
    TColour MarkColour() const;

    // The OverallGear of a 100 % telemetry correction factor for the table's gearing
    // (13263 for the built table): the value a reset starts with. Never divides by zero.
    static quint16 DefaultOverallGear(const TObject_QuorixBaseDat &table);
};
