/*
 * Tests TMemINI, an in-memory INI store, through its public calls. storeFrom builds stores from
 * line lists, writes are checked through SaveToStrings, and typed reads and writes and the float
 * formatting in MemIni are checked value by value. Real files are saved and loaded in a TempFolder
 * and compared byte for byte with files under ZQ_FIXTURES. Load and save failures check both
 * LastMessage and the warnings that a ScriptedPrompt records. LoadFromFile is expected to return
 * true when it met a problem and false on a good load, the reverse of SaveToFile.
 */
#include "files/memini.h"
#include "scriptedprompt.h"
#include "tempfolder.h"

#include <QFile>
#include <QTest>

#include <cmath>
#include <sys/stat.h>

namespace {
// Returns an empty array when the file cannot be opened, so an unreadable or missing file compares
// like an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString fixture(const char *name)
{
    return QStringLiteral(ZQ_FIXTURES "/") + QLatin1String(name);
}

// Builds a store the way a loaded file would, one line at a time, from UTF-8 bytes split on '\n'.
TMemINI storeFrom(const QByteArray &content)
{
    TMemINI ini;
    ini.LoadFromStrings(QString::fromUtf8(content).split(QLatin1Char('\n')));
    return ini;
}
} // namespace

class TestMemIni : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Every check that removes file permissions needs the process to be bound by file modes, which
    // root is not, so the whole run stops unless actAsOrdinaryUser succeeds.
    void initTestCase() { QVERIFY(actAsOrdinaryUser()); }

    void looksUpKeys_data();
    void looksUpKeys();
    void writeKeepsPlaceAndSpellsKeyAsCalled();
    void duplicateSectionsAreKeptButNeverFound();
    void readsIntegers_data();
    void readsIntegers();
    void readsBooleans_data();
    void readsBooleans();
    void malformedBooleanNamesKeyAndText_data();
    void malformedBooleanNamesKeyAndText();
    void writesTypedValues();
    void formatsFloats_data();
    void formatsFloats();
    void readsFloats_data();
    void readsFloats();
    void saveLayouts();
    void loadsWindows1252FileAndSavesItBack();
    void writesUtf8OnlyWhenNeeded();
    void eachLineKeepsItsEncoding();
    void valueWithLineBreakStaysOnItsLine();
    void skipsCommentsOnlyWhenAsked();
    void loadFailures_data();
    void loadFailures();
    void saveFailureKeepsOldFile();
};

void TestMemIni::looksUpKeys_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Keys before the first header belong to no section and are never found. Section names, key
    // names and a header without its closing bracket are all matched loosely. Only the trailing
    // blank is taken from the value: " car = Z " yields " Z", keeping the blank after '='.
    QTest::newRow("line before first section dropped")
        << QByteArray("Car=X\n[AddData]\nCar=Y") << "AddData"
        << "Car"
        << "Y";
    QTest::newRow("blanks in header") << QByteArray("[ AddData ]\nCar=Y") << "AddData"
                                      << "Car"
                                      << "Y";
    QTest::newRow("header in other case") << QByteArray("[adddata]\nCar=Y") << "AddData"
                                          << "Car"
                                          << "Y";
    QTest::newRow("header without bracket") << QByteArray("[AddData\nCar=Y") << "AddData"
                                            << "Car"
                                            << "Y";
    QTest::newRow("blanks around key and value") << QByteArray("[AddData]\n car = Z ") << "AddData"
                                                 << "Car"
                                                 << " Z";
    QTest::newRow("arguments trimmed") << QByteArray("[AddData]\nCar=Y") << " AddData "
                                       << " Car "
                                       << "Y";
    // Only the first '=' splits key from value.
    QTest::newRow("value keeps later '='") << QByteArray("[A]\nk=a=b") << "A"
                                           << "k"
                                           << "a=b";
    // Case is ignored for the ASCII names above but not for this key, so the lookup falls back to
    // the default.
    QTest::newRow("umlaut must match exactly") << QByteArray("[A]\n\xc3\xbc=1") << "A"
                                               << "\xc3\x9c"
                                               << "default";
    QTest::newRow("missing key") << QByteArray("[A]\nk=1") << "A"
                                 << "x"
                                 << "default";
    QTest::newRow("missing section") << QByteArray("[A]\nk=1") << "B"
                                     << "k"
                                     << "default";
    // A key that is present with an empty value returns the empty string, not the default.
    QTest::newRow("present, empty") << QByteArray("[A]\nk=") << "A"
                                    << "k"
                                    << "";
}

