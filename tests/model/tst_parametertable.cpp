/*
 * Unit tests for the parameter table of TObject_QuorixBaseDat, which holds 66 entries in Table
 * plus a Reference copy and maps them onto a 77-byte block. Each test builds a fresh object, so no
 * state passes between tests. The tests cover numbering and the position-to-entry mapping, default
 * values and ranges, and big-endian storage of received bytes. They also check that unknown ids
 * and out-of-range indexes are ignored, and cover bit access, number padding and track bar
 * binding. A recording fake captures what the binding sends to a track bar.
 */
#include "tst_parametertable.h"

#include "model/tobject_quorixbasedat.h"
#include "model/trackbarrange.h"

#include <QSet>
#include <QTest>

namespace {

// Records what a range binding tells a track bar.
struct RecordingTrackBar : TrackBarRangeTarget
{
    // The -999 and "untouched" start values let a test tell whether BindTrackBarRange called
    // setRange or the label setters at all; an id that is not bound must leave them as they are.
    int minimum = -999;
    int maximum = -999;
    QString minText = QStringLiteral("untouched");
    QString maxText = QStringLiteral("untouched");
    // Counts applyLook calls, so a test can require exactly one per successful binding and none
    // otherwise.
    int looks = 0;
    TrackBarLook look;

    void setRange(int min, int max) override
    {
        minimum = min;
        maximum = max;
    }
    void setMinLabelText(const QString &text) override { minText = text; }
    void setMaxLabelText(const QString &text) override { maxText = text; }
    void applyLook(const TrackBarLook &l) override
    {
        ++looks;
        look = l;
    }
};

// Aborts the whole run with qFatal on a misspelt key in test data, instead of letting a test index
// Table with -1.
int indexOfKey(const TObject_QuorixBaseDat &t, const QString &key)
{
    const int index = t.IndexOfKey(key);
    if (index < 0)
        qFatal("unknown key in test data: %s", qPrintable(key));
    return index;
}

} // namespace

// Number is the position plus one and Number2 the position plus two. IndexOfId maps every entry's
// Id back to its own position.
void TestParameterTable::blockLengthAndNumbering()
{
    TObject_QuorixBaseDat t;
    QCOMPARE(t.Table.size(), 66);
    QCOMPARE(t.Reference.size(), 66);
    // 77 bytes for 66 entries: the 11 extra positions are the second bytes of two-byte entries, as
    // everyBlockByteBelongsToOneEntry confirms.
    QCOMPARE(t.BlockLength(), 77);
    for (int pos = 0; pos < t.Table.size(); ++pos) {
        QCOMPARE(t.Table[pos].Number, pos + 1);
        QCOMPARE(t.Table[pos].Number2, pos + 2);
        QCOMPARE(t.IndexOfId(t.Table[pos].Id), pos);
    }
}

// Each row gives the entry expected at a block position and whether that byte is the high one. A
// two-byte entry appears twice, high first (FullThrottle at 19, then 20), and a one-byte entry
// always reports high. Positions outside 0..76 must give -1 with high set to true.
void TestParameterTable::blockPositions_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("key"); // empty: beyond the block
    QTest::addColumn<bool>("isHigh");

    QTest::newRow("0") << 0 << "AMP Limit" << true;
    QTest::newRow("11") << 11 << "Switch" << true;
    QTest::newRow("12 ABS") << 12 << "ABS" << true;
    QTest::newRow("16") << 16 << "Softgas" << true;
    QTest::newRow("17") << 17 << "Reserved1" << true;
    QTest::newRow("18") << 18 << "Softbrake" << true;
    QTest::newRow("19 first") << 19 << "FullThrottle" << true;
    QTest::newRow("20 second") << 20 << "FullThrottle" << false;
    QTest::newRow("23") << 23 << "FullBrakePoint" << true;
    QTest::newRow("24") << 24 << "FullBrakePoint" << false;
    QTest::newRow("25") << 25 << "NeutralPointWidth" << true;
    QTest::newRow("34") << 34 << "FixTiming" << true;
    QTest::newRow("35") << 35 << "FixTiming" << false;
    QTest::newRow("39") << 39 << "MaxRPM" << true;
    QTest::newRow("40") << 40 << "Firmware" << true;
    QTest::newRow("41") << 41 << "MaxCurrent" << true;
    QTest::newRow("42") << 42 << "MaxCurrent" << false;
    QTest::newRow("43") << 43 << "CutOffTempMotor" << true;
    QTest::newRow("46 ActESCTemp before ActMotorTemp") << 46 << "ActESCTemp" << true;
    QTest::newRow("61") << 61 << "MaxCapacity" << true;
    QTest::newRow("62") << 62 << "MaxCapacity" << false;
    QTest::newRow("73") << 73 << "OverallGear" << false;
    QTest::newRow("74") << 74 << "Reserved4" << true;
    QTest::newRow("75") << 75 << "HighByteParity" << true;
    QTest::newRow("76") << 76 << "LowByteParity" << true;
    QTest::newRow("77 beyond") << 77 << "" << true;
    QTest::newRow("255 beyond") << 255 << "" << true;
    QTest::newRow("negative") << -1 << "" << true;
}

