/*
 * Tests for TObject_Quorix: Fixed is unpacked from the first 17 bytes of a received block and
 * packed back, next to a parameter table and reference copies that record the last read. Most
 * tests push a block through receive, which stores each byte into the table as the link does and
 * returns a 77-byte buffer, and then call Unpack on that buffer. Byte 15 is decoded with the
 * FirmwareX10 set before Unpack, so tests set the firmware first. Reset, Snapshot, CopyFrom, the
 * brake-range prompt, bit access, the mark colour and field access by id and by position are
 * covered as well.
 */
#include "tst_quorixobject.h"

#include "base/language.h"
#include "commands/globalconfig.h"
#include "editor/conversions.h"
#include "editor/quorixconversions.h"
#include "files/programsettings.h"
#include "model/tobject_quorix.h"
#include "scriptedprompt.h"

#include <QTest>
#include <QTimer>

namespace {

using Bytes = QList<quint8>;

// Receives a block the way the link does: into the receive buffer, which it returns, and,
// byte by byte, into the table.
Bytes receive(TObject_Quorix &q, const Bytes &block)
{
    // The buffer is always 77 bytes, with zeros beyond the given block, so a short block reads as
    // zeros past its end (including firmware byte 40). Only the given bytes reach the table.
    Bytes received(77, 0);
    for (int pos = 0; pos < block.size() && pos < 77; ++pos) {
        received[pos] = block[pos];
        bool high = false;
        bool raw = false;
        const int index = q.ParamTable.EntryAtPosition(pos, high);
        // Positions go one by one through EntryAtPosition, so a two-byte entry gets its high byte
        // and then its low byte, as on a real receive.
        q.ParamTable.StoreReceivedByte(index, block[pos], raw, high);
    }
    return received;
}

// Builds length zero bytes and overwrites the start with the listed values. The firmware value
// goes to byte 40 only when the block reaches it: blockOf({}, 17, 80) carries no firmware byte.
// The list must not be longer than length.
Bytes blockOf(std::initializer_list<int> first, int length, int firmwareX10 = -1)
{
    Bytes b(length, 0);
    int i = 0;
    for (const int v : first)
        b[i++] = quint8(v);
    if (firmwareX10 >= 0 && length > 40)
        b[40] = quint8(firmwareX10);
    return b;
}

// Converts the packed fixed bytes to Bytes, so they compare directly with slices of a block.
Bytes fixedBytes(const TObject_Quorix &q)
{
    const auto packed = q.PackFixedBytes();
    return Bytes(packed.begin(), packed.end());
}

} // namespace

// Registers Bytes so it can serve as a QTest data column.
Q_DECLARE_METATYPE(Bytes)

void TestQuorixObject::init()
{
    // Every test starts in English; checkBrakeRange switches the language per row.
    Language::setLetter(QStringLiteral("E"));
}

// A fresh object has no source, firmware 0, both flags off and a table reference equal to the
// table. The state colours are fixed values.
void TestQuorixObject::createdState()
{
    TObject_Quorix q;
    QCOMPARE(q.Source, quint8(0));
    QCOMPARE(q.FirmwareX10, 0);
    QVERIFY(!q.Fw61Detected && !q.TempExceeded);
    QCOMPARE(StateColours::Unchanged, TColour::rgb(75, 213, 30));
    QCOMPARE(StateColours::Changed, TColour::rgb(255, 74, 74));
    QCOMPARE(q.ParamTable.Reference, q.ParamTable.Table);
}

// There are 56 columns, ids equal positions and all are visible. BuildLogColumns replaces whatever
// the list held: a one-entry list (id 7, hidden) comes back equal to BuiltLogColumns.
void TestQuorixObject::logColumns()
{
    const StoredProgramSettings s;
    QCOMPARE(s.LogColumns.size(), 56);
    QCOMPARE(s.LogColumns, BuiltLogColumns());
    for (int i = 0; i < s.LogColumns.size(); ++i) {
        QCOMPARE(s.LogColumns[i].Id, i);
        QVERIFY(s.LogColumns[i].Visible);
    }
    QCOMPARE(s.LogColumns[0].Name, QStringLiteral("AMPLimit"));
    QCOMPARE(s.LogColumns[17].Name, QStringLiteral("Armature"));
    QCOMPARE(s.LogColumns[23].Name, QStringLiteral("LogDateTime"));
    QCOMPARE(s.LogColumns[55].Name, QStringLiteral("Reserved4"));

    tLogDatArray list{tLogDat{7, false, QStringLiteral("x")}};
    BuildLogColumns(list);
    QCOMPARE(list, BuiltLogColumns());
}

