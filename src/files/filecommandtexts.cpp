/*
 * Builds the File menu's window-independent strings: each function returns pickText's choice
 * between a German and an English text, so the result follows the language current at the call.
 * ReplaceExtension and SettingsExtensionForType make file names. The warning builders take a file
 * name and what a settings load reported (SettingsLoadNotes and RangeAdjustment lists). They
 * return either one message with blank lines between its parts, or one line per note for the
 * command line. No state is kept between calls.
 */
#include "files/filecommandtexts.h"

#include "base/language.h"
#include "files/settingsfile.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QFileInfo>

namespace FileCommands {

QString ReplaceExtension(const QString &fileName, const QString &extension)
{
    // Either slash counts as a separator, so Windows and POSIX paths both work; the result is -1
    // when the name has none.
    const qsizetype separator =
        qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Only a dot after the last separator counts: "C:\dir.v2\data" gives "C:\dir.v2\data.qd2",
    // while "a.qda" gives "a.qd2". A name that is only ".x" becomes the bare extension, because
    // its dot at 0 lies after -1.
    return (dot > separator ? fileName.left(dot) : fileName) + extension;
}

QString OpenTitle()
{
    return pickText(QStringLiteral("Datei auswählen"), QStringLiteral("Select File"));
}

QString SaveTitle()
{
    return pickText(QStringLiteral("Daten speichern unter"), QStringLiteral("Save Data as"));
}

QString SettingsFilter()
{
    return QStringLiteral("ZQ Pyrant PC QII (*.qd2);;ZQ Pyrant PC old (*.qda)");
}

QString StandardValuesFilter()
{
    return QStringLiteral("MV Quorix Tool (*.qda);;ulvan Quorix Tool (sct) (*.sct)");
}

// The reason stands on its own line between the file name and the note that the data are kept;
// each language takes its own half of the TextPair.
QString UnreadableFileWarning(const QString &fileName, const TextPair &reason)
{
    return pickText(QStringLiteral("WARNUNG: Datei kann nicht geladen werden!\n(") + fileName +
                        QStringLiteral(")!\n") + reason.german +
                        QStringLiteral("\nDie Daten bleiben unverändert."),
                    QStringLiteral("WARNING: Unable to load file!\n(") + fileName +
                        QStringLiteral(")!\n") + reason.english +
                        QStringLiteral("\nThe data stay as they were."));
}

QString NotSettingsFileWarning(const QString &fileName)
{
    return pickText(QStringLiteral("\"") + fileName +
                        QStringLiteral("\" ist keine Einstellungsdatei.\nDie Daten "
                                       "bleiben unverändert."),
                    QStringLiteral("\"") + fileName +
                        QStringLiteral("\" is not a settings file.\nThe data stay as "
                                       "they were."));
}

QString OutOfRangeWarning(const QString &fileName, const QList<RangeAdjustment> &adjusted)
{
    QString lines;
    // One line per adjusted value, "key: given → kept", appended after the translated heading.
    for (const RangeAdjustment &a : adjusted)
        lines += QStringLiteral("\n") + a.key + QStringLiteral(": ") + QString::number(a.given) +
                 QStringLiteral(" \u2192 ") + QString::number(a.kept);
    return pickText(QStringLiteral("\"") + fileName +
                        QStringLiteral("\" enthält Werte außerhalb ihres Bereichs; sie wurden "
                                       "auf die nächste Grenze gesetzt:"),
                    QStringLiteral("\"") + fileName +
                        QStringLiteral("\" holds values outside their ranges; they were set "
                                       "to the nearest limit:")) +
           lines;
}

namespace {

// Firmware levels are kept times ten: 105 gives "10.5", 70 gives "7.0".
QString firmwareText(int x10)
{
    return QString::number(x10 / 10.0, 'f', 1);
}

// "comes from a newer program or firmware (firmware 11.0; this program knows up to 10.0)"
QString newerText(const SettingsLoadNotes &notes)
{
    QString text = pickText(QStringLiteral(" stammt von einem neueren Programm oder einer neueren "
                                           "Firmware"),
                            QStringLiteral(" comes from a newer program or firmware"));
    // The bracketed levels are added only when the notes name a newer firmware; dropped keys alone
    // give just the plain sentence.
    if (notes.newerFirmware > 0)
        text += pickText(QStringLiteral(" (Firmware %1; dieses Programm kennt bis %2)"),
                         QStringLiteral(" (firmware %1; this program knows up to %2)"))
                    .arg(firmwareText(notes.newerFirmware), firmwareText(FirmwareLevel::Newest));
    return text;
}

QString droppedText(const SettingsLoadNotes &notes)
{
    return pickText(QStringLiteral("unbekannte Schlüssel, nicht übernommen: "),
                    QStringLiteral("keys not known, dropped: ")) +
           notes.droppedKeys.join(QStringLiteral(", "));
}

// %3 is the value taken in place of the text that would not parse.
QString unreadableText(const UnreadValue &u)
{
    return pickText(QStringLiteral("%1 \"%2\" ist keine lesbare Zahl; %3 gilt"),
                    QStringLiteral("%1 \"%2\" is not a readable number; %3 is taken"))
        .arg(u.key, u.text, u.kept);
}

// The chained arg calls fill %1, %2 and %3 in turn with the key, the file's value and the value
// kept.
QString adjustedText(const RangeAdjustment &a)
{
    return pickText(QStringLiteral("%1 %2 liegt außerhalb seines Bereichs; %3 gilt"),
                    QStringLiteral("%1 %2 is outside its range; %3 is taken"))
        .arg(a.key)
        .arg(a.given)
        .arg(a.kept);
}

// A file counts as coming from something newer when it names a newer firmware or held keys this
// program does not know.
bool fromNewer(const SettingsLoadNotes &notes)
{
    return notes.newerFirmware > 0 || !notes.droppedKeys.isEmpty();
}

} // namespace

QString LoadNotesWarning(const QString &fileName, const SettingsLoadNotes &notes,
                         const QList<RangeAdjustment> &adjusted)
{
    QStringList parts;
    const QString quoted = QStringLiteral("\"") + fileName + QStringLiteral("\"");
    // There are up to three parts, each opening with the quoted file name: the newer origin with
    // its dropped keys, the unreadable numbers, and the range adjustments through
    // OutOfRangeWarning.
    if (fromNewer(notes)) {
        QString part = quoted + newerText(notes) + QLatin1Char('.');
        if (!notes.droppedKeys.isEmpty())
            part += QLatin1Char('\n') + droppedText(notes);
        parts << part;
    }
    if (!notes.unreadable.isEmpty()) {
        QString part =
            quoted + pickText(QStringLiteral(" enthält Werte, die keine Zahlen sind; sie "
                                             "wurden übergangen:"),
                              QStringLiteral(" holds values that are not numbers; they were "
                                             "passed over:"));
        for (const UnreadValue &u : notes.unreadable)
            part += QLatin1Char('\n') + u.key + QStringLiteral(": \"") + u.text +
                    QStringLiteral("\" \u2192 ") + u.kept;
        parts << part;
    }
    if (!adjusted.isEmpty())
        parts << OutOfRangeWarning(fileName, adjusted);
    // Parts are separated by a blank line; with no notes the list is empty and so is the joined
    // text.
    return parts.join(QStringLiteral("\n\n"));
}

QStringList LoadNoteLines(const QString &fileName, const SettingsLoadNotes &notes,
                          const QList<RangeAdjustment> &adjusted)
{
    QStringList lines;
    // Unlike LoadNotesWarning, dropped keys get a line of their own instead of joining the
    // newer-origin sentence, and each unreadable or adjusted value is one line.
    if (fromNewer(notes))
        lines << fileName + newerText(notes);
    if (!notes.droppedKeys.isEmpty())
        lines << fileName + QStringLiteral(": ") + droppedText(notes);
    for (const UnreadValue &u : notes.unreadable)
        lines << fileName + QStringLiteral(": ") + unreadableText(u);
    for (const RangeAdjustment &a : adjusted)
        lines << fileName + QStringLiteral(": ") + adjustedText(a);
    return lines;
}

QString GivenFileMissingWarning(const QString &fileName)
{
    return pickText(QStringLiteral("Die Datei \"") + fileName +
                        QStringLiteral("\" wurde nicht gefunden.\nDie Daten bleiben unverändert."),
                    QStringLiteral("The file \"") + fileName +
                        QStringLiteral("\" was not found.\nThe data stay as they were."));
}

QString TransmitterFilter()
{
    return pickText(QStringLiteral("Senderdaten (*.tda)"),
                    QStringLiteral("Transmitterdat (*.tda)"));
}

QString SettingsExtensionForType(int fileType)
{
    // Only type 2 (the second dialog filter, .qda) differs; 1 and any other number give .qd2.
    return fileType == 2 ? QStringLiteral(".qda") : QStringLiteral(".qd2");
}

QString RestoreQuestion(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    return pickText(QStringLiteral("Soll \"") + name +
                        QStringLiteral("\" wiederhergestellt werden?"),
                    QStringLiteral("Restore \"") + name + QStringLiteral("\"?"));
}

QString ReplaceQuestion(const QString &fileName)
{
    return pickText(fileName + QStringLiteral(" besteht bereits.\nMöchten Sie sie ersetzen?"),
                    fileName + QStringLiteral(" already exists.\nDo you want to replace?"));
}

QString ReplaceTitle()
{
    return pickText(QStringLiteral("Datei speichern unter"), QStringLiteral("File save as"));
}

QString FileSavedText()
{
    return pickText(QStringLiteral("Datei wurde gesichert!"), QStringLiteral("File was saved!"));
}

QString FileSavedHtml()
{
    // Inline HTML for a rich-text label: the same saved text in bold red.
    return QStringLiteral("<B><FONT color=\"#FF0000\">") + FileSavedText() +
           QStringLiteral("</FONT></B>");
}

QString FirmwareFileText(const TObject_Quorix &data)
{
    // The same scaling as firmwareText, read from the data's Firmware parameter.
    return QString::number(data.ParamTable.GetValue(ParamId::Firmware) / 10.0, 'f', 1);
}

} // namespace FileCommands