void TestParameterTable::blockPositions()
{
    QFETCH(int, pos);
    QFETCH(QString, key);
    QFETCH(bool, isHigh);

    TObject_QuorixBaseDat t;
    // high starts as the opposite of the expected flag, so the compare proves EntryAtPosition
    // wrote it, even for positions outside the block.
    bool high = !isHigh;
    const int index = t.EntryAtPosition(pos, high);
    // The expected index comes from IndexOfKey, so no table index is hard-coded in the rows.
    QCOMPARE(index, key.isEmpty() ? -1 : t.IndexOfKey(key));
    QCOMPARE(high, isHigh);
}

void TestParameterTable::everyBlockByteBelongsToOneEntry()
{
    // Walking the block byte by byte visits every entry once, in table order.
    TObject_QuorixBaseDat t;
    int expected = 0;
    for (int pos = 0; pos < 77; ++pos) {
        bool high = false;
        const int index = t.EntryAtPosition(pos, high);
        QCOMPARE(index, expected);
        // expected moves on after a one-byte entry or after the low byte of a two-byte entry.
        // After a high byte of a two-byte entry the next position must still give the same index,
        // for example FullThrottle at 19 and then again at 20.
        if (!high || t.Table[index].Size == 1)
            ++expected;
    }
    // 66 advances over 77 positions show that every entry was reached once and none was skipped.
    QCOMPARE(expected, 66);
}

// Every display name is padded to 20 characters. Ids 27, 28 and 24 carry a text that differs from
// their key, and every other entry trims back to its key.
void TestParameterTable::displayNames()
{
    TObject_QuorixBaseDat t;
    for (const TBaseDat &d : t.Table) {
        QCOMPARE(d.DisplayName.size(), 20);
        if (d.Id == 27)
            QCOMPARE(d.DisplayName, QStringLiteral("Neutral Point Width "));
        else if (d.Id == 28)
            QCOMPARE(d.DisplayName, QStringLiteral("Controller Mode     "));
        else if (d.Id == 24)
            QCOMPARE(d.DisplayName, QStringLiteral("LimStartNoSensor [A]"));
        else
            QCOMPARE(d.DisplayName.trimmed(), d.Key);
    }
    // "AMP Limit" has 9 characters, followed by 11 spaces of padding to reach 20.
    QCOMPARE(t.Table[0].DisplayName, QStringLiteral("AMP Limit           "));
}

// Columns are id, initial value, min and max. MaxRPM starts at its maximum 255, and MaxCapacity
// starts at 1000, ten times its minimum 100. Every other row starts at its minimum.
void TestParameterTable::initialValues_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    QTest::newRow("AMP Limit") << 0 << 0 << 0 << 250;
    QTest::newRow("Softgas") << 18 << 1 << 1 << 200;
    QTest::newRow("Reserved1") << 37 << 0 << 0 << 142;
    QTest::newRow("FullThrottle") << 21 << 12000 << 12000 << 33000;
    QTest::newRow("MaxRPM no measurement") << 38 << 255 << 0 << 255;
    QTest::newRow("MaxCapacity ten times min") << 59 << 1000 << 100 << 6500;
    QTest::newRow("NeutralPoint") << 22 << 10000 << 10000 << 20000;
    QTest::newRow("FullBrakePoint") << 23 << 50 << 50 << 18000;
    QTest::newRow("VoltageCorrect") << 60 << 180 << 150 << 220;
    QTest::newRow("OverallGear") << 68 << 50 << 50 << 110;
    QTest::newRow("Poles") << 63 << 2 << 2 << 16;
}

