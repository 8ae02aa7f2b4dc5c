/*
 * Loads and saves controller setups in three forms chosen by the file suffix: "qd2" is Current,
 * "sct" is Sct, and any other is Old. A load goes from lines to a TMemINI store to readSections.
 * readSections gathers everything into a LoadedSettings, clamping values and noting unreadable and
 * unknown keys. applyStore then copies the result into the TObject_Quorix in one step, so a
 * conversion error leaves the data unchanged. A save runs the other way: writeSections writes the
 * three sections, while the Sct form gets writeFixed alone as headerless text with CRLF line ends.
 * IsModified compares the current data with the reference by writing both as text.
 */
#include "files/settingsfile.h"
#include "model/parameterid.h"

#include "base/language.h"
#include "base/prompt.h"
#include "files/atomicfile.h"
#include "files/memini.h"
#include "files/nkr_filesystem.h"
#include "files/textcodec.h"
#include "model/tobject_quorix.h"

#include <QFileInfo>
#include <QList>

#include <algorithm>

namespace {

// Section names, compared through MemIni::sameName wherever a file's sections are matched.
const QString kAddData = QStringLiteral("AddData");
const QString kFixed = QStringLiteral("QuorixData");
const QString kAdvanced = QStringLiteral("QuorixDataAdv");

// Table entries from this position on are stored in QuorixDataAdv.
constexpr int kFirstAdvancedPosition = 17;

// QuorixData in file order: the field's storage position in TFixedParams and the
// default of a missing key. Reserved1Copy is not stored.
struct FixedKey
{
    // position is the index for TFixedParams::GetAt/SetAt and FieldName. defaultValue is used only
    // by a Replace load. isBool selects WriteBool/ReadBool instead of integer access.
    int position;
    int defaultValue;
    bool isBool;
};
// Listed in file order, so position 20 comes before 18 and 19. Position 7 has no entry and is
// neither written nor read here.
constexpr FixedKey kFixedKeys[] = {
    {0, 200, false},  // StartAmp
    {1, 140, false},  // AmpLimit
    {2, 5, false},    // Turbo
    {3, 0, false},    // BrakeMin
    {4, 100, false},  // BrakeMax
    {5, 0, false},    // AutoBrake
    {6, 100, false},  // FullBrake
    {8, 0, true},     // ABS
    {9, 24, false},   // RPMLimit
    {10, 2, false},   // Polzahl
    {11, 1, false},   // Frequency
    {12, 7, false},   // Reserved
    {13, 100, false}, // MaxReverse
    {14, 100, false}, // Softgas
    {15, 1, false},   // PowerCurve
    {16, 0, false},   // Autogas
    {17, 0, false},   // Switch
    {20, 0, true},    // OnAfterUSB
    {18, 3, false},   // Timing
    {19, 0, false},   // TimingWith
};

// The keys that the old form uses for eleven entries of QuorixDataAdv.
QString oldKey(int id)
{
    // Only these eleven ids have an old name. Any other id gives an empty string, which
    // advancedKey treats as no old name.
    switch (id) {
    case 25:
        return QStringLiteral("ProgramNumber");
    case 30:
        return QStringLiteral("DelayTimeComp");
    case 31:
        return QStringLiteral("AktiveDiodeMaxTime");
    case 32:
        return QStringLiteral("AktiveDiodeMaxDiff");
    case 33:
        return QStringLiteral("AktiveDiodeMinTime");
    case 34:
        return QStringLiteral("DeadTimeFets");
    case 35:
        return QStringLiteral("AktiveDiode Mode");
    case 36:
        return QStringLiteral("SwitchStartMode");
    case 50:
        return QStringLiteral("Byte_1");
    case 51:
        return QStringLiteral("Byte_2");
    case 52:
        return QStringLiteral("Byte_3");
    default:
        return QString();
    }
}

QString advancedKey(const TBaseDat &entry, SettingsFileForm form)
{
    // The Current form always uses the table's own key. Old and Sct use the old name where one
    // exists; for example, id 25 in an Old file is "ProgramNumber".
    if (form != SettingsFileForm::Current) {
        const QString old = oldKey(entry.Id);
        if (!old.isEmpty())
            return old;
    }
    return entry.Key;
}

void writeFixed(TMemINI &store, const QString &section, const TFixedParams &fixed)
{
    // The key names come from TFixedParams::FieldName. A boolean field is written as true for any
    // byte other than 0.
    for (const FixedKey &k : kFixedKeys) {
        const QString key = TFixedParams::FieldName(k.position);
        if (k.isBool)
            store.WriteBool(section, key, fixed.GetAt(k.position) != 0);
        else
            store.WriteInteger(section, key, fixed.GetAt(k.position));
    }
}

// The three sections as a settings file holds them. MaxRotationSpeed and MaxCurrent
// always come from the current table.
void writeSections(TMemINI &store, const TObject_Quorix &data, const tAdd &add,
                   const TFixedParams &fixed, const TBaseDatArray &table, SettingsFileForm form)
{
    // add, fixed and table are passed in instead of being taken from data, so IsModified can write
    // the reference copies through the same code. data is used only for the two ParamTable values
    // below, which are therefore equal in both texts.
    store.WriteBool(kAddData, QStringLiteral("Brushless"), add.Brushless);
    store.WriteBool(kAddData, QStringLiteral("Sensor"), add.Sensor);
    store.WriteString(kAddData, QStringLiteral("Car"), add.Car);
    store.WriteString(kAddData, QStringLiteral("Place"), add.Place);
    store.WriteString(kAddData, QStringLiteral("BarCode"), add.BarCode);
    store.WriteString(kAddData, QStringLiteral("Comment"), add.Comment);
    store.WriteString(kAddData, QStringLiteral("Motor"), add.Motor);
    store.WriteInteger(kAddData, QStringLiteral("Pinion"), add.Pinion);
    store.WriteInteger(kAddData, QStringLiteral("MainGear"), add.MainGear);
    store.WriteFloat(kAddData, QStringLiteral("InternalGearRatio"), add.InternalGearRatio);
    store.WriteFloat(kAddData, QStringLiteral("TireDiameter"), add.TireDiameter);
    store.WriteInteger(kAddData, QStringLiteral("MaxRotationSpeed"),
                       data.ParamTable.GetValue(ParamId::MaxRPM));
    store.WriteInteger(kAddData, QStringLiteral("MaxCurrent"),
                       data.ParamTable.GetValue(ParamId::MaxCurrent));

    writeFixed(store, kFixed, fixed);

    // One integer key for each table entry from position 17 to the end, named by advancedKey for
    // the form.
    for (qsizetype pos = kFirstAdvancedPosition; pos < table.size(); ++pos)
        store.WriteInteger(kAdvanced, advancedKey(table[pos], form), table[pos].Value);
}

// What a load puts into the data object, gathered first so that a load stopped by a
// malformed value changes nothing.
struct LoadedSettings
{
    // advanced holds one value per table position from 17 on, in table order. applyStore sets them
    // back at the same offset.
    tAdd add;
    TFixedParams fixed;
    QList<quint16> advanced; // from table position 17 on
    SettingsLoadNotes notes;
};

// A fixed field's key as the editor and its messages name it: its table entry's key, or the
// field name for the fields the table does not hold.
QString reportedKey(const TObject_Quorix &data, int position)
{
    // Searches ids 0 to Reserved4 for one whose fixed position equals position and which the table
    // holds. The first such id supplies the key; when there is none, the field name is used.
    for (int id = 0; id <= ParamId::Reserved4; ++id) {
        if (TFixedParams::PositionOfId(id) != position)
            continue;
        const int index = data.ParamTable.IndexOfId(id);
        if (index >= 0)
            return data.ParamTable.Table.at(index).Key;
    }
    return TFixedParams::FieldName(position);
}

// A file may hold any number; what the field cannot hold is taken at its nearest limit
// (and listed), never cut to its low bits.
int withinField(int value, int limit, const QString &key, QList<RangeAdjustment> &outOfRange)
{
    // Example: 300 against a limit of 0xFF is kept as 255 and recorded as {key, 300, 255}, and -4
    // becomes 0. A value within range is not recorded.
    const int kept = std::clamp(value, 0, limit);
    if (kept != value)
        outOfRange.append({key, value, kept});
    return kept;
}

// Typed reads that name a value they cannot read instead of passing over it: such a key
// gives what a missing one gives.
class NotingReader
{
public:
    // Both are references, so the reader must not outlive the store or the notes it writes into.
    NotingReader(const TMemINI &store, SettingsLoadNotes &notes) : m_store(store), m_notes(notes) {}