void TestMemIni::looksUpKeys()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(storeFrom(content).ReadString(section, key, QStringLiteral("default")), value);
}

// WriteString trims the key, replaces the existing line where it stands and spells it as passed
// ("Car", not the file's "car"). New keys are added at the end of their section. A new section is
// added after the last one, with its name trimmed and a blank line before it.
void TestMemIni::writeKeepsPlaceAndSpellsKeyAsCalled()
{
    TMemINI ini = storeFrom("[AddData]\ncar=X\nPlace=P");
    ini.WriteString(QStringLiteral("AddData"), QStringLiteral(" Car "), QStringLiteral("new"));
    ini.WriteString(QStringLiteral("AddData"), QStringLiteral("Motor"), QStringLiteral("M"));
    ini.WriteString(QStringLiteral(" Other "), QStringLiteral("k"), QStringLiteral("1"));
    QStringList lines;
    QVERIFY(ini.SaveToStrings(lines));
    QCOMPARE(lines,
             QStringList({"[AddData]", "Car=new", "Place=P", "Motor=M", "", "[Other]", "k=1"}));
}

// Only the first of two sections with the same name is ever read or written; the second is still
// saved as it was.
void TestMemIni::duplicateSectionsAreKeptButNeverFound()
{
    TMemINI ini = storeFrom("[A]\nk=1\n[A]\nk=2");
    QCOMPARE(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("k"), 0), 1);
    ini.WriteInteger(QStringLiteral("A"), QStringLiteral("k"), 5);
    ini.WriteInteger(QStringLiteral("A"), QStringLiteral("n"), 6);
    QStringList lines;
    ini.SaveToStrings(lines);
    QCOMPARE(lines, QStringList({"[A]", "k=5", "n=6", "", "[A]", "k=2"}));
}

void TestMemIni::readsIntegers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << "42" << 42;
    QTest::newRow("0x") << "0x1F" << 31;
    QTest::newRow("0X") << "0X1f" << 31;
    // -1 is the default passed in readsIntegers, so an expected -1 means the text was refused.
    // This covers "0x" with no digits, trailing letters, empty text and a fraction; "$" marks hex
    // just as "0x" does.
    QTest::newRow("0x alone") << "0x" << -1;
    QTest::newRow("dollar") << "$FF" << 255;
    QTest::newRow("trailing letters") << "12abc" << -1;
    QTest::newRow("negative after blank") << " -7" << -7;
    QTest::newRow("plus") << "+7" << 7;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("float") << "1.5" << -1;
    // 2147483648 is one past the int maximum and is refused rather than wrapped.
    QTest::newRow("too big") << "2147483648" << -1;
    // Written as -2147483647 - 1 because 2147483648 alone does not fit an int, so negating that
    // literal would not give an int.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    // Hex is bounded like decimal: 0xFFFFFFFF is refused rather than read as the bit pattern of
    // -1, so the -1 here is the default.
    QTest::newRow("hex bit pattern") << "0xFFFFFFFF" << -1;
    QTest::newRow("hex too long") << "0x100000000" << -1;
    QTest::newRow("hex with sign inside") << "0x-5" << -1;
}

void TestMemIni::readsIntegers()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    TMemINI ini;
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), text);
    QCOMPARE(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("k"), -1), value);
}

void TestMemIni::readsBooleans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("2") << "2" << true;
    QTest::newRow("-1") << "-1" << true;
    QTest::newRow("0.0") << "0.0" << false;
    QTest::newRow("TRUE") << "TRUE" << true;
    QTest::newRow("false") << "false" << false;
}

void TestMemIni::readsBooleans()
{
    QFETCH(QString, text);
    QFETCH(bool, value);
    TMemINI ini;
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), text);
    // Passing !value as the default proves the result came from the text and not from the
    // fallback. Any nonzero number reads as true, "-1" included, "0.0" counts as zero, and the
    // words true and false are read in any case.
    QCOMPARE(ini.ReadBool(QStringLiteral("A"), QStringLiteral("k"), !value), value);
    QCOMPARE(ini.ReadBool(QStringLiteral("A"), QStringLiteral("missing"), true), true);
    QCOMPARE(ini.ReadBool(QStringLiteral("A"), QStringLiteral("missing"), false), false);
}