void TestParameterTable::initialValues()
{
    QFETCH(int, id);
    QFETCH(int, value);
    QFETCH(int, min);
    QFETCH(int, max);

    TObject_QuorixBaseDat t;
    QCOMPARE(int(t.GetValue(id)), value);
    QCOMPARE(t.GetValueText(id), QString::number(value));
    const TBaseDat &d = t.Table[t.IndexOfId(id)];
    QCOMPARE(d.Min, min);
    QCOMPARE(d.Max, max);
    // The bytes carry the value from the start, as a write sends them.
    const bool twoBytes = d.Size == 2;
    // A two-byte entry keeps value / 256 as its high byte and value % 256 as its low byte, so
    // FullThrottle 12000 gives 46 and 224. A one-byte entry keeps the value in the high byte and
    // reads 0 as its low byte.
    QCOMPARE(int(t.GetByte(id, true)), twoBytes ? value / 256 : value);
    QCOMPARE(int(t.GetByte(id, false)), twoBytes ? value % 256 : 0);
    // A freshly built table counts as nothing received yet.
    QVERIFY(!d.Received);
}

// The listed ids are exactly the read-only ones. Every other entry must be writable, and a failure
// is reported with the entry's key.
void TestParameterTable::writableEntries()
{
    const QSet<int> readOnly{38, 39, 40, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 57, 58, 61};
    TObject_QuorixBaseDat t;
    for (const TBaseDat &d : t.Table)
        QVERIFY2(d.Writable == !readOnly.contains(d.Id), qPrintable(d.Key));
}

// Build resets Table to its defaults but keeps Reference. After the snapshot with Softgas (18) at
// 80, Build brings 18 back to 1 and 21 back to 12000, while the reference still holds 80 and
// 12000.
void TestParameterTable::buildLeavesReference()
{
    TObject_QuorixBaseDat t;
    QCOMPARE(t.Reference, t.Table);
    t.SetValue(18, 80);
    // Assigning Table to Reference takes the snapshot. Id 21 is changed only afterwards, so its
    // reference stays at the default 12000.
    t.Reference = t.Table;
    t.SetValue(21, 20000);
    t.Build();
    QCOMPARE(t.GetValue(18), quint16(1));
    QCOMPARE(t.GetValue(21), quint16(12000));
    QCOMPARE(t.GetReferenceValue(18), quint16(80));
    QCOMPARE(t.GetReferenceValue(21), quint16(12000));
}

// Ids absent from the table. Rows 256 and 268 require that an id is not cut to a byte (which would
// give 0 and 12). Id 41 is absent here although bindTrackBarRange binds it, so binding does not
// depend on IndexOfId alone.
void TestParameterTable::unknownIds_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("12 OnAfterUSB") << 12;
    QTest::newRow("17 TimingWith") << 17;
    QTest::newRow("19 Polzahl") << 19;
    QTest::newRow("41 editor range") << 41;
    QTest::newRow("70") << 70;
    QTest::newRow("255") << 255;
    QTest::newRow("256 does not wrap to 0") << 256;
    QTest::newRow("268 does not wrap to 12") << 268;
    QTest::newRow("negative") << -1;
}

void TestParameterTable::unknownIds()
{
    QFETCH(int, id);
    TObject_QuorixBaseDat t;
    t.SetValue(0, 77); // makes a wrap-around to id 0 visible
    t.Reference = t.Table;
    // A copy taken before the setters run lets the final compare prove that none of them changed
    // any entry for an unknown id.
    const TBaseDatArray before = t.Table;

    QCOMPARE(t.IndexOfId(id), -1);
    QCOMPARE(t.GetValue(id), quint16(0));
    QCOMPARE(t.GetReferenceValue(id), quint16(0));
    // The out-parameters start at 1, so the compares prove GetValueAndReference writes 0 for an
    // unknown id rather than leaving them as they were.
    quint16 value = 1, reference = 1;
    t.GetValueAndReference(id, value, reference);
    QCOMPARE(value, quint16(0));
    QCOMPARE(reference, quint16(0));
    QVERIFY(t.GetValueText(id).isEmpty());
    QVERIFY(t.GetReferenceValueText(id).isEmpty());
    QCOMPARE(t.GetByte(id, true), quint8(0));
    QCOMPARE(t.GetReferenceByte(id, false), quint8(0));
    QCOMPARE(t.GetBit(id, 0), 0);

    t.SetValue(id, 1234);
    t.SetHighByte(id, 5);
    t.SetLowByte(id, 6);
    t.SetBit(id, 3, true);
    QCOMPARE(t.Table, before);
}

