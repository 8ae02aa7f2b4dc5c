/*
 * Tests loading and saving a TObject_Quorix in three file forms chosen by extension: current
 * (.qd2), flat (.sct) and old (everything else). Saves are compared byte for byte with fixtures,
 * and loads are traced field by field through old keys, missing keys, numbers beyond a field and
 * text that is no number, which the loads report in SettingsLoadNotes. Failed loads and saves are
 * checked for what they leave in the data, its reference snapshot and on disk, and ScriptedPrompt
 * records every message shown. The modified check, the save-changes question and the transmitter
 * file, which holds only four table entries, close the set.
 */
#include "base/language.h"
#include "files/asksavechanges.h"
#include "files/memini.h"
#include "files/settingsfile.h"
#include "files/transmitterfile.h"
#include "model/tobject_quorix.h"
#include "scriptedprompt.h"
#include "tempfolder.h"

#include <QFile>
#include <QTest>

#include <cmath>

namespace {
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString fixture(const QString &name)
{
    return QStringLiteral(ZQ_FIXTURES "/") + name;
}

// Reads a parameter table value by key; a key that is not in the table gives 0xFFFF.
quint16 valueOf(const TObject_Quorix &data, const char *key)
{
    const int index = data.ParamTable.IndexOfKey(QLatin1String(key));
    return index < 0 ? 0xFFFF : data.ParamTable.Table[index].Value;
}

void setValueOf(TObject_Quorix &data, const char *key, quint16 value)
{
    data.ParamTable.SetValueAt(data.ParamTable.IndexOfKey(QLatin1String(key)), value);
}

// Only the values, in table order, so two tables can be compared by value alone.
QList<quint16> values(const TBaseDatArray &table)
{
    QList<quint16> out;
    for (const TBaseDat &entry : table)
        out << entry.Value;
    return out;
}

// A copy of the settings file's view of the data, to see what a failed load changed.
struct Seen
{
    tAdd add;
    TFixedParams fixed;
    QList<quint16> table;
    quint8 source;
    // Compares added info, fixed parameters, table values and Source member by member.
    bool operator==(const Seen &) const = default;
};
Seen seen(const TObject_Quorix &d)
{
    return {d.AddInfo, d.Fixed, values(d.ParamTable.Table), d.Source};
}

// Data the user edited: every kind of value away from its default.
void edit(TObject_Quorix &data)
{
    // StartAmp 150 and FullThrottle 33000 let later checks tell edited data from the values a
    // reset load gives, 200 and 12000.
    data.AddInfo.Brushless = true;
    data.AddInfo.Car = QStringLiteral("Müller ß");
    data.AddInfo.Comment = QStringLiteral(" Heat 3 = final");
    data.AddInfo.Pinion = 23;
    data.AddInfo.InternalGearRatio = 2.5;
    data.AddInfo.TireDiameter = 64.5;
    data.Fixed.StartAmp = 150;
    data.Fixed.ABS = true;
    data.Fixed.OnAfterUSB = true;
    data.Fixed.TimingWith = 2;
    setValueOf(data, "FullThrottle", 33000);
    setValueOf(data, "Firmware", 72);
    setValueOf(data, "Telemetry", 0x81);
}
} // namespace

class TestSettingsFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Permission-based save failures below need the process to be bound by file modes.
    void initTestCase() { QVERIFY(actAsOrdinaryUser()); }
    // Messages are compared as English text, so each test starts with the letter "E" whatever an
    // earlier one set.
    void init() { Language::setLetter(QStringLiteral("E")); }

    void formByExtension_data();
    void formByExtension();
    void savesNewData_data();
    void savesNewData();
    void roundTrip_data();
    void roundTrip();
    void loadsOldForm();
    void loadsCurrentFormQuirks();
    void loadsSct();
    void missingFiles();
    void hugeFileIsRefused_data();
    void hugeFileIsRefused();
    void numbersBeyondTheirFieldsTakeTheLimit_data();
    void numbersBeyondTheirFieldsTakeTheLimit();
    void valuesThatAreNoNumbersAreListed_data();
    void valuesThatAreNoNumbersAreListed();
    void newerFilesListWhatWasDropped_data();
    void newerFilesListWhatWasDropped();
    void malformedBooleanChangesNothing();
    void isModified_data();
    void isModified();
    void loadAfterControllerReadKeepsReference();
    void failedSaveKeepsOldFileAndChanges_data();
    void failedSaveKeepsOldFileAndChanges();
    void askSaveChangesSavesData();

    void transmitterRoundTrip();
    void transmitterLoadQuirks();
    void transmitterFileFailures();
};