// The config holds two distinct objects, and CopyFrom carries a fixed field from the current one
// into the backup.
void TestQuorixObject::globalConfigHoldsTwoObjects()
{
    GlobalConfig config(QStringLiteral("/opt/zq"), QStringLiteral("11.6.5.0"));
    QVERIFY(&config.quorix() != &config.backupQuorix());
    config.quorix().Fixed.BrakeMax = 42;
    config.backupQuorix().CopyFrom(config.quorix());
    QCOMPARE(config.backupQuorix().Fixed.BrakeMax, quint8(42));
}

// In byte 11 the low three bits are Switch, bit 7 is OnAfterUSB and bit 6 sets TempExceeded.
// Packing writes back only bits 7 and 0..2, so 0xC5 packs to 0x85 and 0x3E packs to 0x06.
void TestQuorixObject::switchByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("switchValue");
    QTest::addColumn<bool>("onAfterUsb");
    QTest::addColumn<bool>("tempExceeded");
    QTest::addColumn<int>("packed");

    QTest::newRow("0xC5") << 0xC5 << 5 << true << true << 0x85;
    QTest::newRow("0x40 temperature only") << 0x40 << 0 << false << true << 0x00;
    QTest::newRow("0x80 on after USB") << 0x80 << 0 << true << false << 0x80;
    QTest::newRow("0x07") << 0x07 << 7 << false << false << 0x07;
    QTest::newRow("0x3E other bits dropped") << 0x3E << 6 << false << false << 0x06;
}

void TestQuorixObject::switchByte()
{
    QFETCH(int, byte);
    QFETCH(int, switchValue);
    QFETCH(bool, onAfterUsb);
    QFETCH(bool, tempExceeded);
    QFETCH(int, packed);

    TObject_Quorix q;
    q.Unpack(receive(q, blockOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, byte}, 17)));
    QCOMPARE(int(q.Fixed.Switch), switchValue);
    QCOMPARE(q.Fixed.OnAfterUSB, onAfterUsb);
    QCOMPARE(q.TempExceeded, tempExceeded);
    QCOMPARE(int(fixedBytes(q).at(11)), packed);
    // The table keeps Switch as byte & 7, apart from the flags.
    QCOMPARE(int(q.ParamTable.GetValue(11)), byte & 7);
}

// Unpack with byte 11 at 0 leaves TempExceeded true: bit 6 can set the flag but never clears it.
void TestQuorixObject::tempExceededIsOnlySet()
{
    TObject_Quorix q;
    q.TempExceeded = true;
    q.Unpack(receive(q, blockOf({}, 17)));
    QVERIFY(q.TempExceeded);
}

// Only exactly 1 turns ABS on; 2 and 255 read as off and pack as 0.
void TestQuorixObject::absByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("abs");
    QTest::addColumn<int>("packed");
    QTest::newRow("0") << 0 << false << 0;
    QTest::newRow("1") << 1 << true << 1;
    QTest::newRow("2 is not on") << 2 << false << 0;
    QTest::newRow("255") << 255 << false << 0;
}

void TestQuorixObject::absByte()
{
    QFETCH(int, byte);
    QFETCH(bool, abs);
    QFETCH(int, packed);

    TObject_Quorix q;
    q.Unpack(receive(q, blockOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, byte}, 17)));
    QCOMPARE(q.Fixed.ABS, abs);
    QCOMPARE(int(fixedBytes(q).at(12)), packed);
}

// Below 90, byte 15 splits into Timing (bits 0..2) and TimingWith (bits 3..4) and packs through
// 0x1F, so 0x1B gives 3 and 3. From 90, Timing is 0 and the lowest set bit k among bits 0..4 gives
// TimingWith (k + 1) % 3, or 0 if none is set. That value is also the packed byte: 0x14 has bit 2
// lowest, so it gives 0.
void TestQuorixObject::timingByteByFirmware_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("timing");
    QTest::addColumn<int>("timingWith");
    QTest::addColumn<int>("packed");

    QTest::newRow("7.2 0x1B") << 72 << 0x1B << 3 << 3 << 0x1B;
    QTest::newRow("7.2 0xFF upper bits dropped") << 72 << 0xFF << 7 << 3 << 0x1F;
    QTest::newRow("8.9 still fields") << 89 << 0x1B << 3 << 3 << 0x1B;
    QTest::newRow("9.0 0x1B bit 0 decides") << 90 << 0x1B << 0 << 1 << 0x01;
    QTest::newRow("10.0 0x1B") << 100 << 0x1B << 0 << 1 << 0x01;
    QTest::newRow("10.0 bit 1") << 100 << 0x02 << 0 << 2 << 0x02;
    QTest::newRow("10.0 bit 2") << 100 << 0x04 << 0 << 0 << 0x00;
    QTest::newRow("10.0 bit 3") << 100 << 0x08 << 0 << 1 << 0x01;
    QTest::newRow("10.0 bit 4") << 100 << 0x10 << 0 << 2 << 0x02;
    QTest::newRow("10.0 bits 2 and 4, bit 2 decides") << 100 << 0x14 << 0 << 0 << 0x00;
    QTest::newRow("10.0 only upper bits") << 100 << 0xE0 << 0 << 0 << 0x00;
}