// Rows give the received byte, the value stored and whether StoreReceivedByte reports the byte as
// raw for the log. Switch keeps only its three low bits (0xC5 & 7 = 5, 0xF8 & 7 = 0). Switch and
// Reserved1 are the rows reported as raw.
void TestParameterTable::storeReceivedByte_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("logRaw");

    QTest::newRow("Switch keeps three low bits") << "Switch" << 0xC5 << 5 << true;
    QTest::newRow("Switch 0xF8") << "Switch" << 0xF8 << 0 << true;
    QTest::newRow("Reserved1 whole byte") << "Reserved1" << 0xC5 << 0xC5 << true;
    QTest::newRow("AMP Limit") << "AMP Limit" << 0xC5 << 0xC5 << false;
    QTest::newRow("Reserved") << "Reserved" << 0xFF << 0xFF << false;
    QTest::newRow("Telemetry") << "Telemetry" << 0x81 << 0x81 << false;
    QTest::newRow("LowByteParity") << "LowByteParity" << 0x10 << 0x10 << false;
}

void TestParameterTable::storeReceivedByte()
{
    QFETCH(QString, key);
    QFETCH(int, byte);
    QFETCH(int, value);
    QFETCH(bool, logRaw);

    TObject_QuorixBaseDat t;
    const int index = indexOfKey(t, key);
    // raw starts opposite to the expected flag, so the compare proves the call wrote it.
    bool raw = !logRaw;
    // The last argument marks the byte as the high one, which for these one-byte entries is the
    // whole value.
    t.StoreReceivedByte(index, quint8(byte), raw, true);
    QCOMPARE(raw, logRaw);
    QCOMPARE(int(t.Table[index].Value), value);
    // HighByte holds the stored value too, so for Switch it is 5, not the received 0xC5.
    QCOMPARE(int(t.Table[index].HighByte), value);
    QVERIFY(t.Table[index].Received);
    // Storing a received byte changes Table only; Reference still equals that of a fresh object.
    QCOMPARE(t.Reference, TObject_QuorixBaseDat().Reference);
}

// FullThrottle arrives high byte first. After 0x80 the value reads 128, Received is still false
// and raw is cleared. The low byte 0xE8 then completes it to 128 * 256 + 232 = 33000 and marks it
// received.
void TestParameterTable::twoByteEntryArrivesHighFirst()
{
    TObject_QuorixBaseDat t;
    const int index = indexOfKey(t, QStringLiteral("FullThrottle"));
    bool raw = true;
    t.StoreReceivedByte(index, 0x80, raw, true);
    QVERIFY(!raw);
    QCOMPARE(t.Table[index].Value, quint16(128));
    QVERIFY(!t.Table[index].Received);
    t.StoreReceivedByte(index, 0xE8, raw, false);
    QCOMPARE(t.Table[index].Value, quint16(33000));
    QCOMPARE(t.GetByte(21, true), quint8(0x80));
    QCOMPARE(t.GetByte(21, false), quint8(0xE8));
    QVERIFY(t.Table[index].Received);
}

// Indexes below 0, or at or above the table size of 66.
void TestParameterTable::storeOutsideTableDoesNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("66") << 66;
    QTest::newRow("-2") << -2;
    QTest::newRow("large") << 1000000;
}

void TestParameterTable::storeOutsideTableDoesNothing()
{
    QFETCH(int, index);
    TObject_QuorixBaseDat t;
    bool raw = true;
    t.StoreReceivedByte(index, 0xAA, raw, true);
    // raw is cleared even when the index lies outside the table.
    QVERIFY(!raw);
    QCOMPARE(t.Table, TObject_QuorixBaseDat().Table);
    t.SetValueAt(index, 4321);
    QCOMPARE(t.Table, TObject_QuorixBaseDat().Table);
}

