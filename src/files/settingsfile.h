#pragma once

#include "model/rangeadjustment.h"

#include <QList>
#include <QString>
#include <QStringList>

class TObject_Quorix;

// A key whose text no number can be read from ("abc", "5X", an empty value, more digits
// than any field holds): it keeps what a missing key would give, and is named.
struct UnreadValue
{
    QString key;  // the key as the file spells it
    QString text; // what the file holds
    QString kept; // the value taken instead

    friend bool operator==(const UnreadValue &, const UnreadValue &) = default;
};

// Everything a load changed or left out of a file, so that every user can name it.
struct SettingsLoadNotes
{
    QList<UnreadValue> unreadable;
    // Numbers beyond what their field holds (0 to 255, or 65535 for a two-byte entry),
    // taken at the nearest limit.
    QList<RangeAdjustment> outOfRange;
    // Keys and sections the program does not know: "[Section] Key" or "[Section]".
    QStringList droppedKeys;
    // The file's firmware x10 when it is newer than any the program knows, else 0.
    int newerFirmware = 0;

    bool isEmpty() const
    {
        return unreadable.isEmpty() && outOfRange.isEmpty() && droppedKeys.isEmpty() &&
               newerFirmware == 0;
    }
};

// Settings files of one controller setup. The form follows the extension (any case):
// ".qd2" the current form, ".sct" the sibling tool's flat form, anything else the old
// form with eleven older keys.
enum class SettingsFileForm
{
    Current,
    Old,
    Sct
};
SettingsFileForm settingsFileForm(const QString &fileName);

// Replaces the additional information, the fixed fields and the table entries from
// position 17 on with the file's content (missing keys take their defaults, a missing
// or unreadable ".qd2"/".qda" all of them after the store's warning), sets FirmwareX10
// and Source 1 and, unless the reference came from the controller, takes the snapshot.
// Returns false when nothing was changed: a missing ".sct" file (silently), an
// unreadable ".sct" file (after the warning) or a malformed boolean (after an error
// message naming key and text). What the load changed or dropped is listed in notes.
bool LoadSettingsFile(TObject_Quorix &data, const QString &fileName,
                      SettingsLoadNotes *notes = nullptr);

// How a settings file's values meet the data: Replace takes the file as the whole setup
// (a missing key takes its default); OnTop changes exactly the writable values the file
// holds and leaves everything else, the controller's measured values and firmware too.
enum class SettingsLoad
{
    Replace,
    OnTop
};

// A settings file already read into lines (see MemIni::fileLines), loaded like
// LoadSettingsFile. False, with nothing changed, when the lines are not a settings file
// of the form (none of its sections, or for ".sct" none of its keys) or a boolean is
// malformed (after the error message).
bool LoadSettingsLines(TObject_Quorix &data, const QString &fileName, const QStringList &lines,
                       SettingsLoad mode = SettingsLoad::Replace,
                       SettingsLoadNotes *notes = nullptr);
// The value data hold under a key as SettingsLoadNotes names it (a QuorixData key, a table
// key, an old key, an AddData number), as text; empty for a key it does not know.
QString NotedValueText(const TObject_Quorix &data, const QString &key);

// Whether lines hold anything of a settings file of the form of fileName.
bool IsSettingsText(const QString &fileName, const QStringList &lines);
// The Firmware value a settings file's lines hold, or -1 without one.
int SettingsFirmware(const QString &fileName, const QStringList &lines);

// Writes the data in the form of the extension, replacing the file only when it is
// written whole. On success Source becomes 1 (not for ".sct") and, unless the reference
// came from the controller, the snapshot is taken. False, after the store's save
// warning, when the file cannot be written; the data then stay unsaved. The ".sct" form
// records lastPort, the port number in use (1 when none was chosen), as LastPort.
bool SaveSettingsFile(TObject_Quorix &data, const QString &fileName, int lastPort = 1);

// Whether the data differ from the reference in anything a settings file shows, letter
// case aside; always false when the reference came from the controller.
bool IsModified(const TObject_Quorix &data);