void TestQuorixObject::timingByteByFirmware()
{
    QFETCH(int, firmware);
    QFETCH(int, byte);
    QFETCH(int, timing);
    QFETCH(int, timingWith);
    QFETCH(int, packed);

    TObject_Quorix q;
    q.FirmwareX10 = firmware; // from the preamble
    // The block's firmware byte equals the preset, so the firmware used for decoding and the one
    // left afterwards agree.
    q.Unpack(
        receive(q, blockOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, byte}, 77, firmware)));
    QCOMPARE(q.FirmwareX10, firmware);
    QCOMPARE(int(q.Fixed.Timing), timing);
    QCOMPARE(int(q.Fixed.TimingWith), timingWith);
    QCOMPARE(int(fixedBytes(q).at(15)), packed);
}

void TestQuorixObject::unpackPackRoundTrip_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<Bytes>("block");

    // The bytes fit the packable bits. The Switch bytes use only bits 7 and 0..2, ABS is 0 or 1,
    // byte 15 under 7.2 fits 0x1F, and under 10.0 the value 2 decodes to TimingWith 2 and packs
    // back to 2.
    QTest::newRow("7.2 typical") << 72
                                 << blockOf({100, 3, 10, 80, 50, 20, 2, 1, 0, 30, 0, 0x82, 1, 24, 5,
                                             0x12, 80},
                                            77, 72);
    QTest::newRow("10.0 timing bit")
        << 100
        << blockOf({250, 9, 90, 100, 200, 100, 24, 15, 100, 100, 100, 0x86, 0, 200, 0xFF, 2, 200},
                   77, 100);
    QTest::newRow("all zero") << 0 << blockOf({}, 77, 0);
    QTest::newRow("largest values") << 72
                                    << blockOf({255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                                255, 0x87, 1, 255, 255, 0x1F, 255, 255},
                                               77, 72);
}

void TestQuorixObject::unpackPackRoundTrip()
{
    QFETCH(int, firmware);
    QFETCH(Bytes, block);

    TObject_Quorix q;
    q.FirmwareX10 = firmware;
    q.Unpack(receive(q, block));
    // Packing returns exactly the first 17 bytes of the block.
    QCOMPARE(fixedBytes(q), block.mid(0, 17));
    // Byte 17 lies beyond the packed bytes and is kept in Reserved1Copy.
    QCOMPARE(q.Fixed.Reserved1Copy, block[17]);
    // The table holds the same bytes, except the upper bits of Switch.
    for (int pos = 0; pos < 17; ++pos) {
        bool high = false;
        const int index = q.ParamTable.EntryAtPosition(pos, high);
        const int expected = pos == 11 ? (block[pos] & 7) : block[pos];
        QCOMPARE(int(q.ParamTable.Table[index].Value), expected);
    }
}

void TestQuorixObject::everyByteValueRoundTrips_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("position");
    for (const int firmware : {0, 72, 89, 90, 100, 255}) {
        for (int position = 0; position < 17; ++position)
            QTest::addRow("fw %d byte %d", firmware, position) << firmware << position;
    }
}

void TestQuorixObject::everyByteValueRoundTrips()
{
    // Whatever a controller sends, packing the unpacked fields gives back the byte minus
    // only the bits that carry no setting (or, for byte 15 from 9.0, its decoded value).
    QFETCH(int, firmware);
    QFETCH(int, position);

    TObject_Quorix q;
    // The same object is reused for all 256 values, and all other bytes are zero, so the other
    // positions must pack as 0. This proves Unpack overwrites every field each time.
    for (int b = 0; b < 256; ++b) {
        q.FirmwareX10 = firmware;
        Bytes block(17, 0);
        block[position] = quint8(b);
        // Unpack gets the 17-byte buffer directly, without receive, so the table plays no part
        // here.
        q.Unpack(block);
        q.FirmwareX10 = firmware; // a short block says nothing about the firmware
        const Bytes packed = fixedBytes(q);
        int expected = b;
        if (position == 11)
            expected = b & 0x87;
        else if (position == 12)
            expected = b == 1 ? 1 : 0;
        else if (position == 15 && firmware < 90)
            expected = b & 0x1F;
        else if (position == 15)
            expected = q.Fixed.TimingWith;
        QCOMPARE(int(packed[position]), expected);
        // From 9.0 the decoded value is at most 2 and Timing is always 0.
        if (position == 15 && firmware >= 90)
            QVERIFY(q.Fixed.TimingWith <= 2 && q.Fixed.Timing == 0);
        for (int other = 0; other < 17; ++other) {
            if (other != position)
                QCOMPARE(int(packed[other]), 0);
        }
    }
}