void TestParameterTable::fullBlockIsBigEndian()
{
    // Every byte of a full block stored through its position: byte n holds n + 100.
    TObject_QuorixBaseDat t;
    for (int pos = 0; pos < 77; ++pos) {
        bool high = false;
        bool raw = false;
        const int index = t.EntryAtPosition(pos, high);
        // Each position is stored into the entry and half that EntryAtPosition names, so the loop
        // receives a full block exactly as the link would.
        t.StoreReceivedByte(index, quint8(pos + 100), raw, high);
    }
    // Positions 19 and 20 carry 119 and 120, high first: 119 * 256 + 120 = 30584.
    QCOMPARE(t.GetValue(21), quint16(119 * 256 + 120)); // FullThrottle, bytes 19-20
    QCOMPARE(t.GetValue(32), quint16(134 * 256 + 135)); // FixTiming, bytes 34-35
    QCOMPARE(t.GetValue(68), quint16(172 * 256 + 173)); // OverallGear, bytes 72-73
    QCOMPARE(t.GetValue(39), quint16(140));             // Firmware, byte 40
    QCOMPARE(t.GetValue(58), quint16(176));             // LowByteParity, byte 76
    QCOMPARE(t.GetValue(11), quint16((111) & 7));       // Switch, byte 11
    // Every entry, two-byte ones included, ends up marked received once its last byte has arrived.
    for (const TBaseDat &d : t.Table)
        QVERIFY2(d.Received, qPrintable(d.Key));
}

// Expected bytes: 300 = 1 * 256 + 44, 33000 = 0x80E8 and 65535 gives 255 and 255. A one-byte entry
// keeps the value in its high byte with a low byte of 0, and 300 becomes 300 & 0xFF = 44.
void TestParameterTable::setValue_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");

    QTest::newRow("FixTiming 300") << 32 << 300 << 1 << 44;
    QTest::newRow("FullThrottle 33000") << 21 << 33000 << 0x80 << 0xE8;
    QTest::newRow("MaxCapacity 65535") << 59 << 65535 << 255 << 255;
    QTest::newRow("one-byte entry") << 0 << 200 << 200 << 0;
    QTest::newRow("one-byte entry above 255 keeps low 8 bits") << 0 << 300 << 44 << 0;
}

void TestParameterTable::setValue()
{
    QFETCH(int, id);
    QFETCH(int, v);
    QFETCH(int, high);
    QFETCH(int, low);

    TObject_QuorixBaseDat t;
    t.SetValue(id, quint16(v));
    QCOMPARE(int(t.GetValue(id)), v);
    QCOMPARE(int(t.GetByte(id, true)), high);
    QCOMPARE(int(t.GetByte(id, false)), low);

    TObject_QuorixBaseDat byPosition;
    // SetValueAt by table index must produce the same table as SetValue by id.
    byPosition.SetValueAt(byPosition.IndexOfId(id), quint16(v));
    QCOMPARE(byPosition.Table, t.Table);
    // Neither setter touches Reference.
    QCOMPARE(t.Reference, TObject_QuorixBaseDat().Reference);
}

// FixTiming 300 is high 1, low 44. Setting the low byte to 10 gives 1 * 256 + 10 = 266, and
// setting the high byte to 2 then gives 2 * 256 + 10 = 522.
void TestParameterTable::setHighAndLowByte()
{
    TObject_QuorixBaseDat t;
    t.SetValue(32, 300);
    t.SetLowByte(32, 10);
    QCOMPARE(t.GetValue(32), quint16(266));
    t.SetHighByte(32, 2);
    QCOMPARE(t.GetValue(32), quint16(522));
    QCOMPARE(t.GetByte(32, true), quint8(2));
    QCOMPARE(t.GetByte(32, false), quint8(10));
}

void TestParameterTable::highAndLowByteOfOneByteEntry()
{
    // A one-byte entry has only its value byte: setting the high byte sets the value,
    // setting the low byte changes nothing (instead of pushing the value above 255).
    TObject_QuorixBaseDat t;
    t.SetValue(37, 0x21);
    t.SetLowByte(37, 0x55);
    QCOMPARE(t.GetValue(37), quint16(0x21));
    t.SetHighByte(37, 0x42);
    QCOMPARE(t.GetValue(37), quint16(0x42));
    QCOMPARE(t.GetByte(37, true), quint8(0x42));
    // The low byte of a one-byte entry reads 0 even after SetLowByte(0x55).
    QCOMPARE(t.GetByte(37, false), quint8(0));
}

// readBefore is GetBit on the start value, read before the change. A bit outside 0..7 reads 0 and
// leaves the value as it was, so 0x55 stays 0x55 for bit 8.
void TestParameterTable::bits_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("readBefore");

    QTest::newRow("set bit 0") << 0 << 0 << true << 0x01 << 0;
    QTest::newRow("set bit 7") << 0x01 << 7 << true << 0x81 << 0;
    QTest::newRow("clear bit 2") << 0xFF << 2 << false << 0xFB << 1;
    QTest::newRow("set bit already set") << 0x10 << 4 << true << 0x10 << 1;
    QTest::newRow("bit 8 ignored") << 0x55 << 8 << true << 0x55 << 0;
    QTest::newRow("bit -1 ignored") << 0x55 << -1 << false << 0x55 << 0;
    QTest::newRow("bit 31 ignored") << 0xFF << 31 << false << 0xFF << 0;
}