void TestSettingsFile::formByExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<SettingsFileForm>("form");
    // Only the name's last extension counts, in any case. ".qd2" alone is the current form, ".sct"
    // the flat form, and anything else falls to the old form, including a dot found only in a
    // folder name.
    QTest::newRow("qd2") << "/a/b.qd2" << SettingsFileForm::Current;
    QTest::newRow("QD2") << "/a/b.QD2" << SettingsFileForm::Current;
    QTest::newRow("bare extension") << ".qd2" << SettingsFileForm::Current;
    QTest::newRow("sct") << "/a/b.Sct" << SettingsFileForm::Sct;
    QTest::newRow("qda") << "/a/b.qda" << SettingsFileForm::Old;
    QTest::newRow("txt") << "/a/data.txt" << SettingsFileForm::Old;
    QTest::newRow("dot in folder only") << "/a.qd2/data" << SettingsFileForm::Old;
}

void TestSettingsFile::formByExtension()
{
    QFETCH(QString, name);
    QFETCH(SettingsFileForm, form);
    QCOMPARE(settingsFileForm(name), form);
}

void TestSettingsFile::savesNewData_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<quint8>("source");
    QTest::newRow("current form") << "Neu.qd2"
                                  << "settings_new.qd2" << quint8(1);
    QTest::newRow("old form") << "Neu.qda"
                              << "settings_new.qda" << quint8(1);
    QTest::newRow("flat form") << "Neu.SCT"
                               << "settings_new.sct" << quint8(0);
}

void TestSettingsFile::savesNewData()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(quint8, source);
    TempFolder dir;
    TObject_Quorix data;
    data.Reset();
    ScriptedPrompt prompt;
    // Saving reset data must match the fixture byte for byte, show no prompt and leave the data
    // unmodified.
    QVERIFY(SaveSettingsFile(data, dir.file(name), 3));
    QCOMPARE(readAll(dir.file(name)), readAll(fixture(expected)));
    // Source becomes 1 after saving either sectioned form and 0 after saving the flat form.
    QCOMPARE(data.Source, source);
    QCOMPARE(prompt.count(), 0);
    QVERIFY(!IsModified(data));
}

void TestSettingsFile::roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("current form") << "Rennen.qd2";
    QTest::newRow("old form") << "Rennen.qda";
}

void TestSettingsFile::roundTrip()
{
    QFETCH(QString, name);
    TempFolder dir;
    const QString file = dir.file(name);
    TObject_Quorix data;
    data.Reset();
    edit(data);
    // A NaN tire diameter checks that a missing measurement survives the file.
    data.AddInfo.TireDiameter = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(IsModified(data));
    QVERIFY(SaveSettingsFile(data, file));
    QVERIFY(!IsModified(data));
    // Windows-1252, so the file loads with its umlauts on the original platform.
    QVERIFY(readAll(file).contains("Car=M\xfcller \xdf\r\n"));

    TObject_Quorix back;
    back.Reset();
    // back is given a different Place and Reserved1Copy so the load can be seen to overwrite the
    // first and leave the second.
    back.AddInfo.Place = QStringLiteral("replaced");
    back.Fixed.Reserved1Copy = 9;
    QVERIFY(LoadSettingsFile(back, file));
    QVERIFY(!IsModified(back));
    tAdd expected = data.AddInfo;
    // The load sets FileDate itself, so it is copied over before the whole AddInfo is compared.
    expected.FileDate = back.AddInfo.FileDate;
    QCOMPARE(back.AddInfo.Car, expected.Car);
    QCOMPARE(back.AddInfo.Comment, expected.Comment);
    QVERIFY(std::isnan(back.AddInfo.TireDiameter));
    expected.TireDiameter = back.AddInfo.TireDiameter = 0; // NaN never compares equal
    QCOMPARE(back.AddInfo, expected);
    QVERIFY(back.AddInfo.FileDate.isValid());
    QCOMPARE(back.Fixed.Reserved1Copy, quint8(9)); // not stored, left as it was
    back.Fixed.Reserved1Copy = data.Fixed.Reserved1Copy;
    QVERIFY(back.Fixed == data.Fixed);
    QCOMPARE(values(back.ParamTable.Table), values(data.ParamTable.Table));
    // FirmwareX10 follows the table's Firmware entry, set to 72 by edit.
    QCOMPARE(back.FirmwareX10, 72);
    QCOMPARE(back.Source, quint8(1));
    // After a load from a file, Source and ReferenceSource are both 1.
    QCOMPARE(back.ReferenceSource, quint8(1));
}

