/*
 * Reads and writes the program's settings file through an in-memory INI store. LoadProgramSettings
 * fills a StoredProgramSettings from the store. SaveProgramSettings loads the file afresh,
 * overwrites its own keys and saves, so sections written by other owners keep their text. Booleans
 * go through BoolReader, which turns a conversion error into the key's default and gathers every
 * message for one error box at the end of the load. The data log's column section is handed to the
 * caller's reader or writer callback on the same store, and a conversion error thrown there joins
 * the same list.
 */
#include "files/programsettings.h"

#include "base/language.h"
#include "base/prompt.h"
#include "files/memini.h"
#include "files/regularfile.h"
#include "files/unreadablesettings.h"

#include <QStringList>

namespace {
// kLanguage names both the section and the key, so the language letter is stored as [Language]
// Language=.
const QString kLanguage = QStringLiteral("Language");
const QString kUser = QStringLiteral("User");
const QString kGeneral = QStringLiteral("Quorix_General");
const QString kAddInformation = QStringLiteral("AddInformation");
const QString kLogColumns = QStringLiteral("Quorix");

// Reads booleans, keeping the default of a malformed one and collecting what was wrong.
class BoolReader
{
public:
    // Keeps a reference to the store, so the reader must not outlive it; in LoadProgramSettings
    // both are locals of the same scope.
    explicit BoolReader(const TMemINI &store) : m_store(store) {}

    // Only a TMemINIConversionError thrown by ReadBool is caught: the key then yields defaultValue
    // and its message is kept for reportProblems.
    bool read(const QString &section, const QString &key, bool defaultValue)
    {
        try {
            return m_store.ReadBool(section, key, defaultValue);
        } catch (const TMemINIConversionError &e) {
            note(e);
            return defaultValue;
        }
    }

    // The message is worded in the language current when it is noted. The method is public so that
    // an error from the log column callback lands in the same list.
    void note(const TMemINIConversionError &e) { m_problems << e.message(Language::letter()); }

    // Shows nothing when every read succeeded. Otherwise one error shows a German or English
    // heading naming the file, chosen by pickText, then one line per problem in the order noted.
    void reportProblems(const QString &path) const
    {
        if (m_problems.isEmpty())
            return;
        prompt().error(pickText(QStringLiteral("Fehler in \"") + path + QStringLiteral("\":\n"),
                                QStringLiteral("Error in \"") + path + QStringLiteral("\":\n")) +
                       m_problems.join(QLatin1Char('\n')));
    }

private:
    // Borrowed, not owned.
    const TMemINI &m_store;
    QStringList m_problems;
};
} // namespace

// Width 8, base 16, padded with '0', then upper-cased, so the text always has eight digits.
// Example: 0x002AC4F0 gives "2ac4f0", padded to "002ac4f0", then "002AC4F0".
QString colourText(quint32 colour)
{
    return QStringLiteral("%1").arg(colour, 8, 16, QLatin1Char('0')).toUpper();
}

// The text gets a '$' prefix before MemIni::parseInteger. Any text it refuses gives
// StandardColour. The parsed qint32 is cast back to quint32.
quint32 colourFromText(const QString &text)
{
    qint32 value = 0;
    return MemIni::parseInteger(QLatin1Char('$') + text, value) ? quint32(value) : StandardColour;
}

