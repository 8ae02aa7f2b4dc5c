/*
 * Reads, loads, saves and pre-checks settings files for the command-line commands. Each failure
 * becomes a single error line that starts with the path, in the picked language. readSetupLines
 * does the one guarded read and the recognition of a settings file, and loadSetupFile builds on it
 * to replace the whole setup and print what the load adjusted. saveSetupFile reports a failed save
 * with the store's own reason. checkSetupTarget lets a command refuse an unusable target before it
 * waits on anything.
 */
#include "cli/setupfiles.h"

#include "base/language.h"
#include "cli/collectingprompt.h"
#include "cli/command.h"
#include "files/atomicfile.h"
#include "files/filecommandtexts.h"
#include "files/memini.h"
#include "files/nkr_filesystem.h"
#include "files/regularfile.h"
#include "files/settingsfile.h"

#include <QByteArray>
#include <QFileInfo>

bool readSetupLines(const QString &path, QStringList &lines, QString &error)
{
    QByteArray bytes;
    TextPair reason;
    RegularFileFailure failure;
    // The read refuses files above kMaxTextFileBytes, and failure.kind says which refusal applies
    // so that each gets its own message.
    if (!readRegularFile(path, kMaxTextFileBytes, bytes, reason, &failure)) {
        switch (failure.kind) {
        case RegularFileFailure::Missing:
            error = path + pickText(QStringLiteral(": Datei nicht vorhanden"),
                                    QStringLiteral(": no such file"));
            break;
        case RegularFileFailure::Folder:
            error = path + pickText(QStringLiteral(": ist ein Ordner, keine Einstellungsdatei"),
                                    QStringLiteral(": is a folder, not a settings file"));
            break;
        case RegularFileFailure::NotRegular:
            error = path + pickText(QStringLiteral(": ist keine gewöhnliche Datei (ein Gerät, "
                                                   "FIFO oder Socket), keine Einstellungsdatei"),
                                    QStringLiteral(": is not a regular file (a device, FIFO or "
                                                   "socket), not a settings file"));
            break;
        case RegularFileFailure::TooLarge:
            error = path + pickText(QStringLiteral(": zu groß für eine Einstellungsdatei"),
                                    QStringLiteral(": too large for a settings file"));
            break;
        case RegularFileFailure::Unreadable:
        // A failed read with no kind given is reported like an unreadable file, with the system's
        // text appended; that text may be empty.
        case RegularFileFailure::None:
            error = path +
                    pickText(QStringLiteral(": kann nicht gelesen werden: "),
                             QStringLiteral(": cannot be read: ")) +
                    failure.systemText;
            break;
        }
        return false;
    }
    lines = MemIni::fileLines(bytes);
    // Lines that hold no known section of a settings file are refused, even when the bytes were
    // read without trouble.
    if (!IsSettingsText(path, lines)) {
        error = path + pickText(QStringLiteral(": keine Einstellungsdatei (sie enthält keinen "
                                               "der Abschnitte [AddData], [QuorixData], "
                                               "[QuorixDataAdv])"),
                                QStringLiteral(": not a settings file (it holds none of the "
                                               "sections [AddData], [QuorixData], "
                                               "[QuorixDataAdv])"));
        // The extension check ignores case, so ".SCT" also gets the wording about QuorixData keys
        // instead of the one about sections.
        if (path.endsWith(QStringLiteral(".sct"), Qt::CaseInsensitive))
            error = path + pickText(QStringLiteral(": keine Einstellungsdatei (sie enthält keinen "
                                                   "der QuorixData-Schlüssel)"),
                                    QStringLiteral(": not a settings file (it holds none of the "
                                                   "QuorixData keys)"));
        return false;
    }
    return true;
}

bool loadSetupFile(TObject_Quorix &data, const QString &path, QString &error,
                   SettingsLoadNotes *notes)
{
    QStringList lines;
    if (!readSetupLines(path, lines, error))
        return false;
    // Kept local so the caller's notes change only on a successful load.
    SettingsLoadNotes found;
    // Replace means the file's values take the place of the whole setup.
    if (!LoadSettingsLines(data, path, lines, SettingsLoad::Replace, &found)) {
        error = path + pickText(QStringLiteral(": keine gültige Einstellungsdatei"),
                                QStringLiteral(": not a valid settings file"));
        return false;
    }
    // The notes are printed as warnings even when the caller passes no notes to fill.
    for (const QString &line : loadNoteLines(path, found))
        warnWith(line);
    if (notes)
        *notes = found;
    return true;
}

QStringList loadNoteLines(const QString &path, const SettingsLoadNotes &notes)
{
    // The out-of-range part of the notes goes in a second time as its own argument.
    return FileCommands::LoadNoteLines(path, notes, notes.outOfRange);
}

bool saveSetupFile(TObject_Quorix &data, const QString &path, QString &error, int lastPort)
{
    // The store's own warning stays off the terminal: the failure is reported once.
    QuietPrompt quiet;
    ScopedPrompt silence(quiet);
    if (!SaveSettingsFile(data, path, lastPort)) {
        TextPair refusal;
        // A path the store refuses outright fills refusal; that reason then stands alone.
        // Otherwise the generic message is followed by the last save error, when there is one.
        saveTargetOf(path, refusal);
        const QString reason = lastSaveError();
        error = path + (refusal.english.isEmpty()
                            ? pickText(QStringLiteral(": kann nicht geschrieben werden"),
                                       QStringLiteral(": cannot be written")) +
                                  (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason)
                            : QStringLiteral(": ") + refusal.picked());
        return false;
    }
    return true;
}

// The checks run in this order and the first that fails sets the error: a folder, a path the store
// refuses, a missing folder, then write protection. An existing file is tested itself; for a new
// file, its folder is tested.
bool checkSetupTarget(const QString &path, QString &error)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    TextPair refusal;
    if (info.isDir())
        error = path + pickText(QStringLiteral(": ist ein Ordner, keine Einstellungsdatei"),
                                QStringLiteral(": is a folder, not a settings file"));
    else if (saveTargetOf(path, refusal).isEmpty())
        error = path + QStringLiteral(": ") + refusal.picked();
    else if (!QFileInfo(folder).isDir())
        error = path + pickText(QStringLiteral(": der Ordner existiert nicht"),
                                QStringLiteral(": the folder does not exist"));
    else if (info.exists() ? NKR_Filesystem::IsFileWriteProtected(path, false)
                           : NKR_Filesystem::IsDirWriteProtected(folder, false))
        error = path + pickText(QStringLiteral(": kann nicht geschrieben werden"),
                                QStringLiteral(": cannot be written"));
    else
        return true;
    return false;
}