void TestMemIni::malformedBooleanNamesKeyAndText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("yes") << "yes";
    QTest::newRow("empty") << "";
    QTest::newRow("comma decimal") << "0,5";
}

// Text that is no boolean makes ReadBool throw TMemINIConversionError instead of returning the
// default. The error carries the key and the text, and builds its message in the language letter
// passed to message().
void TestMemIni::malformedBooleanNamesKeyAndText()
{
    QFETCH(QString, text);
    TMemINI ini;
    ini.WriteString(QStringLiteral("QuorixData"), QStringLiteral("ABS"), text);
    try {
        ini.ReadBool(QStringLiteral("QuorixData"), QStringLiteral("ABS"), false);
        // Reached only if ReadBool returned without throwing.
        QFAIL("no conversion error");
    } catch (const TMemINIConversionError &e) {
        QCOMPARE(e.key(), QStringLiteral("ABS"));
        QCOMPARE(e.text(), text);
        QCOMPARE(e.message(QStringLiteral("E")),
                 "\"" + text +
                     "\" is not a valid boolean value (key ABS in section [QuorixData]).");
        QVERIFY(e.message(QStringLiteral("D")).contains(QStringLiteral("Wahrheitswert")));
    }
}

// WriteBool writes 1 or 0 unless its fourth argument asks for the words True and False. noValue()
// is written as the NOVALUE marker, and floats are written the way formatFloat formats them.
void TestMemIni::writesTypedValues()
{
    TMemINI ini;
    ini.WriteBool(QStringLiteral("A"), QStringLiteral("short"), true);
    ini.WriteBool(QStringLiteral("A"), QStringLiteral("shortOff"), false);
    ini.WriteBool(QStringLiteral("A"), QStringLiteral("word"), true, true);
    ini.WriteBool(QStringLiteral("A"), QStringLiteral("wordOff"), false, true);
    ini.WriteInteger(QStringLiteral("A"), QStringLiteral("int"), -12);
    ini.WriteFloat(QStringLiteral("A"), QStringLiteral("none"), TMemINI::noValue());
    ini.WriteFloat(QStringLiteral("A"), QStringLiteral("ratio"), 2.5);
    QStringList lines;
    ini.SaveToStrings(lines);
    QCOMPARE(lines, QStringList({"[A]", "short=1", "shortOff=0", "word=True", "wordOff=False",
                                 "int=-12", "none=NOVALUE", "ratio=2.5"}));
}

void TestMemIni::formatsFloats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("2.5") << 2.5 << "2.5";
    QTest::newRow("3") << 3.0 << "3";
    QTest::newRow("0.125") << 0.125 << "0.125";
    QTest::newRow("0") << 0.0 << "0";
    QTest::newRow("negative") << -64.75 << "-64.75";
    QTest::newRow("0.1 in 15 digits") << 0.1 << "0.1";
    // Fifteen significant digits: one third gives fifteen threes after "0.".
    QTest::newRow("third") << 1.0 / 3 << "0.333333333333333";
    QTest::newRow("small fixed") << 0.00001 << "0.00001";
    // Small and huge values switch to an E exponent with no plus sign or leading zeros. 0.00001
    // stays fixed, 0.0000015 becomes 1.5E-6 and 1e20 becomes 1E20.
    QTest::newRow("tiny") << 0.0000015 << "1.5E-6";
    QTest::newRow("large fixed") << 123456789012345.0 << "123456789012345";
    QTest::newRow("huge") << 1e20 << "1E20";
}

// Each text must also parse back to its value. QCOMPARE compares doubles with a fuzzy tolerance,
// so the fifteen-digit third passes even though it is not the exact double.
void TestMemIni::formatsFloats()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(MemIni::formatFloat(value), text);
    double back = 0;
    QVERIFY(MemIni::parseFloat(text, back));
    QCOMPARE(back, value);
}

void TestMemIni::readsFloats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal") << "64.5" << 64.5;
    QTest::newRow("exponent") << "1.5E-6" << 1.5e-6;
    QTest::newRow("leading blank") << " 2" << 2.0;
    QTest::newRow("comma is unreadable") << "64,5" << -1.0;
    QTest::newRow("letters") << "abc" << -1.0;
    QTest::newRow("inf is no number") << "inf" << -1.0;
    QTest::newRow("overflow") << "1e999" << -1.0;
}