    // A missing key gives fallback without a note. A present key whose text is not an integer is
    // noted with fallback as the kept value, and fallback is returned.
    qint32 integer(const QString &section, const QString &key, qint32 fallback) const
    {
        if (!m_store.HasKey(section, key))
            return fallback;
        const QString text = m_store.ReadString(section, key, QString());
        qint32 value = 0;
        if (MemIni::parseIntegerValue(text, value))
            return value;
        note(key, text, QString::number(fallback));
        return fallback;
    }

    // The trimmed text NOVALUE, matched by sameName, gives TMemINI::noValue() without a note. Any
    // other text that is not a number is noted, like in integer().
    double floating(const QString &section, const QString &key, double fallback) const
    {
        if (!m_store.HasKey(section, key))
            return fallback;
        const QString text = m_store.ReadString(section, key, QString());
        if (MemIni::sameName(MemIni::trim(text), QStringLiteral("NOVALUE")))
            return TMemINI::noValue();
        double value = 0;
        if (MemIni::parseFloat(text, value))
            return value;
        note(key, text, MemIni::formatFloat(fallback));
        return fallback;
    }

private:
    void note(const QString &key, const QString &text, const QString &kept) const
    {
        // Records the trimmed text together with the value kept in its place.
        m_notes.unreadable.append({key, MemIni::trim(text), kept});
    }