void TestSettingsFile::loadsOldForm()
{
    ScriptedPrompt prompt;
    TObject_Quorix data;
    data.Reset();
    // Old-form rules, one per check: missing fixed fields take their defaults, missing table
    // entries their Min, and numbers beyond a field the nearest limit. Old key names are mapped to
    // current entries, while new-form keys are ignored.
    QVERIFY(LoadSettingsFile(data, fixture(QStringLiteral("settings_old.qda"))));
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(data.AddInfo.Car, QStringLiteral("Müller ß"));
    QCOMPARE(data.AddInfo.Place, QStringLiteral("Nürburgring"));
    QCOMPARE(data.AddInfo.Brushless, true);
    QCOMPARE(data.AddInfo.Sensor, false);
    QCOMPARE(data.AddInfo.BarCode, QString());
    QCOMPARE(data.AddInfo.MainGear, 81);
    QCOMPARE(data.AddInfo.InternalGearRatio, 2.5);
    QVERIFY(std::isnan(data.AddInfo.TireDiameter));
    QCOMPARE(valueOf(data, "MaxRPM"), quint16(0)); // MaxRotationSpeed is not read; no MaxRPM
    QCOMPARE(data.Fixed.StartAmp, quint8(150));
    QCOMPARE(data.Fixed.Turbo, quint8(255));    // 300: the nearest limit, not its low bits
    QCOMPARE(data.Fixed.AmpLimit, quint8(140)); // missing: default
    QCOMPARE(data.Fixed.Frequency, quint8(1));  // missing: default
    QCOMPARE(data.Fixed.Polzahl, quint8(2));    // missing: default
    QCOMPARE(data.Fixed.ABS, true);
    QCOMPARE(data.Fixed.OnAfterUSB, true);
    QCOMPARE(valueOf(data, "Reserved1"), quint16(5));
    QCOMPARE(valueOf(data, "Softbrake"), quint16(1));        // 0 raised to Min
    QCOMPARE(valueOf(data, "NeutralPoint"), quint16(65535)); // 70000: the field's limit
    QCOMPARE(valueOf(data, "FullThrottle"), quint16(12000)); // missing: Min
    QCOMPARE(valueOf(data, "EffectNewBrake"), quint16(7));   // old key ProgramNumber
    QCOMPARE(valueOf(data, "Reserved2"), quint16(3));        // old key with a blank
    QCOMPARE(valueOf(data, "AbsMaxCurrent"), quint16(4));    // Byte_3
    QCOMPARE(valueOf(data, "MaxTiming"), quint16(5));        // new key ignored: Min
    QCOMPARE(valueOf(data, "MaxCapacity"), quint16(100));    // missing: Min
    QCOMPARE(data.FirmwareX10, 72);
    QCOMPARE(data.Source, quint8(1));
    QVERIFY(!IsModified(data));
}

void TestSettingsFile::loadsCurrentFormQuirks()
{
    TObject_Quorix data;
    data.Reset();
    // The same kinds of values are read differently in the current form. UTF-8 text is recognised,
    // a Softbrake of 0 stays 0, and the old ProgramNumber key is not mapped.
    QVERIFY(LoadSettingsFile(data, fixture(QStringLiteral("settings_quirks.qd2"))));
    QCOMPARE(data.AddInfo.Car, QStringLiteral("Müller ß")); // UTF-8 file
    QCOMPARE(data.AddInfo.Brushless, false);
    QCOMPARE(data.AddInfo.Sensor, true);
    QCOMPARE(data.Fixed.Turbo, quint8(255));               // 300: the nearest limit
    QCOMPARE(valueOf(data, "Softbrake"), quint16(0));      // not raised in this form
    QCOMPARE(valueOf(data, "EffectNewBrake"), quint16(0)); // ProgramNumber ignored
    QCOMPARE(valueOf(data, "FullBrakePoint"), quint16(31));
    // 40000 is within 16 bits, so it is kept even though it is above the entry's Max; only a
    // field's own width limits a load.
    QCOMPARE(valueOf(data, "FullThrottle"), quint16(40000)); // above Max, kept
    QCOMPARE(valueOf(data, "NeutralPoint"), quint16(10000));
    QCOMPARE(data.FirmwareX10, 100);
}