// The file is loaded once and every key then falls back to a default. The order is [Language],
// [Quorix_General], [Quorix_User] keys, [AddInformation], the log columns, and last the report of
// problems.
void LoadProgramSettings(const QString &path, StoredProgramSettings &s,
                         const LogColumnsReader &readLogColumns)
{
    TMemINI store;
    store.LoadFromFile(path);
    BoolReader bools(store);

    // Only the first character of the value counts, so "English" gives "E". An empty value gives
    // "D", the same as a missing key.
    const QString letter = store.ReadString(kLanguage, kLanguage, QStringLiteral("D")).left(1);
    s.LanguageLetter = letter.isEmpty() ? QStringLiteral("D") : letter;

    // The folders default to the values the caller put in s, so a missing key leaves them
    // unchanged.
    s.LastFolder = store.ReadString(kGeneral, QStringLiteral("LastPath"), s.LastFolder);
    s.LastComPort = quint8(store.ReadInteger(kGeneral, QStringLiteral("Quorix_LastCom"), 1));
    s.LogData = bools.read(kGeneral, QStringLiteral("LogData"), true);
    s.TimeRange = store.ReadInteger(kGeneral, QStringLiteral("TimeRange"), 0);
    s.RecordRuns = bools.read(kGeneral, QStringLiteral("RecordDriveData"), true);
    s.SendInterval = 1;
    s.AddCom = quint8(store.ReadInteger(kGeneral, QStringLiteral("AddCom"), 5));
    s.StdPoles = store.ReadInteger(kGeneral, QStringLiteral("StdNoOffPoles"), 2);

    // u is an alias for the nested record, so the [User] reads fill it directly. StandardFolder,
    // though, belongs to the outer record.
    TProgramSettings &u = s.Settings;
    s.StandardFolder = store.ReadString(kUser, QStringLiteral("Standard_Path"), s.StandardFolder);
    u.ShowBanner = bools.read(kUser, QStringLiteral("ShowBanner"), true);
    u.LoadLastAddInfo = bools.read(kUser, QStringLiteral("LoadlastAddInfo"), true);
    // The default passed to ReadString is the standard colour as text, so a missing key and an
    // unparsable value both end as StandardColour.
    u.BackgroundColour = colourFromText(
        store.ReadString(kUser, QStringLiteral("BKGAddData"), colourText(StandardColour)));
    u.ShowReadWriteLog = bools.read(kUser, QStringLiteral("ShowReadWriteLog"), false);
    u.ShowTempOffWarning = bools.read(kUser, QStringLiteral("ShowTempOffWarning"), true);
    u.SoftVariant = store.ReadInteger(kUser, QStringLiteral("SoftVariant"), 0);
    u.ShowConnectMessage = bools.read(kUser, QStringLiteral("ShowConnectMessage"), true);
    u.AdvancedView = bools.read(kUser, QStringLiteral("AdvMode"), false);
    u.SimpleView = bools.read(kUser, QStringLiteral("SimpleMode"), true);

    // AddInfoLoaded tells the caller whether the [AddInformation] block below was read at all.
    s.AddInfoLoaded = u.LoadLastAddInfo;
    if (u.LoadLastAddInfo) {
        TLastAddInformation &a = s.AddInfo;
        a.Place = store.ReadString(kAddInformation, QStringLiteral("Location"), QString());
        a.Car = store.ReadString(kAddInformation, QStringLiteral("Car"), QString());
        a.Comment = store.ReadString(kAddInformation, QStringLiteral("Comment"), QString());
        a.Motor = store.ReadString(kAddInformation, QStringLiteral("Motor"), QString());
        a.Pinion = store.ReadInteger(kAddInformation, QStringLiteral("Pinion"), 0);
        a.MainGear = store.ReadInteger(kAddInformation, QStringLiteral("MainGear"), 0);
        a.InternalGearRatio =
            store.ReadFloat(kAddInformation, QStringLiteral("InternalGearRatio"), 0);
        a.TireDiameter = store.ReadFloat(kAddInformation, QStringLiteral("TireDiameter"), 0);
    }

    // An empty std::function skips the [Quorix] section. A conversion error from the callback is
    // noted instead of ending the load.
    if (readLogColumns) {
        try {
            readLogColumns(store, kLogColumns);
        } catch (const TMemINIConversionError &e) {
            bools.note(e);
        }
    }
    // Reported last, so one message covers both the booleans and the log columns.
    bools.reportProblems(path);
}

