#pragma once

#include "base/textpair.h"
#include "model/rangeadjustment.h"

#include <QList>
#include <QString>
#include <QStringList>

class TObject_Quorix;
struct SettingsLoadNotes;

// Window-independent pieces of the File menu's commands: file names, questions and
// texts in the current language.
namespace FileCommands {

// fileName with the extension of its file part (from its last '.') replaced by extension
// (".qd2"), or extension appended when it has none; an empty name gives the bare
// extension.
QString ReplaceExtension(const QString &fileName, const QString &extension);

// Open and Save As dialogs: titles, and filters in Qt's form (";;" between types).
QString OpenTitle();            // "Datei auswählen" / "Select File"
QString SaveTitle();            // "Daten speichern unter" / "Save Data as"
QString SettingsFilter();       // .qd2 first, .qda second
QString TransmitterFilter();    // .tda
QString StandardValuesFilter(); // .qda first, .sct second
// The default extension for the chosen file type (1-based, as in the dialog).
QString SettingsExtensionForType(int fileType);

// A chosen file that cannot be read (reason says why); the data stay.
QString UnreadableFileWarning(const QString &fileName, const TextPair &reason);
// A chosen file that holds nothing of a settings file.
QString NotSettingsFileWarning(const QString &fileName);
// A file handed to the program that is not there (or is a folder).
QString GivenFileMissingWarning(const QString &fileName);

// A loaded file's values that lay outside their ranges, one line each from the file's value
// to the one taken.
QString OutOfRangeWarning(const QString &fileName, const QList<RangeAdjustment> &adjusted);

// What a load changed or dropped, said once for the file: a newer program or firmware with
// the keys it dropped, values that are no numbers, and adjusted (the values brought into
// their ranges, as the caller took them). Empty when there is nothing to say.
QString LoadNotesWarning(const QString &fileName, const SettingsLoadNotes &notes,
                         const QList<RangeAdjustment> &adjusted);
// The same, one line each beginning with the file name, for the command line.
QStringList LoadNoteLines(const QString &fileName, const SettingsLoadNotes &notes,
                          const QList<RangeAdjustment> &adjusted);

// Opening the file that is already current.
QString RestoreQuestion(const QString &fileName);
// Save As onto an existing file (full name), and the box's title.
QString ReplaceQuestion(const QString &fileName);
QString ReplaceTitle();
// Status bar after a save, bold red.
QString FileSavedText();
QString FileSavedHtml();

// L_FirmwareFile: the Firmware table value / 10 with one decimal (72 gives "7.2").
QString FirmwareFileText(const TObject_Quorix &data);

} // namespace FileCommands