void TestMemIni::readsFloats()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    TMemINI ini;
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), text);
    // The -1.0 default marks refusal: a comma decimal, letters, "inf" and a number that overflows
    // a double are refused, while a leading blank is allowed.
    QCOMPARE(ini.ReadFloat(QStringLiteral("A"), QStringLiteral("k"), -1.0), value);
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("novalue"));
    // The marker is read in any case: lower-case "novalue" still gives NaN rather than the
    // default.
    QVERIFY(std::isnan(ini.ReadFloat(QStringLiteral("A"), QStringLiteral("k"), -1.0)));
    QCOMPARE(ini.ReadFloat(QStringLiteral("A"), QStringLiteral("missing"), 7.5), 7.5);
}

void TestMemIni::saveLayouts()
{
    TMemINI ini;
    ini.WriteString(QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("1"));
    ini.WriteString(QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("2"));
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("two.ini"));
    // SaveToFile also records the name in FileName.
    QVERIFY(ini.SaveToFile(file));
    QCOMPARE(ini.FileName, file);
    // The file has CRLF line ends and an empty line after each section, plus one more between
    // sections, so "[A]" and "[B]" are two empty lines apart.
    QCOMPARE(readAll(file), QByteArray("[A]\r\na=1\r\n\r\n\r\n[B]\r\nb=2\r\n\r\n"));
    QStringList lines{QStringLiteral("kept")};
    // SaveToStrings appends to the list it is given, so "kept" stays first. It puts one empty line
    // between sections and none at the end.
    QVERIFY(ini.SaveToStrings(lines));
    QCOMPARE(lines, QStringList({"kept", "[A]", "a=1", "", "[B]", "b=2"}));
}

void TestMemIni::loadsWindows1252FileAndSavesItBack()
{
    ScriptedPrompt prompt;
    TMemINI ini;
    // The negated result means the load met no problem. The file decodes as Windows-1252, euro
    // sign included, and the hex value reads as 31.
    QVERIFY(!ini.LoadFromFile(fixture("ini_windows1252.ini")));
    QCOMPARE(ini.ReadString(QStringLiteral("AddData"), QStringLiteral("Car"), QString()),
             QStringLiteral(" Z"));
    QCOMPARE(ini.ReadString(QStringLiteral("AddData"), QStringLiteral("Place"), QString()),
             QStringLiteral("Müller ß"));
    QCOMPARE(ini.ReadInteger(QStringLiteral("Numbers"), QStringLiteral("hex"), 0), 31);
    QCOMPARE(ini.ReadString(QStringLiteral("Numbers"), QStringLiteral("Price"), QString()),
             QStringLiteral("12,50 €"));
    TempFolder dir;
    // Saving must reproduce the saved fixture byte for byte, with no prompt shown at any step.
    QVERIFY(ini.SaveToFile(dir.file(QStringLiteral("saved.ini"))));
    QCOMPARE(readAll(dir.file(QStringLiteral("saved.ini"))),
             readAll(fixture("ini_windows1252_saved.ini")));
    QCOMPARE(prompt.count(), 0);
}

// A file edited by hand in two editors: one line UTF-8, others Windows-1252. Every text keeps
// its value through a load, a save and another load.
void TestMemIni::eachLineKeepsItsEncoding()
{
    // The fixture is copied so it can be overwritten. Owner read and write are then set so that
    // each pass's SaveToFile can replace the copy whatever the fixture's mode. The second pass
    // loads what the first saved, so the values must also survive a save.
    TempFolder dir;
    const QString file = dir.file(QStringLiteral("mixed.ini"));
    QVERIFY(QFile::copy(fixture("ini_mixed_encoding.ini"), file));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    for (int pass = 0; pass < 2; ++pass) {
        TMemINI ini;
        QVERIFY(!ini.LoadFromFile(file));
        QCOMPARE(ini.ReadString(QStringLiteral("AddData"), QStringLiteral("Car"), QString()),
                 QStringLiteral("Müller"));
        QCOMPARE(ini.ReadString(QStringLiteral("AddData"), QStringLiteral("Place"), QString()),
                 QStringLiteral("Köln"));
        QVERIFY(ini.SaveToFile(file));
    }
}