void TestSettingsFile::loadsSct()
{
    TObject_Quorix data;
    data.Reset();
    // The snapshot makes the edited data the reference before the flat file is loaded over it.
    edit(data);
    data.Snapshot();
    // After the load Car and Comment are empty and ABS is false. FullThrottle and Telemetry go
    // from the edited 33000 and 0x81 to 12000 and 0, and FirmwareX10 reads 0.
    QVERIFY(LoadSettingsFile(data, fixture(QStringLiteral("settings_partial.sct"))));
    QCOMPARE(data.Fixed.StartAmp, quint8(150));
    QCOMPARE(data.Fixed.Turbo, quint8(3));
    QCOMPARE(data.Fixed.AmpLimit, quint8(140));
    QCOMPARE(data.Fixed.ABS, false);
    QCOMPARE(data.AddInfo.Car, QString());
    QCOMPARE(data.AddInfo.Comment, QString());
    QCOMPARE(data.AddInfo.Brushless, true);
    QCOMPARE(valueOf(data, "FullThrottle"), quint16(12000));
    QCOMPARE(valueOf(data, "MaxCapacity"), quint16(100));
    QCOMPARE(valueOf(data, "Telemetry"), quint16(0));
    QCOMPARE(data.FirmwareX10, 0);
    QCOMPARE(data.Source, quint8(1));
}

void TestSettingsFile::missingFiles()
{
    TempFolder dir;
    TObject_Quorix data;
    data.Reset();
    edit(data);
    const Seen before = seen(data);
    ScriptedPrompt prompt;
    // A missing .sct is reported only by the false result: no prompt, and every seen value stays.
    QVERIFY(!LoadSettingsFile(data, dir.file(QStringLiteral("gone.sct"))));
    QCOMPARE(prompt.count(), 0);
    QVERIFY(seen(data) == before);

    const QString missing = dir.file(QStringLiteral("gone.qd2"));
    // A missing .qd2 instead warns, returns true and loads reset values: StartAmp 200, an empty
    // Car and FullThrottle 12000 replace the edited ones.
    QVERIFY(LoadSettingsFile(data, missing));
    QCOMPARE(prompt.lastText(), "WARNING: Cannot find file\n(" + missing + ")!");
    QCOMPARE(data.AddInfo.Brushless, true);
    QCOMPARE(data.AddInfo.Car, QString());
    QCOMPARE(data.Fixed.StartAmp, quint8(200));
    QCOMPARE(valueOf(data, "FullThrottle"), quint16(12000));
    QCOMPARE(data.Source, quint8(1));
}

void TestSettingsFile::hugeFileIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("changed");
    QTest::newRow("current form: defaults") << "big.qd2" << true;
    QTest::newRow("flat form: unchanged") << "big.sct" << false;
}

void TestSettingsFile::hugeFileIsRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, changed);
    TempFolder dir;
    // 1 MiB plus 10 bytes of junk after a 34-byte readable start gives 1048620 bytes, the size the
    // warning quotes.
    QByteArray junk(1024 * 1024 + 10, '\x01');
    junk.prepend("[QuorixData]\r\nStartAmp=99\r\nABS=1\r\n");
    const QString file = dir.write(name, junk);
    TObject_Quorix data;
    data.Reset();
    edit(data);
    const Seen before = seen(data);
    ScriptedPrompt prompt;
    // The current form returns true with reset values (StartAmp 200), so StartAmp=99 at the start
    // of the file is never read. The flat form returns false and keeps the edited 150.
    QCOMPARE(LoadSettingsFile(data, file), changed);
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), "WARNING: Unable to load file!\n(" + file + ")!\nThe file is " +
                                    QString::number(junk.size()) +
                                    " bytes long, more than 1048576 bytes.");
    QCOMPARE(seen(data) == before, !changed);
    QCOMPARE(data.Fixed.StartAmp, quint8(changed ? 200 : 150));
}