// The refusal check comes first, then a fresh load and the keep decision, then every key written
// in a fixed order, and finally one save.
bool SaveProgramSettings(const QString &path, const StoredProgramSettings &s,
                         const LogColumnsWriter &writeLogColumns)
{
    TMemINI store;
    // A name that cannot be saved is said once, without reading it first.
    TextPair refusal;
    // The refusal text from saveTargetOf is not shown here; ReportSaveFailure gives the store's
    // own warning for path.
    if (saveTargetOf(path, refusal).isEmpty()) {
        store.ReportSaveFailure(path);
        return false;
    }
    // Loading first keeps the keys and sections that are not written below. KeepUnreadableSettings
    // then decides about a file that could not be read; NotKept ends the save with false before
    // anything is written.
    store.LoadFromFile(path);
    if (KeepUnreadableSettings(path) == UnreadableSettings::NotKept)
        return false;

    // Written with the same key names the load reads, except WriteIntervall.
    store.WriteString(kLanguage, kLanguage, s.LanguageLetter);

    const TProgramSettings &u = s.Settings;
    store.WriteString(kUser, QStringLiteral("Standard_Path"), s.StandardFolder);
    store.WriteBool(kUser, QStringLiteral("ShowBanner"), u.ShowBanner, true);
    store.WriteBool(kUser, QStringLiteral("LoadlastAddInfo"), u.LoadLastAddInfo, true);
    store.WriteString(kUser, QStringLiteral("BKGAddData"), colourText(u.BackgroundColour));
    store.WriteBool(kUser, QStringLiteral("ShowReadWriteLog"), u.ShowReadWriteLog, true);
    store.WriteInteger(kUser, QStringLiteral("SoftVariant"), u.SoftVariant);
    store.WriteBool(kUser, QStringLiteral("ShowTempOffWarning"), u.ShowTempOffWarning, true);
    store.WriteBool(kUser, QStringLiteral("ShowConnectMessage"), u.ShowConnectMessage, true);
    store.WriteBool(kUser, QStringLiteral("AdvMode"), u.AdvancedView, true);
    store.WriteBool(kUser, QStringLiteral("SimpleMode"), u.SimpleView, true);

    store.WriteString(kGeneral, QStringLiteral("LastPath"), s.LastFolder);
    store.WriteInteger(kGeneral, QStringLiteral("Quorix_LastCom"), s.LastComPort);
    store.WriteBool(kGeneral, QStringLiteral("LogData"), s.LogData, true);
    store.WriteInteger(kGeneral, QStringLiteral("TimeRange"), s.TimeRange);
    store.WriteBool(kGeneral, QStringLiteral("RecordDriveData"), s.RecordRuns, true);
    // SendInterval goes under WriteIntervall, a key LoadProgramSettings never reads.
    store.WriteInteger(kGeneral, QStringLiteral("WriteIntervall"), s.SendInterval);
    store.WriteInteger(kGeneral, QStringLiteral("AddCom"), s.AddCom);
    store.WriteInteger(kGeneral, QStringLiteral("StdNoOffPoles"), s.StdPoles);

    // AddInfo is written even when LoadLastAddInfo is false, so the values stay in the file for a
    // later load that reads them.
    const TLastAddInformation &a = s.AddInfo;
    store.WriteString(kAddInformation, QStringLiteral("Location"), a.Place);
    store.WriteString(kAddInformation, QStringLiteral("Car"), a.Car);
    store.WriteString(kAddInformation, QStringLiteral("Comment"), a.Comment);
    store.WriteString(kAddInformation, QStringLiteral("Motor"), a.Motor);
    store.WriteInteger(kAddInformation, QStringLiteral("Pinion"), a.Pinion);
    store.WriteInteger(kAddInformation, QStringLiteral("MainGear"), a.MainGear);
    store.WriteFloat(kAddInformation, QStringLiteral("InternalGearRatio"), a.InternalGearRatio);
    store.WriteFloat(kAddInformation, QStringLiteral("TireDiameter"), a.TireDiameter);

    if (writeLogColumns)
        writeLogColumns(store, kLogColumns);
    // The result is the store's own save result.
    return store.SaveToFile(path);
}