    const TMemINI &m_store;
    SettingsLoadNotes &m_notes;
};

// The keys the form knows in each of its sections.
QList<std::pair<QString, QStringList>> knownKeys(const TObject_Quorix &data, SettingsFileForm form)
{
    // The Sct form knows only QuorixData, plus LastPort, the key SaveSettingsFile writes for it.
    QStringList fixed;
    for (const FixedKey &k : kFixedKeys)
        fixed << TFixedParams::FieldName(k.position);
    if (form == SettingsFileForm::Sct)
        return {{kFixed, fixed << QStringLiteral("LastPort")}};
    QStringList advanced;
    const TBaseDatArray &table = data.ParamTable.Table;
    // Both names of the eleven renamed entries are the program's own, whichever form reads.
    for (qsizetype pos = kFirstAdvancedPosition; pos < table.size(); ++pos)
        advanced << table[pos].Key << oldKey(table[pos].Id);
    // These must be the same keys that writeSections and readSections use; any other key in
    // [AddData] is reported as dropped.
    const QStringList add = {QStringLiteral("Brushless"),    QStringLiteral("Sensor"),
                             QStringLiteral("Car"),          QStringLiteral("Place"),
                             QStringLiteral("BarCode"),      QStringLiteral("Comment"),
                             QStringLiteral("Motor"),        QStringLiteral("Pinion"),
                             QStringLiteral("MainGear"),     QStringLiteral("InternalGearRatio"),
                             QStringLiteral("TireDiameter"), QStringLiteral("MaxRotationSpeed"),
                             QStringLiteral("MaxCurrent")};
    return {{kAddData, add}, {kFixed, fixed}, {kAdvanced, advanced}};
}

bool isComment(const QString &line)
{
    // Lines starting with ';', '#' or "REM " are not taken as keys.
    return line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')) ||
           MemIni::sameName(line.left(4), QStringLiteral("REM "));
}

// What a newer program or firmware wrote that this one passes over.
QStringList unknownKeys(const TMemINI &store, const TObject_Quorix &data, SettingsFileForm form)
{
    // An unknown section is reported whole as "[Name]". Inside a known section, each key=value
    // line whose key is not listed is reported as "[Section] key". Lines without '=' are passed
    // over.
    const QList<std::pair<QString, QStringList>> known = knownKeys(data, form);
    QStringList dropped;
    for (const TMemINI::Section &section : store.Sections) {
        const auto match = std::ranges::find_if(
            known, [&](const auto &entry) { return MemIni::sameName(entry.first, section.name); });
        if (match == known.end()) {
            dropped << QLatin1Char('[') + section.name + QLatin1Char(']');
            continue;
        }
        for (const QString &line : section.lines) {
            if (!line.contains(QLatin1Char('=')) || isComment(line))
                continue;
            // The key is the trimmed text before the first '='.
            const QString key = MemIni::trim(line.section(QLatin1Char('='), 0, 0));
            const bool isKnown = std::ranges::any_of(
                match->second, [&](const QString &k) { return MemIni::sameName(k, key); });
            if (!isKnown)
                dropped << QLatin1Char('[') + match->first + QStringLiteral("] ") + key;
        }
    }
    return dropped;
}

LoadedSettings readSections(const TMemINI &store, const TObject_Quorix &data,
                            const QString &fileName, SettingsFileForm form, SettingsLoad mode)
{
    // On top of other data, a key the file lacks keeps the value the data have.
    const bool onTop = mode == SettingsLoad::OnTop;
    // Starts from the data's current AddInfo and Fixed, so an OnTop load keeps whatever the file
    // lacks. The advanced values and notes start empty.
    LoadedSettings in{data.AddInfo, data.Fixed, {}, {}};
    const NotingReader read(store, in.notes);
    tAdd &add = in.add;
    // A missing string key gives an empty string for Replace and the current text for OnTop.
    const auto text = [&](const QString &key, const QString &current) {
        return store.ReadString(kAddData, key, onTop ? current : QString());
    };
    // ReadBool is not wrapped by NotingReader, so a malformed boolean throws, and applyStore's
    // catch stops the whole load.
    add.Brushless =
        store.ReadBool(kAddData, QStringLiteral("Brushless"), onTop ? add.Brushless : true);
    add.Sensor = store.ReadBool(kAddData, QStringLiteral("Sensor"), onTop ? add.Sensor : true);
    // Only a Replace load takes the file's modification time. When the name has no file, the time
    // is invalid and FileDate keeps its previous value.
    const QDateTime modified = QFileInfo(fileName).lastModified();
    if (modified.isValid() && !onTop)
        add.FileDate = modified;
    add.Car = text(QStringLiteral("Car"), add.Car);
    add.Place = text(QStringLiteral("Place"), add.Place);
    add.BarCode = text(QStringLiteral("BarCode"), add.BarCode);
    add.Comment = text(QStringLiteral("Comment"), add.Comment);
    add.Motor = text(QStringLiteral("Motor"), add.Motor);
    add.Pinion = read.integer(kAddData, QStringLiteral("Pinion"), onTop ? add.Pinion : 0);
    add.MainGear = read.integer(kAddData, QStringLiteral("MainGear"), onTop ? add.MainGear : 0);
    add.InternalGearRatio = read.floating(kAddData, QStringLiteral("InternalGearRatio"),
                                          onTop ? add.InternalGearRatio : 0);
    add.TireDiameter =
        read.floating(kAddData, QStringLiteral("TireDiameter"), onTop ? add.TireDiameter : 0);

    for (const FixedKey &k : kFixedKeys) {
        const QString key = TFixedParams::FieldName(k.position);
        // The fallback is the current byte for OnTop and the table default for Replace. Integer
        // fields are clamped to 0..255 before the quint8 cast, and boolean fields become 0 or 1.
        const int fallback = onTop ? in.fixed.GetAt(k.position) : k.defaultValue;
        const int value = k.isBool
                              ? int(store.ReadBool(kFixed, key, fallback != 0))
                              : withinField(read.integer(kFixed, key, fallback), 0xFF,
                                            reportedKey(data, k.position), in.notes.outOfRange);
        in.fixed.SetAt(k.position, quint8(value));
    }

    const TBaseDatArray &table = data.ParamTable.Table;
    for (qsizetype pos = kFirstAdvancedPosition; pos < table.size(); ++pos) {
        const TBaseDat &entry = table[pos];
        // What the controller measured is no part of a setup put on top of it.
        if (onTop && !entry.Writable) {
            // Such an entry keeps its value even when the file holds the key.
            in.advanced.append(entry.Value);
            continue;
        }
        // A missing key falls back to the current value for OnTop and to entry.Min for Replace.
        // Two-byte entries are clamped to 0xFFFF, all others to 0xFF.
        quint16 value = quint16(withinField(
            read.integer(kAdvanced, advancedKey(entry, form), onTop ? entry.Value : entry.Min),
            entry.Size == 2 ? 0xFFFF : 0xFF, entry.Key, in.notes.outOfRange));
        // Old and Sct files have values below Min raised to Min, while Current files keep them.
        // Example: Min 5 and a file value of 2 give 5 in an Old file.
        if (form != SettingsFileForm::Current && value < entry.Min)
            value = quint16(entry.Min);
        in.advanced.append(value);
    }

    in.notes.droppedKeys = unknownKeys(store, data, form);
    // Only parsable values count. A firmware number above FirmwareLevel::Newest is noted for the
    // caller; any other value leaves newerFirmware untouched.
    if (form != SettingsFileForm::Sct) {
        qint32 firmware = 0;
        if (MemIni::parseIntegerValue(store.ReadString(kAdvanced, QStringLiteral("Firmware"), {}),
                                      firmware) &&
            firmware > FirmwareLevel::Newest)
            in.notes.newerFirmware = firmware;
    }
    return in;
}

// The store of a settings file's lines: ".sct" is a flat list of QuorixData lines without
// a header.
void loadStore(TMemINI &store, SettingsFileForm form, QStringList lines)
{
    // The header makes the flat Sct lines readable under [QuorixData] by the same code that reads
    // the other forms.
    if (form == SettingsFileForm::Sct)
        lines.prepend(QStringLiteral("[QuorixData]"));
    store.LoadFromStrings(lines);
}

bool holdsSettings(const TMemINI &store, SettingsFileForm form)
{
    // Non-Sct forms count as settings when any of the three known sections is present. The Sct
    // form counts when any key=value line names a fixed field.
    for (const TMemINI::Section &section : store.Sections) {
        if (form != SettingsFileForm::Sct) {
            if (MemIni::sameName(section.name, kAddData) ||
                MemIni::sameName(section.name, kFixed) || MemIni::sameName(section.name, kAdvanced))
                return true;
            continue;
        }
        for (const QString &line : section.lines) {
            const QString key = MemIni::trim(line.section(QLatin1Char('='), 0, 0));
            for (const FixedKey &k : kFixedKeys) {
                if (line.contains(QLatin1Char('=')) &&
                    MemIni::sameName(key, TFixedParams::FieldName(k.position)))
                    return true;
            }
        }
    }
    return false;
}

void reportConversionError(const QString &fileName, const TMemINIConversionError &e)
{
    // The message names the file and is worded in the current language.
    prompt().error(
        pickText(
            QStringLiteral("Die Datei \"") + fileName + QStringLiteral("\" wurde nicht geladen:\n"),
            QStringLiteral("The file \"") + fileName + QStringLiteral("\" was not loaded:\n")) +
        e.message(Language::letter()));
}

} // namespace