void TestSettingsFile::numbersBeyondTheirFieldsTakeTheLimit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("field"); // a fixed field's name or a table key
    QTest::addColumn<int>("value");
    // Each RangeAdjustment holds a name, the number read and the value used. Fixed fields are
    // listed under a display name such as "AMP Limit", table entries under their key.
    QTest::addColumn<QList<RangeAdjustment>>("listed");
    using List = QList<RangeAdjustment>;
    QTest::newRow("byte field above") << "a.qd2" << QByteArray("[QuorixData]\r\nAmpLimit=300")
                                      << "AmpLimit" << 255 << List{{"AMP Limit", 300, 255}};
    // Cut to its low byte, 256 would become 0; the limit 255 is taken instead.
    QTest::newRow("256 is not 0") << "a.qd2" << QByteArray("[QuorixData]\r\nAmpLimit=256")
                                  << "AmpLimit" << 255 << List{{"AMP Limit", 256, 255}};
    QTest::newRow("byte field below") << "a.qd2" << QByteArray("[QuorixData]\r\nStartAmp=-5")
                                      << "StartAmp" << 0 << List{{"Start Amp", -5, 0}};
    // A number exactly at the limit needs no adjustment and is not listed.
    QTest::newRow("byte field at its limit")
        << "a.qd2" << QByteArray("[QuorixData]\r\nAmpLimit=255") << "AmpLimit" << 255 << List{};
    // TimingWith has no table entry, so it is found among the fixed fields and listed under its
    // own name.
    QTest::newRow("field the table lacks")
        << "a.qd2" << QByteArray("[QuorixData]\r\nTimingWith=999") << "TimingWith" << 255
        << List{{"TimingWith", 999, 255}};
    QTest::newRow("one-byte entry") << "a.qd2" << QByteArray("[QuorixDataAdv]\r\nMaxTiming=300")
                                    << "MaxTiming" << 255 << List{{"MaxTiming", 300, 255}};
    QTest::newRow("two-byte entry above")
        << "a.qd2" << QByteArray("[QuorixDataAdv]\r\nFullThrottle=70000") << "FullThrottle" << 65535
        << List{{"FullThrottle", 70000, 65535}};
    QTest::newRow("two-byte entry below")
        << "a.qd2" << QByteArray("[QuorixDataAdv]\r\nNeutralPoint=-1") << "NeutralPoint" << 0
        << List{{"NeutralPoint", -1, 0}};
    QTest::newRow("old form") << "a.qda" << QByteArray("[QuorixData]\r\nAmpLimit=999") << "AmpLimit"
                              << 255 << List{{"AMP Limit", 999, 255}};
    QTest::newRow("flat form") << "a.sct" << QByteArray("AmpLimit=300") << "AmpLimit" << 255
                               << List{{"AMP Limit", 300, 255}};
}

// A number a field cannot hold is taken at the nearest limit and listed, never cut to its low
// bits; the editor's narrower ranges are left to the caller.
void TestSettingsFile::numbersBeyondTheirFieldsTakeTheLimit()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QList<RangeAdjustment>, listed);
    TempFolder dir;
    const QString file = dir.write(name, content + "\r\n");
    TObject_Quorix data;
    data.Reset();
    ScriptedPrompt prompt;
    SettingsLoadNotes notes;
    QVERIFY(LoadSettingsFile(data, file, &notes));
    // Out-of-range numbers are only noted, never shown as a prompt.
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(notes.outOfRange, listed);
    int position = 0;
    // Finds the field among the fixed field names; if none matches, the value is read from the
    // table by key, as for MaxTiming.
    while (position < TFixedParams::FieldCount && TFixedParams::FieldName(position) != field)
        ++position;
    QCOMPARE(position < TFixedParams::FieldCount ? int(data.Fixed.GetAt(position))
                                                 : int(valueOf(data, qPrintable(field))),
             value);
}

void TestSettingsFile::valuesThatAreNoNumbersAreListed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("onTop");
    // Each UnreadValue holds the key, the text found and, as text, the value kept instead.
    QTest::addColumn<QList<UnreadValue>>("listed");
    using List = QList<UnreadValue>;
    QTest::newRow("letters") << "a.qd2" << QByteArray("[QuorixData]\r\nBrakeMax=abc") << false
                             << List{{"BrakeMax", "abc", "100"}};
    QTest::newRow("empty") << "a.qd2" << QByteArray("[QuorixData]\r\nTurbo=") << false
                           << List{{"Turbo", "", "5"}};
    // Twenty digits overflow any integer, so the text counts as unreadable rather than out of
    // range.
    QTest::newRow("too long") << "a.qd2"
                              << QByteArray("[QuorixDataAdv]\r\nFullThrottle=99999999999999999999")
                              << false << List{{"FullThrottle", "99999999999999999999", "12000"}};
    QTest::newRow("old key") << "a.qda" << QByteArray("[QuorixDataAdv]\r\nByte_1=x1") << false
                             << List{{"Byte_1", "x1", "0"}};
    QTest::newRow("gear number") << "a.qd2" << QByteArray("[AddData]\r\nPinion=2O") << false
                                 << List{{"Pinion", "2O", "0"}};
    QTest::newRow("floating point") << "a.qd2" << QByteArray("[AddData]\r\nTireDiameter=6,5")
                                    << false << List{{"TireDiameter", "6,5", "0"}};
    // Loaded on top of other data, StartAmp keeps the 77 set before the load; the Replace rows
    // keep what a missing key gives, such as "5" for Turbo.
    QTest::newRow("on top keeps the value")
        << "a.sct" << QByteArray("StartAmp=abc") << true << List{{"StartAmp", "abc", "77"}};
    // Hex in both notations and a leading blank are readable and are not listed.
    QTest::newRow("readable numbers")
        << "a.qd2" << QByteArray("[QuorixData]\r\nTurbo=0x10\r\nBrakeMax= 7\r\nStartAmp=$1F")
        << false << List{};
    // NOVALUE is a valid marker, not an unreadable value.
    QTest::newRow("no value marker")
        << "a.qd2" << QByteArray("[AddData]\r\nTireDiameter=NOVALUE") << false << List{};
}