void TestMemIni::writesUtf8OnlyWhenNeeded()
{
    TempFolder dir;
    TMemINI ini;
    ini.WriteString(QStringLiteral("AddData"), QStringLiteral("Car"), QStringLiteral("Müller ß"));
    QVERIFY(ini.SaveToFile(dir.file(QStringLiteral("a.ini"))));
    // Text that Windows-1252 can hold is saved one byte per character.
    QCOMPARE(readAll(dir.file(QStringLiteral("a.ini"))),
             QByteArray("[AddData]\r\nCar=M\xfcller \xdf\r\n\r\n"));
    // A name that Windows-1252 cannot hold changes how the file is written. Loading b.ini must
    // still return both values unchanged.
    ini.WriteString(QStringLiteral("AddData"), QStringLiteral("Place"), QStringLiteral("Łódź"));
    QVERIFY(ini.SaveToFile(dir.file(QStringLiteral("b.ini"))));
    TMemINI back;
    QVERIFY(!back.LoadFromFile(dir.file(QStringLiteral("b.ini"))));
    QCOMPARE(back.ReadString(QStringLiteral("AddData"), QStringLiteral("Car"), QString()),
             QStringLiteral("Müller ß"));
    QCOMPARE(back.ReadString(QStringLiteral("AddData"), QStringLiteral("Place"), QString()),
             QStringLiteral("Łódź"));
}

void TestMemIni::valueWithLineBreakStaysOnItsLine()
{
    TMemINI ini;
    ini.WriteString(QStringLiteral("A"), QStringLiteral("Comment"), QStringLiteral("one\r\ntwo"));
    ini.WriteString(QStringLiteral("A"), QStringLiteral("next"), QStringLiteral("1"));
    TMemINI back;
    // fileBytes gives the bytes a save would write, and splitting them on CRLF shows whether
    // "Comment" stayed on one line.
    back.LoadFromStrings(QString::fromLatin1(ini.fileBytes()).split(QStringLiteral("\r\n")));
    QCOMPARE(back.ReadString(QStringLiteral("A"), QStringLiteral("Comment"), QString()),
             QStringLiteral("one  two"));
    QCOMPARE(back.ReadInteger(QStringLiteral("A"), QStringLiteral("next"), 0), 1);
}

void TestMemIni::skipsCommentsOnlyWhenAsked()
{
    const QStringList lines{"[A]", "; note", "rem  old", "REMARK=1", "k=2"};
    TMemINI ini;
    ini.LoadFromStrings(lines);
    // Without SkipComments every line after the header is kept, four in all.
    QCOMPARE(ini.Sections.value(0).lines.size(), 4);
    ini.SkipComments = true;
    // With SkipComments set, lines starting with ';' or the word "rem" are dropped while
    // "REMARK=1" stays, so "rem" counts only as a whole word. This second load replaces the first
    // one's sections instead of adding to them.
    ini.LoadFromStrings(lines);
    QCOMPARE(ini.Sections.value(0).lines, QStringList({"REMARK=1", "k=2"}));
}

void TestMemIni::loadFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("warning");
    // %1 is filled with the file name. The language letter is read in either case ("d" gives
    // German), and a folder gives the same warning as a missing file.
    QTest::newRow("missing, English") << "missing"
                                      << "E"
                                      << "WARNING: Cannot find file\n(%1)!";
    QTest::newRow("missing, German") << "missing"
                                     << "d"
                                     << "WARNUNG: Datei (%1)\nexistiert nicht!";
    QTest::newRow("folder") << "folder"
                            << "E"
                            << "WARNING: Cannot find file\n(%1)!";
    // 1024 * 1024 + 1 bytes is one byte over the 1048576-byte limit, hence 1048577 in the text.
    QTest::newRow("huge, English")
        << "huge"
        << "E"
        << "WARNING: Unable to load file!\n(%1)!\nThe file is 1048577 bytes long, more than "
           "1048576 bytes.";
    QTest::newRow("huge, German")
        << "huge"
        << "D"
        << "WARNUNG: Datei kann nicht geladen werden!\n(%1)!\nDie Datei ist 1048577 Bytes groß, "
           "mehr als 1048576 Bytes.";
    QTest::newRow("unreadable")
        << "unreadable"
        << "E"
        << "WARNING: Unable to load file!\n(%1)!\nThe file cannot be read: Permission denied";
    QTest::newRow("FIFO") << "fifo"
                          << "E"
                          << "WARNING: Unable to load file!\n(%1)!\nThe name is not a regular "
                             "file (a device, FIFO or socket).";
    // An empty file is no failure and gives neither a message nor a prompt.
    QTest::newRow("empty") << "empty"
                           << "E"
                           << "";
}