SettingsFileForm settingsFileForm(const QString &fileName)
{
    // Any suffix other than qd2 or sct, including none, is taken as the Old form.
    const QString suffix = QFileInfo(fileName).suffix();
    if (MemIni::sameName(suffix, QStringLiteral("qd2")))
        return SettingsFileForm::Current;
    if (MemIni::sameName(suffix, QStringLiteral("sct")))
        return SettingsFileForm::Sct;
    return SettingsFileForm::Old;
}

namespace {

bool applyStore(TObject_Quorix &data, const QString &fileName, const TMemINI &store,
                SettingsFileForm form, SettingsLoad mode, SettingsLoadNotes *notes)
{
    // Only the gathering is inside the try, so the assignments below never run with partial data.
    LoadedSettings in;
    try {
        in = readSections(store, data, fileName, form, mode);
    } catch (const TMemINIConversionError &e) {
        reportConversionError(fileName, e);
        return false;
    }

    // The notes are handed out only when the load succeeds.
    if (notes)
        *notes = in.notes;
    data.AddInfo = in.add;
    data.Fixed = in.fixed;
    for (qsizetype i = 0; i < in.advanced.size(); ++i)
        data.ParamTable.SetValueAt(int(kFirstAdvancedPosition + i), in.advanced[i]);
    // Only a Replace load takes FirmwareX10 from the Firmware byte of the table just filled.
    if (mode == SettingsLoad::Replace)
        data.FirmwareX10 = data.ParamTable.GetByte(ParamId::Firmware, true);
    data.Source = SourceSettingsFile;
    // The snapshot is skipped while the reference comes from the controller, so that reference
    // stays in place.
    if (data.ReferenceSource != SourceController)
        data.Snapshot();
    return true;
}

} // namespace