// What no number can be read from keeps what a missing key gives and is listed with its
// text, in every form and on top of other data alike.
void TestSettingsFile::valuesThatAreNoNumbersAreListed()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, onTop);
    QFETCH(QList<UnreadValue>, listed);
    TObject_Quorix data;
    data.Reset();
    data.Fixed.StartAmp = 77;
    SettingsLoadNotes notes;
    ScriptedPrompt prompt;
    // LoadSettingsLines takes the lines that MemIni::fileLines makes from bytes, so no file is
    // needed; the name still picks the form.
    QVERIFY(LoadSettingsLines(data, name, MemIni::fileLines(content + "\r\n"),
                              onTop ? SettingsLoad::OnTop : SettingsLoad::Replace, &notes));
    QCOMPARE(prompt.count(), 0);
    QCOMPARE(notes.unreadable, listed);
    // An unreadable value must not also be counted as a dropped key.
    QVERIFY(notes.droppedKeys.isEmpty());
}

void TestSettingsFile::newerFilesListWhatWasDropped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<int>("newerFirmware");
    // An unknown key is listed as "[Section] Key", an unknown section as "[Section]" alone.
    QTest::newRow("unknown key") << "a.qd2" << QByteArray("[QuorixData]\r\nBoost=3")
                                 << QStringList{"[QuorixData] Boost"} << 0;
    QTest::newRow("unknown section")
        << "a.qd2" << QByteArray("[Telemetry]\r\nRate=1\r\n[QuorixData]\r\nTurbo=3")
        << QStringList{"[Telemetry]"} << 0;
    // newerFirmware reports the Firmware value only when it is above 100, the newest this code
    // accepts; otherwise it is 0.
    QTest::newRow("newer firmware")
        << "a.qd2" << QByteArray("[QuorixDataAdv]\r\nFirmware=101") << QStringList{} << 101;
    QTest::newRow("newest known firmware")
        << "a.qd2" << QByteArray("[QuorixDataAdv]\r\nFirmware=100") << QStringList{} << 0;
    // The program's own older and newer names are no sign of a newer program.
    QTest::newRow("current key in the old form")
        << "a.qda" << QByteArray("[QuorixDataAdv]\r\nEffectNewBrake=7") << QStringList{} << 0;
    QTest::newRow("old key in the current form")
        << "a.qd2" << QByteArray("[QuorixDataAdv]\r\nProgramNumber=7") << QStringList{} << 0;
    QTest::newRow("flat form's port")
        << "a.sct" << QByteArray("LastPort=3\r\nTurbo=2") << QStringList{} << 0;
    // Comments and known keys written in another case drop nothing, for example "turbo" under
    // "[quorixdata]".
    QTest::newRow("comments and known keys in any case")
        << "a.qd2" << QByteArray("[quorixdata]\r\n; note\r\nturbo=2\r\n[AddData]\r\nMaxCurrent=5")
        << QStringList{} << 0;
}

void TestSettingsFile::newerFilesListWhatWasDropped()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, dropped);
    QFETCH(int, newerFirmware);
    TObject_Quorix data;
    data.Reset();
    SettingsLoadNotes notes;
    QVERIFY(LoadSettingsLines(data, name, MemIni::fileLines(content + "\r\n"),
                              SettingsLoad::Replace, &notes));
    QCOMPARE(notes.droppedKeys, dropped);
    QCOMPARE(notes.newerFirmware, newerFirmware);
}

void TestSettingsFile::malformedBooleanChangesNothing()
{
    TObject_Quorix data;
    data.Reset();
    edit(data);
    const Seen before = seen(data);
    const quint8 referenceSource = data.ReferenceSource;
    const TBaseDatArray reference = data.ParamTable.Reference;
    ScriptedPrompt prompt;
    const QString file = fixture(QStringLiteral("settings_bad_bool.qd2"));
    // A value that is no boolean stops the whole load: it returns false and leaves the data, the
    // reference table and ReferenceSource as they were.
    QVERIFY(!LoadSettingsFile(data, file));
    QVERIFY(seen(data) == before);
    QCOMPARE(data.ReferenceSource, referenceSource);
    QVERIFY(data.ParamTable.Reference == reference);
    QCOMPARE(prompt.count(), 1);
    // One error prompt names the file and quotes the conversion message that
    // TMemINIConversionError builds.
    QCOMPARE(prompt.asked().last().kind, PromptKind::Error);
    QCOMPARE(prompt.lastText(),
             "The file \"" + file +
                 "\" was not loaded:\n\"yes\" is not a valid boolean value (key ABS in section "
                 "[QuorixData]).");
}