void TestQuorixObject::unpackFinishesTheRead()
{
    TObject_Quorix q;
    // A non-ASCII AddInfo string checks that the reference copy of AddInfo is taken as well.
    q.AddInfo.Car = QStringLiteral("Käfer");
    q.Unpack(
        receive(q, blockOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 0, 14, 15, 16, 17, 18}, 43, 80)));

    // Unpack records 2 as both Source and ReferenceSource, the value markColour treats as a
    // controller.
    QCOMPARE(q.Source, quint8(2));
    QCOMPARE(q.ReferenceSource, quint8(2));
    // The read values are the reference now.
    QCOMPARE(q.ReferenceFixed, q.Fixed);
    QCOMPARE(q.ParamTable.Reference, q.ParamTable.Table);
    QCOMPARE(q.ReferenceAddInfo, q.AddInfo);
    QCOMPARE(q.Fixed.AmpLimit, quint8(1));
    // Block byte 4 lands in StartAmp, byte 16 in Softgas and byte 17 in Reserved1Copy.
    QCOMPARE(q.Fixed.StartAmp, quint8(5));
    QCOMPARE(q.Fixed.Softgas, quint8(17));
    QCOMPARE(q.Fixed.Reserved1Copy, quint8(18));
    // A 43-byte block reaches the firmware byte (40).
    QCOMPARE(q.FirmwareX10, 80);
}

void TestQuorixObject::unpackTakesFirmwareAfterTheFixedFields()
{
    // Byte 15 is decoded with the firmware known before the block (here none), and only
    // then does the block's own firmware byte count.
    TObject_Quorix q;
    q.Unpack(receive(q, blockOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1B}, 77, 100)));
    // With FirmwareX10 at 0 before the block, 0x1B splits into Timing 3 and TimingWith 3, even
    // though byte 40 then sets the firmware to 100.
    QCOMPARE(int(q.Fixed.Timing), 3);
    QCOMPARE(int(q.Fixed.TimingWith), 3);
    QCOMPARE(q.FirmwareX10, 100);

    TObject_Quorix shortRead;
    shortRead.FirmwareX10 = 100;
    // The buffer from receive is 77 bytes with 0 at byte 40, so FirmwareX10 ends at 0 rather than
    // keeping 100.
    shortRead.Unpack(receive(shortRead, blockOf({}, 17)));
    QCOMPARE(shortRead.FirmwareX10, 0);
}

void TestQuorixObject::unpackShortBuffer_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("empty") << 0;
    QTest::newRow("5 bytes") << 5;
    QTest::newRow("17 bytes") << 17;
}

void TestQuorixObject::unpackShortBuffer()
{
    // A receive buffer shorter than the fixed bytes reads as zeros beyond its end.
    QFETCH(int, length);
    TObject_Quorix q;
    q.Fixed.Reserved1Copy = 99;
    q.Fixed.Softgas = 99;
    // Buffers of 0, 5 or 17 bytes of 0xC1 go to Unpack directly.
    q.Unpack(Bytes(length, 0xC1));
    QCOMPARE(q.Fixed.AmpLimit, quint8(length > 0 ? 0xC1 : 0));
    // Softgas is byte 16, so only the 17-byte buffer reaches it.
    QCOMPARE(q.Fixed.Softgas, quint8(length > 16 ? 0xC1 : 0));
    // Byte 17 lies beyond even the 17-byte buffer, so Reserved1Copy falls from 99 to 0.
    QCOMPARE(q.Fixed.Reserved1Copy, quint8(0));
}

// Reset takes Softgas from ReferenceFixed, which holds 80 after the read, rather than from the
// defaults. Table entry 18 and its reference still go back to 1.
void TestQuorixObject::resetKeepsReferenceSoftgas()
{
    TObject_Quorix q;
    q.Unpack(receive(q, blockOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80}, 17)));
    QCOMPARE(q.Fixed.Softgas, quint8(80));
    q.Reset();
    QCOMPARE(q.Fixed.Softgas, quint8(80));
    QCOMPARE(q.ReferenceFixed.Softgas, quint8(80));
    // The table itself is rebuilt, and so is its reference.
    QCOMPARE(q.ParamTable.GetValue(18), quint16(1));
    QCOMPARE(q.ParamTable.GetReferenceValue(18), quint16(1));
}