void TestParameterTable::bits()
{
    QFETCH(int, start);
    QFETCH(int, bit);
    QFETCH(bool, on);
    QFETCH(int, result);
    QFETCH(int, readBefore);

    for (const int id : {62, 35, 37, 69}) { // Telemetry, Reserved2, Reserved1, Reserved4
        TObject_QuorixBaseDat t;
        t.SetValue(id, quint16(start));
        QCOMPARE(t.GetBit(id, bit), readBefore);
        t.SetBit(id, bit, on);
        QCOMPARE(int(t.GetValue(id)), result);
        // The byte sent is Value; HighByte stays as the last store left it.
        QCOMPARE(int(t.GetByte(id, true)), start);
        // SetBit leaves Reference alone, so every tested reference bit stays 0.
        QCOMPARE(t.GetReferenceBit(id, bit), 0);
    }
}

// PadNumber right-aligns to five characters, the width of 65535.
void TestParameterTable::padNumber_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "    0";
    QTest::newRow("42") << 42 << "   42";
    QTest::newRow("12345") << 12345 << "12345";
    QTest::newRow("65535") << 65535 << "65535";
}

void TestParameterTable::padNumber()
{
    QFETCH(int, v);
    QFETCH(QString, text);
    QCOMPARE(TObject_QuorixBaseDat::PadNumber(quint16(v)), text);
}

// Rows that are not bound expect the recorder's -999 start values to stay untouched. Id 41 is
// bound to 0..250 even though it has no table entry.
void TestParameterTable::bindTrackBarRange_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    QTest::newRow("FullThrottle") << 21 << true << 12000 << 33000;
    QTest::newRow("Softgas") << 18 << true << 1 << 200;
    QTest::newRow("41 minimal timing time") << 41 << true << 0 << 250;
    QTest::newRow("12 not in table") << 12 << false << -999 << -999;
    QTest::newRow("300 not in table") << 300 << false << -999 << -999;
}

void TestParameterTable::bindTrackBarRange()
{
    QFETCH(int, id);
    QFETCH(bool, bound);
    QFETCH(int, min);
    QFETCH(int, max);

    TObject_QuorixBaseDat t;
    RecordingTrackBar bar;
    QCOMPARE(t.BindTrackBarRange(id, bar), bound);
    QCOMPARE(bar.minimum, min);
    QCOMPARE(bar.maximum, max);
    // On success the label texts are the plain min and max, and the look is applied once with
    // fixed settings.
    if (bound) {
        QCOMPARE(bar.minText, QString::number(min));
        QCOMPARE(bar.maxText, QString::number(max));
        QCOMPARE(bar.looks, 1);
        QVERIFY(bar.look.ShowFocusFrame);
        QCOMPARE(bar.look.SliderOffset, 4);
        QCOMPARE(bar.look.DisabledRed, 192);
        QCOMPARE(bar.look.ThumbSize, 20);
        QCOMPARE(bar.look.ThumbWidth, 12);
        QCOMPARE(bar.look.TickSpacing, 7);
    } else {
        QCOMPARE(bar.minText, QStringLiteral("untouched"));
        QCOMPARE(bar.looks, 0);
    }
}

// The 66 keys and the 66 ids are distinct, and IndexOfKey agrees with IndexOfId for every entry.
// Key lookup is case-sensitive, so "amp limit" is not found, and an empty key finds nothing.
void TestParameterTable::keysAreUnique()
{
    TObject_QuorixBaseDat t;
    QSet<QString> keys;
    QSet<int> ids;
    for (const TBaseDat &d : t.Table) {
        keys.insert(d.Key);
        ids.insert(d.Id);
        QCOMPARE(t.IndexOfKey(d.Key), t.IndexOfId(d.Id));
    }
    QCOMPARE(keys.size(), 66);
    QCOMPARE(ids.size(), 66);
    QCOMPARE(t.IndexOfKey(QStringLiteral("amp limit")), -1);
    QCOMPARE(t.IndexOfKey(QString()), -1);
}