void TestSettingsFile::isModified_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("modified");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("car in other case") << "car case" << false;
    QTest::newRow("car text") << "car text" << true;
    QTest::newRow("fixed field") << "fixed" << true;
    QTest::newRow("table value") << "table" << true;
    QTest::newRow("gear ratio") << "ratio" << true;
}

void TestSettingsFile::isModified()
{
    QFETCH(QString, change);
    QFETCH(bool, modified);
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("a.qd2"));
    TObject_Quorix data;
    data.Reset();
    data.AddInfo.Car = QStringLiteral("abc");
    // Saving and loading first makes the reference match the file, so only the change made below
    // can count.
    QVERIFY(SaveSettingsFile(data, file));
    QVERIFY(LoadSettingsFile(data, file));
    QVERIFY(!IsModified(data));
    if (change == QLatin1String("car case"))
        data.AddInfo.Car = QStringLiteral("ABC");
    if (change == QLatin1String("car text"))
        data.AddInfo.Car = QStringLiteral("abd");
    if (change == QLatin1String("fixed"))
        data.Fixed.Softgas = 80;
    if (change == QLatin1String("table"))
        setValueOf(data, "NeutralPoint", 15000);
    if (change == QLatin1String("ratio"))
        data.AddInfo.InternalGearRatio = 0.1;
    QCOMPARE(IsModified(data), modified);
    // Data whose reference came from the controller never ask to be saved.
    data.ReferenceSource = SourceController;
    QVERIFY(!IsModified(data));
}

void TestSettingsFile::loadAfterControllerReadKeepsReference()
{
    TObject_Quorix data;
    data.Reset();
    data.Source = SourceController;
    // Source is set to the controller and the snapshot taken, leaving the state a read would
    // leave.
    data.Snapshot(); // as after a read
    const TBaseDatArray controller = data.ParamTable.Reference;
    // The load sets Source to 1 but keeps ReferenceSource 2 and the snapshot's table. The loaded
    // table differs from it, yet the data does not count as modified.
    QVERIFY(LoadSettingsFile(data, fixture(QStringLiteral("settings_old.qda"))));
    QCOMPARE(data.Source, quint8(1));
    QCOMPARE(data.ReferenceSource, quint8(2));
    QVERIFY(data.ParamTable.Reference == controller);
    QVERIFY(data.ParamTable.Table != controller);
    QVERIFY(!IsModified(data));
}

void TestSettingsFile::failedSaveKeepsOldFileAndChanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("current form") << "a.qd2";
    QTest::newRow("old form") << "a.qda";
    QTest::newRow("flat form") << "a.sct";
}

void TestSettingsFile::failedSaveKeepsOldFileAndChanges()
{
    QFETCH(QString, name);
    TempFolder dir;
    const QString file = dir.write(name, "old content\r\n");
    TObject_Quorix data;
    data.Reset();
    edit(data);
    // Neither a new file beside it nor the file itself can be written.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(file, QFile::ReadOwner);
    ScriptedPrompt prompt;
    // The result is stored first so that write access to the folder is restored before any check
    // can end the test.
    const bool saved = SaveSettingsFile(data, file);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    QCOMPARE(readAll(file), QByteArray("old content\r\n"));
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), "WARNING: Unable to save file to disk!\n(" + file +
                                    ")!\nThe file is write protected; nothing was written.");
    // A failed save does not change Source.
    QCOMPARE(data.Source, quint8(0));
    QVERIFY(IsModified(data)); // still offered for saving
}

void TestSettingsFile::askSaveChangesSavesData()
{
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("Lauf 1.qd2"));
    TObject_Quorix data;
    data.Reset();
    ScriptedPrompt prompt;
    // Unmodified data gives No without asking.
    QCOMPARE(AskSaveChanges(data, file), SaveChangesAnswer::No);
    QCOMPARE(prompt.count(), 0);
    edit(data);
    prompt.answerWith(PromptButton::Yes);
    // With edits and the answer Yes, the data is written to the file and is no longer modified.
    // The question shows only the file name, without its folder.
    QCOMPARE(AskSaveChanges(data, file), SaveChangesAnswer::No);
    QCOMPARE(prompt.lastText(), QStringLiteral("Save changes to Lauf 1.qd2?"));
    QVERIFY(readAll(file).contains("StartAmp=150"));
    QVERIFY(!IsModified(data));
}