// Reset clears both sources, the fixed fields and the flags, takes Polzahl as 258 & 0xFF = 2, and
// rebuilds the table with FullThrottle at 12000. It sets OverallGear to the value for a 100 %
// factor and makes every reference equal to the current data. AddInfo is kept.
void TestQuorixObject::resetDefaults()
{
    TObject_Quorix q;
    q.AddInfo.Motor = QStringLiteral("13.5T");
    q.Source = 1;
    q.ReferenceSource = 3;
    q.Fixed.BrakeMax = 77;
    q.Fixed.ABS = true;
    q.Fixed.OnAfterUSB = true;
    q.ParamTable.SetValue(21, 20000);
    q.Reset(258); // only the low byte of the standard pole count counts

    QCOMPARE(q.Source, quint8(0));
    QCOMPARE(q.ReferenceSource, quint8(0));
    QCOMPARE(q.Fixed.BrakeMax, quint8(0));
    QVERIFY(!q.Fixed.ABS && !q.Fixed.OnAfterUSB);
    QCOMPARE(q.Fixed.Polzahl, quint8(2));
    QCOMPARE(q.Fixed.Softgas, quint8(1)); // the reference of a fresh object
    QCOMPARE(q.ReferenceFixed, q.Fixed);
    QCOMPARE(q.ParamTable.GetValue(21), quint16(12000));
    // OverallGear: a correction factor of 100 % for the built gearing.
    QCOMPARE(q.ParamTable.GetValue(68), quint16(13263));
    // 13263 = 51 * 256 + 207, so the stored bytes agree with the value.
    QCOMPARE(q.ParamTable.GetByte(68, true), quint8(13263 / 256));
    QCOMPARE(q.ParamTable.GetByte(68, false), quint8(13263 % 256));
    QCOMPARE(CorrectionFactor(q), 100);
    QCOMPARE(q.ParamTable.Reference, q.ParamTable.Table);
    QCOMPARE(q.AddInfo.Motor, QStringLiteral("13.5T"));
    QCOMPARE(q.ReferenceAddInfo, q.AddInfo);
}

void TestQuorixObject::resetBytesAgreeWithValues()
{
    // A write after New sends two-byte entries from their bytes: they must carry the
    // values the editor shows (FullThrottle 12000, not 0).
    TObject_Quorix q;
    // A received block first fills the bytes, so Reset has to overwrite them and not only the
    // values.
    receive(q, blockOf({}, 77, 100));
    q.Reset();
    for (const TBaseDat &d : q.ParamTable.Table) {
        if (d.Size == 2)
            QCOMPARE(int(d.HighByte * 256 + d.LowByte), int(d.Value));
        else
            QCOMPARE(int(d.HighByte), int(d.Value & 0xFF));
    }
    QCOMPARE(q.ParamTable.GetByte(21, true), quint8(12000 / 256));
}

void TestQuorixObject::defaultOverallGear_data()
{
    QTest::addColumn<int>("pinion");
    QTest::addColumn<int>("mainGear");
    QTest::addColumn<int>("tireDiam");
    QTest::addColumn<int>("internGear");
    QTest::addColumn<int>("telemetry");

    // Gearings include zero pinion, tire and internal gear and all-255 values, with Telemetry set
    // to 0, 2 or 255.
    QTest::newRow("built") << 10 << 50 << 20 << 10 << 0;
    QTest::newRow("miles") << 10 << 50 << 20 << 10 << 2;
    QTest::newRow("large ratio, limited") << 10 << 140 << 20 << 100 << 2;
    QTest::newRow("pinion 0") << 0 << 50 << 20 << 10 << 0;
    QTest::newRow("tire 0") << 10 << 50 << 0 << 10 << 0;
    QTest::newRow("intern gear 0") << 10 << 50 << 20 << 0 << 0;
    QTest::newRow("all largest") << 255 << 255 << 255 << 255 << 255;
}

void TestQuorixObject::defaultOverallGear()
{
    // The reset value is the editor's OverallGear of a 100 % factor, whatever the gearing.
    QFETCH(int, pinion);
    QFETCH(int, mainGear);
    QFETCH(int, tireDiam);
    QFETCH(int, internGear);
    QFETCH(int, telemetry);

    TObject_Quorix q;
    q.ParamTable.SetValue(64, quint16(pinion));
    q.ParamTable.SetValue(65, quint16(mainGear));
    q.ParamTable.SetValue(66, quint16(tireDiam));
    q.ParamTable.SetValue(67, quint16(internGear));
    q.ParamTable.SetValue(62, quint16(telemetry));
    // The expectation comes from OverallGearFromFactor at a factor of 1.0, with Telemetry bit 1
    // (value 2) as the flag and the gearing read back through telemetryGearingOf.
    QCOMPARE(int(TObject_Quorix::DefaultOverallGear(q.ParamTable)),
             OverallGearFromFactor(1.0, (telemetry & 2) != 0, telemetryGearingOf(q)));
}