// A file is always loaded with Replace. An Sct file must pass IsPlainFile and be read as lines,
// while the other forms go through LoadFromFile.
bool LoadSettingsFile(TObject_Quorix &data, const QString &fileName, SettingsLoadNotes *notes)
{
    const SettingsFileForm form = settingsFileForm(fileName);
    TMemINI store;
    if (form == SettingsFileForm::Sct) {
        if (!NKR_Filesystem::IsPlainFile(fileName))
            return false;
        QStringList lines;
        if (!store.ReadFileLines(fileName, lines))
            return false;
        loadStore(store, form, lines);
    } else {
        store.LoadFromFile(fileName);
    }
    return applyStore(data, fileName, store, form, SettingsLoad::Replace, notes);
}

bool LoadSettingsLines(TObject_Quorix &data, const QString &fileName, const QStringList &lines,
                       SettingsLoad mode, SettingsLoadNotes *notes)
{
    const SettingsFileForm form = settingsFileForm(fileName);
    TMemINI store;
    loadStore(store, form, lines);
    // Lines with no recognised settings return false before the data are touched. mode chooses
    // between Replace and OnTop.
    if (!holdsSettings(store, form))
        return false;
    return applyStore(data, fileName, store, form, mode, notes);
}

QString NotedValueText(const TObject_Quorix &data, const QString &key)
{
    // Lookup order: a fixed field by field name or reported key, then a table entry by key or old
    // key, then the four numeric AddData keys. Any other key gives an empty string.
    for (const FixedKey &k : kFixedKeys)
        if (key == TFixedParams::FieldName(k.position) || key == reportedKey(data, k.position))
            return QString::number(data.Fixed.GetAt(k.position));
    for (const TBaseDat &entry : data.ParamTable.Table)
        if (key == entry.Key || key == oldKey(entry.Id))
            return QString::number(entry.Value);
    const tAdd &add = data.AddInfo;
    if (key == QLatin1String("Pinion"))
        return QString::number(add.Pinion);
    if (key == QLatin1String("MainGear"))
        return QString::number(add.MainGear);
    if (key == QLatin1String("InternalGearRatio"))
        return MemIni::formatFloat(add.InternalGearRatio);
    if (key == QLatin1String("TireDiameter"))
        return MemIni::formatFloat(add.TireDiameter);
    return QString();
}