void TestSettingsFile::transmitterRoundTrip()
{
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("Sender.tda"));
    TObject_Quorix data;
    data.Reset();
    setValueOf(data, "FullThrottle", 30000);
    setValueOf(data, "NeutralPoint", 15000);
    setValueOf(data, "FullBrakePoint", 2000);
    setValueOf(data, "NeutralPointWidth", 120);
    // Only the four transmitter entries are written, under a lower-case "[transmitterdat]" header
    // with CRLF line ends and a closing empty line.
    QVERIFY(SaveTransmitterFile(data, file));
    QCOMPARE(readAll(file), QByteArray("[transmitterdat]\r\nFullThrottle=30000\r\n"
                                       "NeutralPoint=15000\r\nFullBrakePoint=2000\r\n"
                                       "NeutralPointWidth=120\r\n\r\n"));
    TObject_Quorix back;
    back.Reset();
    LoadTransmitterFile(back, file);
    for (const char *key : {"FullThrottle", "NeutralPoint", "FullBrakePoint", "NeutralPointWidth"})
        QCOMPARE(valueOf(back, key), valueOf(data, key));
}

void TestSettingsFile::transmitterLoadQuirks()
{
    TempFolder dir;
    // The header is spelled "[TransmitterDat]" here, so the section name is matched in any case.
    const QString file =
        dir.write(QStringLiteral("s.tda"),
                  "[TransmitterDat]\r\nFullThrottle=40000\r\nFullBrakePoint=70000\r\n"
                  "NeutralPointWidth=wide\r\n");
    TObject_Quorix data;
    data.Reset();
    data.Source = SourceController;
    data.Snapshot();
    setValueOf(data, "NeutralPoint", 15000);
    const TBaseDatArray reference = data.ParamTable.Reference;
    const TFixedParams fixed = data.Fixed;
    SettingsLoadNotes notes;
    // Only the four entries are replaced, under the settings rules. A value above Max is kept, a
    // missing one takes its Min, one beyond 16 bits takes 65535 and is listed, and text that is no
    // number takes its Min and is listed.
    LoadTransmitterFile(data, file, &notes);
    QCOMPARE(valueOf(data, "FullThrottle"), quint16(40000));   // above Max, kept
    QCOMPARE(valueOf(data, "NeutralPoint"), quint16(10000));   // missing: Min
    QCOMPARE(valueOf(data, "FullBrakePoint"), quint16(65535)); // the field's limit
    QCOMPARE(valueOf(data, "NeutralPointWidth"), quint16(50)); // no number: Min
    QCOMPARE(notes.outOfRange, (QList<RangeAdjustment>{{"FullBrakePoint", 70000, 65535}}));
    QCOMPARE(notes.unreadable, (QList<UnreadValue>{{"NeutralPointWidth", "wide", "50"}}));
    // Source becomes 2 while the reference table and fixed fields stay, so nothing counts as
    // modified.
    QCOMPARE(data.Source, quint8(2));
    QVERIFY(data.ParamTable.Reference == reference);
    QVERIFY(data.Fixed == fixed);
    QVERIFY(!IsModified(data));
}

void TestSettingsFile::transmitterFileFailures()
{
    TempFolder dir;
    TObject_Quorix data;
    data.Reset();
    setValueOf(data, "FullThrottle", 30000);
    ScriptedPrompt prompt;
    const QString missing = dir.file(QStringLiteral("gone.tda"));
    // A missing transmitter file warns and still resets the entries: FullThrottle falls from 30000
    // to its Min 12000.
    LoadTransmitterFile(data, missing);
    QCOMPARE(prompt.lastText(), "WARNING: Cannot find file\n(" + missing + ")!");
    QCOMPARE(valueOf(data, "FullThrottle"), quint16(12000));

    const QString file = dir.write(QStringLiteral("old.tda"), "old");
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(file, QFile::ReadOwner);
    // The result is kept until the folder's write access is back; the old bytes must remain.
    const bool saved = SaveTransmitterFile(data, file);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    QCOMPARE(readAll(file), QByteArray("old"));
    QCOMPARE(prompt.lastText(), "WARNING: Unable to save file to disk!\n(" + file +
                                    ")!\nThe file is write protected; nothing was written.");
}

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