void TestQuorixObject::snapshot()
{
    TObject_Quorix q;
    q.AddInfo.Comment = QStringLiteral("Straße");
    q.Fixed.Turbo = 4;
    q.Source = 3;
    q.ParamTable.SetValue(62, 0x42);
    // Snapshot copies AddInfo, Fixed, Source and the table values into their references.
    q.Snapshot();
    QCOMPARE(q.ReferenceAddInfo, q.AddInfo);
    QCOMPARE(q.ReferenceFixed.Turbo, quint8(4));
    QCOMPARE(q.ReferenceSource, quint8(3));
    QCOMPARE(q.ParamTable.GetReferenceValue(62), quint16(0x42));

    // Later edits leave the reference alone.
    q.Fixed.Turbo = 5;
    q.ParamTable.SetValue(62, 0x43);
    QCOMPARE(q.ReferenceFixed.Turbo, quint8(4));
    QCOMPARE(q.ParamTable.GetReferenceValue(62), quint16(0x42));
}

void TestQuorixObject::copyFrom()
{
    TObject_Quorix source;
    // The snapshot catches 30000 while the current value moves on to 31000, so the current and
    // reference layers are checked apart.
    source.ParamTable.SetValue(21, 30000);
    source.Snapshot();
    source.ParamTable.SetValue(21, 31000);
    source.AddInfo.Place = QStringLiteral("Zürich");
    source.Fixed.BrakeMin = 12;
    source.ReferenceFixed.BrakeMin = 11;
    source.Source = 2;
    source.ReferenceSource = 1;
    source.FirmwareX10 = 100;
    source.Fw61Detected = true;

    TObject_Quorix target;
    // CopyFrom carries the table and its reference, AddInfo, Fixed, ReferenceFixed, both sources,
    // the firmware and the Fw61 flag.
    target.CopyFrom(source);
    QCOMPARE(target.ParamTable.Table, source.ParamTable.Table);
    QCOMPARE(target.ParamTable.Reference, source.ParamTable.Reference);
    QCOMPARE(target.ParamTable.GetReferenceValue(21), quint16(30000));
    QCOMPARE(target.AddInfo, source.AddInfo);
    QCOMPARE(target.Fixed, source.Fixed);
    QCOMPARE(target.ReferenceFixed, source.ReferenceFixed);
    QCOMPARE(target.Source, quint8(2));
    QCOMPARE(target.ReferenceSource, quint8(1));
    QCOMPARE(target.FirmwareX10, 100);
    QVERIFY(target.Fw61Detected);

    // The copy is independent of its source.
    source.ParamTable.SetValue(21, 12345);
    source.Fixed.BrakeMin = 0;
    QCOMPARE(target.ParamTable.GetValue(21), quint16(31000));
    QCOMPARE(target.Fixed.BrakeMin, quint8(12));
}

void TestQuorixObject::copyFromSelf()
{
    TObject_Quorix q;
    q.Fixed.Autogas = 33;
    q.ParamTable.SetValue(59, 2500);
    // Copying an object onto itself keeps its values.
    q.CopyFrom(q);
    QCOMPARE(q.Fixed.Autogas, quint8(33));
    QCOMPARE(q.ParamTable.GetValue(59), quint16(2500));
}

void TestQuorixObject::cancelledReadRestoresDataAndFirmware()
{
    // A read takes a backup, resets the data and forgets the firmware; cancelling it
    // must give back what was there, firmware included, so that the next write packs
    // byte 15 as before.
    TObject_Quorix current;
    TObject_Quorix backup;
    current.FirmwareX10 = 100; // from the preamble
    current.Fw61Detected = true;
    // Byte 15 = 0x02 under 10.0 decodes to TimingWith 2, which becomes the reference; the later
    // edit sets the current value to 1.
    current.Unpack(receive(
        current, blockOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 50}, 77, 100)));
    current.Fixed.TimingWith = 1; // an edit after the read
    const Bytes before = fixedBytes(current);

    backup.CopyFrom(current);
    current.Reset();
    current.FirmwareX10 = 0;
    current.Fw61Detected = false;
    current.CopyFrom(backup);

    QCOMPARE(current.FirmwareX10, 100);
    QVERIFY(current.Fw61Detected);
    QCOMPARE(fixedBytes(current), before);
    // The packed byte 15 is the edited TimingWith 1, not the read 2.
    QCOMPARE(int(before[15]), 1);
    // The reference still holds the value that was read.
    QCOMPARE(current.ReferenceFixed.TimingWith, quint8(2));
}