bool IsSettingsText(const QString &fileName, const QStringList &lines)
{
    const SettingsFileForm form = settingsFileForm(fileName);
    TMemINI store;
    loadStore(store, form, lines);
    return holdsSettings(store, form);
}

int SettingsFirmware(const QString &fileName, const QStringList &lines)
{
    const SettingsFileForm form = settingsFileForm(fileName);
    // -1 for the Sct form, which has no QuorixDataAdv, and for a missing key.
    if (form == SettingsFileForm::Sct)
        return -1;
    TMemINI store;
    loadStore(store, form, lines);
    return store.ReadInteger(kAdvanced, QStringLiteral("Firmware"), -1);
}

bool SaveSettingsFile(TObject_Quorix &data, const QString &fileName, int lastPort)
{
    const SettingsFileForm form = settingsFileForm(fileName);
    TMemINI store;
    bool written = false;
    if (form == SettingsFileForm::Sct) {
        // The section name never reaches the file, because its header line is removed below.
        const QString section = QStringLiteral("sct");
        store.WriteInteger(section, QStringLiteral("LastPort"), lastPort);
        writeFixed(store, section, data.Fixed);
        QStringList lines;
        store.SaveToStrings(lines);
        // Assumes SaveToStrings puts the header line first, ahead of LastPort and the fixed keys.
        lines.removeFirst(); // the section header: the form has none
        // Lines are joined with CRLF and a CRLF is added at the end, then the text is encoded and
        // written atomically. A failure is reported through the store's own warning.
        written = writeFileAtomically(
            fileName, encodeFileText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        if (!written)
            store.ReportSaveFailure(fileName);
    } else {
        writeSections(store, data, data.AddInfo, data.Fixed, data.ParamTable.Table, form);
        written = store.SaveToFile(fileName);
        // Only the non-Sct branch marks the data as coming from a settings file.
        if (written)
            data.Source = SourceSettingsFile;
    }
    // The saved state becomes the new reference unless the reference comes from the controller.
    if (written && data.ReferenceSource != SourceController)
        data.Snapshot();
    return written;
}

bool IsModified(const TObject_Quorix &data)
{
    // Data whose reference comes from the controller never count as modified.
    if (data.ReferenceSource == SourceController)
        return false;
    TMemINI store;
    QStringList current;
    writeSections(store, data, data.AddInfo, data.Fixed, data.ParamTable.Table,
                  SettingsFileForm::Current);
    store.SaveToStrings(current);
    // Cleared so that the reference text holds no keys from the current data.
    store.Clear();
    QStringList reference;
    writeSections(store, data, data.ReferenceAddInfo, data.ReferenceFixed,
                  data.ParamTable.Reference, SettingsFileForm::Current);
    store.SaveToStrings(reference);
    // Compared without regard to case, so a change only in letter case, such as in Car, is not
    // counted as a modification.
    return current.join(QLatin1Char('\n'))
               .compare(reference.join(QLatin1Char('\n')), Qt::CaseInsensitive) != 0;
}