void TestMemIni::loadFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, language);
    QFETCH(QString, warning);
    TempFolder dir;
    QString file = dir.file(QStringLiteral("setup.qd2"));
    if (kind == QLatin1String("folder"))
        file = dir.path();
    if (kind == QLatin1String("huge")) // binary junk over 1 MiB, no line breaks
        dir.write(QStringLiteral("setup.qd2"), QByteArray(1024 * 1024 + 1, '\0'));
    if (kind == QLatin1String("unreadable")) {
        dir.write(QStringLiteral("setup.qd2"), "[A]\r\nk=1\r\n");
        // Write-only permission leaves the owner unable to read, which gives "Permission denied".
        QFile::setPermissions(file, QFile::WriteOwner);
    }
    if (kind == QLatin1String("empty"))
        dir.write(QStringLiteral("setup.qd2"), QByteArray());
    if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0666) == 0);
    // Created for every row; released() must still be false after the loads.
    const FifoGuard guard(file);

    ScriptedPrompt prompt;
    TMemINI ini;
    ini.SetLanguage(language);
    // This section, written before the load, shows that a failed load empties the store rather
    // than keeping earlier data.
    ini.WriteString(QStringLiteral("Old"), QStringLiteral("k"), QStringLiteral("1"));
    // true reports the problem, and FileName still takes the name that was tried.
    QVERIFY(ini.LoadFromFile(file));
    QVERIFY(ini.Sections.isEmpty());
    QCOMPARE(ini.FileName, file);
    const QString expected = warning.isEmpty() ? QString() : warning.arg(file);
    QCOMPARE(ini.LastMessage, expected);
    QCOMPARE(prompt.count(), expected.isEmpty() ? 0 : 1);
    QVERIFY(!guard.released());
    if (!expected.isEmpty()) {
        QCOMPARE(prompt.lastText(), expected);
        QCOMPARE(prompt.asked().last().kind, PromptKind::Warning);
    }

    // Not shown when the flag is off, but still composed.
    ini.ShowLoadWarnings = false;
    ini.LoadFromFile(file);
    QCOMPARE(prompt.count(), expected.isEmpty() ? 0 : 1);
    QCOMPARE(ini.LastMessage, expected);
}

void TestMemIni::saveFailureKeepsOldFile()
{
    TempFolder dir;
    const QString file = dir.write(QStringLiteral("setup.qd2"), "[Old]\r\nk=1\r\n\r\n");
    // Neither a new file beside it nor the file itself can be written.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(file, QFile::ReadOwner);
    ScriptedPrompt prompt;
    TMemINI ini;
    ini.SetLanguage(QStringLiteral("E"));
    ini.WriteString(QStringLiteral("New"), QStringLiteral("k"), QStringLiteral("2"));
    // A failed save leaves the old bytes as they were and keeps the in-memory data, which is still
    // readable afterwards.
    QVERIFY(!ini.SaveToFile(file));
    // Write access is restored to the folder so that later steps in this function can use it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(readAll(file), QByteArray("[Old]\r\nk=1\r\n\r\n"));
    QCOMPARE(prompt.lastText(), "WARNING: Unable to save file to disk!\n(" + file +
                                    ")!\nThe file is write protected; nothing was written.");
    QCOMPARE(ini.ReadInteger(QStringLiteral("New"), QStringLiteral("k"), 0), 2);

    ini.SetLanguage(QStringLiteral("D"));
    ini.ShowSaveWarnings = false;
    // The folder's path as the target fails too. With ShowSaveWarnings off no new prompt appears,
    // but the German LastMessage is still composed.
    QVERIFY(!ini.SaveToFile(dir.path()));
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(ini.LastMessage, "WARNUNG: Datei kann nicht gespeichert werden!\n(" + dir.path() +
                                  ")!\nDer Name ist ein Ordner, keine gewöhnliche Datei; nichts "
                                  "wurde geschrieben.");
}

QTEST_GUILESS_MAIN(TestMemIni)
#include "tst_memini.moc"