void TestQuorixObject::checkBrakeRange_data()
{
    QTest::addColumn<int>("brakeMin");
    QTest::addColumn<int>("brakeMax");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");

    // Min above max fails and shows one OK-only prompt in the chosen language, while equal values
    // pass. The row 255 against 0 checks an unsigned comparison, and the lowercase "d" still
    // selects German.
    const QString german =
        QStringLiteral("Fehler : BrakeMin > BrakeMax\nSchreibvorgang wird abgebrochen!");
    const QString english = QStringLiteral("Error : BrakeMin > BrakeMax\nWrite Data is Cancelled!");
    QTest::newRow("equal passes") << 50 << 50 << "E" << true << QString();
    QTest::newRow("min below max") << 0 << 255 << "E" << true << QString();
    QTest::newRow("min above max, English") << 60 << 50 << "E" << false << english;
    QTest::newRow("min above max, German") << 60 << 50 << "D" << false << german;
    QTest::newRow("unsigned compare") << 255 << 0 << "d" << false << german;
}

void TestQuorixObject::checkBrakeRange()
{
    QFETCH(int, brakeMin);
    QFETCH(int, brakeMax);
    QFETCH(QString, letter);
    QFETCH(bool, ok);
    QFETCH(QString, message);

    // ScriptedPrompt captures prompts so the test can count them and read their text and buttons;
    // it is created before the check.
    ScriptedPrompt prompt;
    Language::setLetter(letter);
    TObject_Quorix q;
    q.Fixed.BrakeMin = quint8(brakeMin);
    q.Fixed.BrakeMax = quint8(brakeMax);
    QCOMPARE(q.CheckBrakeRange(), ok);
    if (message.isEmpty()) {
        QCOMPARE(prompt.count(), 0);
    } else {
        QCOMPARE(prompt.count(), 1);
        QCOMPARE(prompt.lastText(), message);
        QCOMPARE(prompt.asked().first().buttons, PromptButtons(PromptButton::Ok));
    }
    // The check never changes BrakeMin.
    QCOMPARE(q.Fixed.BrakeMin, quint8(brakeMin));
}

void TestQuorixObject::assumedFirmware_data()
{
    QTest::addColumn<int>("x10");
    QTest::addColumn<bool>("fw61");
    // FirmwareX10 takes the given value, and Fw61Detected is set from 61 upward and cleared below
    // it.
    QTest::newRow("7.2") << 72 << true;
    QTest::newRow("10.0") << 100 << true;
    QTest::newRow("6.1") << 61 << true;
    QTest::newRow("6.0") << 60 << false;
    QTest::newRow("0") << 0 << false;
}

void TestQuorixObject::assumedFirmware()
{
    QFETCH(int, x10);
    QFETCH(bool, fw61);
    TObject_Quorix q;
    // The flag starts opposite to the expected one, so both setting and clearing are exercised.
    q.Fw61Detected = !fw61;
    q.SetAssumedFirmware(x10);
    QCOMPARE(q.FirmwareX10, x10);
    QCOMPARE(q.Fw61Detected, fw61);
}

void TestQuorixObject::paramBits_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("bit");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("current");

    // Fixed Reserved: reference 0x05, current 0x0C; table Reserved (15) is not used.
    // Telemetry (62): reference 0x81, current 0x01.
    QTest::newRow("Reserved bit 0") << 15 << 0 << 1 << 0;
    QTest::newRow("Reserved bit 2") << 15 << 2 << 1 << 1;
    QTest::newRow("Reserved bit 3") << 15 << 3 << 0 << 1;
    QTest::newRow("Reserved bit 8") << 15 << 8 << 0 << 0;
    QTest::newRow("Telemetry bit 7") << 62 << 7 << 1 << 0;
    QTest::newRow("Telemetry bit 0") << 62 << 0 << 1 << 1;
    QTest::newRow("Telemetry bit -1") << 62 << -1 << 0 << 0;
    QTest::newRow("unknown id") << 12 << 0 << 0 << 0;
}

// For id 15, GetBitPair reads Fixed.Reserved (reference 0x05, current 0x0C) and not the table
// entry (0xFF, then 0x00), so bit 3 gives 0 and 1. Other ids read the table. An unknown id or a
// bit outside 0..7 gives 0 for both.
void TestQuorixObject::paramBits()
{
    QFETCH(int, id);
    QFETCH(int, bit);
    QFETCH(int, reference);
    QFETCH(int, current);

    TObject_Quorix q;
    q.ParamTable.SetValue(15, 0xFF);
    q.ParamTable.SetValue(62, 0x81);
    q.Fixed.Reserved = 0x05;
    // Snapshot between the two sets of values makes the first set the reference.
    q.Snapshot();
    q.ParamTable.SetValue(15, 0x00);
    q.ParamTable.SetValue(62, 0x01);
    q.Fixed.Reserved = 0x0C;

    int referenceBit = -1;
    int currentBit = -1;
    q.GetBitPair(id, bit, referenceBit, currentBit);
    QCOMPARE(referenceBit, reference);
    QCOMPARE(currentBit, current);
    // GetParamBit gives the current bit of the same pair.
    QCOMPARE(q.GetParamBit(id, bit), current);
    if (id == 15)
        QCOMPARE(q.GetReferenceReservedBit(bit), reference);
}

void TestQuorixObject::reservedBits()
{
    TObject_Quorix q;
    // SetReservedBit changes Fixed.Reserved only. Bits 0 and 6 give 0x41, clearing bit 0 leaves
    // 0x40, and bits 8 and -1 are ignored.
    q.SetReservedBit(0, true);
    q.SetReservedBit(6, true);
    QCOMPARE(q.Fixed.Reserved, quint8(0x41));
    q.SetReservedBit(0, false);
    q.SetReservedBit(8, true);
    q.SetReservedBit(-1, true);
    QCOMPARE(q.Fixed.Reserved, quint8(0x40));
    QCOMPARE(q.ParamTable.GetValue(15), quint16(0)); // the table entry is not touched
    QCOMPARE(q.ReferenceFixed.Reserved, quint8(0));
}

void TestQuorixObject::markColour_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<TColour>("colour");
    // Source 0 gets a fixed RGB colour, 1 to 3 the Unchanged colour and every other value the
    // button face.
    QTest::newRow("none") << 0 << TColour::rgb(255, 255, 0);
    QTest::newRow("file") << 1 << StateColours::Unchanged;
    QTest::newRow("controller") << 2 << StateColours::Unchanged;
    QTest::newRow("data log") << 3 << StateColours::Unchanged;
    QTest::newRow("4") << 4 << TColour::buttonFace();
    QTest::newRow("255") << 255 << TColour::buttonFace();
}

void TestQuorixObject::markColour()
{
    QFETCH(int, source);
    QFETCH(TColour, colour);
    TObject_Quorix q;
    q.Source = quint8(source);
    QCOMPARE(q.MarkColour(), colour);
}

void TestQuorixObject::fixedFieldsById_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    // The listed ids 0..19 name a fixed field; 20, 37 and -1 name none, and FieldName gives an
    // empty string for them.
    QTest::newRow("0") << 0 << "AmpLimit";
    QTest::newRow("4") << 4 << "StartAmp";
    QTest::newRow("11") << 11 << "Switch";
    QTest::newRow("12") << 12 << "OnAfterUSB";
    QTest::newRow("13") << 13 << "ABS";
    QTest::newRow("15") << 15 << "Reserved";
    QTest::newRow("16") << 16 << "Timing";
    QTest::newRow("17") << 17 << "TimingWith";
    QTest::newRow("18") << 18 << "Softgas";
    QTest::newRow("19") << 19 << "Polzahl";
    QTest::newRow("20 none") << 20 << "";
    QTest::newRow("37 none") << 37 << "";
    QTest::newRow("-1 none") << -1 << "";
}

void TestQuorixObject::fixedFieldsById()
{
    QFETCH(int, id);
    QFETCH(QString, name);

    // PositionOfId turns the id into a field position, and FieldName of that position gives the
    // field's name.
    const int position = TFixedParams::PositionOfId(id);
    QCOMPARE(TFixedParams::FieldName(position), name);
    TFixedParams f;
    f.SetById(id, 1);
    bool found = false;
    // An unknown id reads 0 and reports not found, and SetById leaves the struct equal to a
    // default one.
    QCOMPARE(f.GetById(id, &found), quint8(name.isEmpty() ? 0 : 1));
    QCOMPARE(found, !name.isEmpty());
    if (name.isEmpty())
        QCOMPARE(f, TFixedParams{});
}

void TestQuorixObject::fixedFieldsByPosition()
{
    TFixedParams f;
    // Position p receives p + 1. Positions do not follow ids: position 0 is StartAmp while id 0 is
    // AmpLimit.
    for (int position = 0; position < TFixedParams::FieldCount; ++position)
        f.SetAt(position, quint8(position + 1));
    QCOMPARE(f.StartAmp, quint8(1));
    QVERIFY(f.ABS);
    // Position 8 is a boolean set to 9, and it reads back as 1.
    QCOMPARE(f.GetAt(8), quint8(1)); // booleans read as 0/1
    // Polzahl sits at position 10, TimingWith at 19 and OnAfterUSB at 20, where 21 turns it on.
    QCOMPARE(f.Polzahl, quint8(11));
    QCOMPARE(f.TimingWith, quint8(20));
    QVERIFY(f.OnAfterUSB);
    QCOMPARE(TFixedParams::FieldName(0), QStringLiteral("StartAmp"));
    QCOMPARE(TFixedParams::FieldName(20), QStringLiteral("OnAfterUSB"));
    QVERIFY(TFixedParams::FieldName(21).isEmpty());
    const TFixedParams before = f;
    // Writes to positions 21 and -1 are ignored, and position 21 reads 0.
    f.SetAt(21, 9);
    f.SetAt(-1, 9);
    QCOMPARE(f, before);
    QCOMPARE(f.GetAt(21), quint8(0));
}
