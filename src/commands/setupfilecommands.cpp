/*
 * Carries out the File menu commands on the current setup in CurrentSetup. It tells the window
 * what changed only through SetupFileView, and asks the user only through the prompt and
 * FileDialogs. Each command first passes busy(), and those that replace the data then pass
 * ResolveSaveChanges. Opening goes from a chosen name through confirmRestore and openChosen to
 * OpenSettingsFile, which loads, clamps, warns once and restarts the edit tracking. Saving goes
 * through chooseSaveName and saveTo, which marks the edits clean only when the write succeeded.
 */
#include "commands/setupfilecommands.h"

#include "base/language.h"
#include "base/prompt.h"
#include "commands/currentsetup.h"
#include "commands/filedialogs.h"
#include "commands/globalconfig.h"
#include "commands/setupbackups.h"
#include "editor/parameterranges.h"
#include "files/asksavechanges.h"
#include "files/atomicfile.h"
#include "files/filecommandtexts.h"
#include "files/history.h"
#include "files/memini.h"
#include "files/nkr_filesystem.h"
#include "files/regularfile.h"
#include "files/settingsfile.h"
#include "files/transmitterfile.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QFileInfo>

SetupFileCommands::SetupFileCommands(CurrentSetup &setup, FileDialogs &dialogs, SetupFileView &view)
    : m_setup(setup), m_dialogs(dialogs), m_view(view)
{}

bool SetupFileCommands::busy() const
{
    // While a frame goes out, the data stay as they are.
    return m_setup.Link.Writing;
}

bool SetupFileCommands::ResolveSaveChanges()
{
    // YesWithoutFile leaves the choice of a name to SaveAs. If SaveAs returns false (cancelled or
    // not written), the command stops.
    switch (AskSaveChanges(m_setup.data(), m_setup.CurrentFileName, m_setup.Edits.isEdited(),
                           m_setup.Link.ComPort)) {
    case SaveChangesAnswer::No:
        return true;
    case SaveChangesAnswer::Cancel:
        return false;
    case SaveChangesAnswer::YesWithoutFile:
        return SaveAs();
    }
    // Reached only for an answer outside the three handled ones, and it stops the command.
    return false;
}

bool SetupFileCommands::HasUnsavedChanges() const
{
    // Either source alone counts: recorded edits, or data that report themselves modified.
    return m_setup.Edits.isEdited() || IsModified(m_setup.data());
}

bool SetupFileCommands::New(bool askFirst)
{
    // With askFirst false the question is skipped, but a write in progress still refuses.
    if (busy() || (askFirst && !ResolveSaveChanges()))
        return false;
    m_setup.CurrentFileName.clear();
    m_setup.data().Reset(m_setup.Settings.StdPoles);
    // The tracking restarts only after the reset, so its starting point is the fresh values.
    m_setup.Edits.restart(m_setup.data(), true);
    m_view.showAllData();
    m_setup.Link.ComPort = m_setup.Settings.LastComPort;
    return true;
}

bool SetupFileCommands::confirmRestore(const QString &fileName) const
{
    // The question comes only when the chosen file is already the current one, since reloading it
    // discards what differs from it. Any other name passes without asking.
    return fileName != m_setup.CurrentFileName ||
           prompt().confirm(FileCommands::RestoreQuestion(fileName));
}

bool SetupFileCommands::refuseForeignFile(const QString &fileName) const
{
    // A missing file is left to the load, whose warning and defaults the format defines.
    const QFileInfo info(fileName);
    // A dangling symbolic link fails exists() but passes isSymLink(). It therefore counts as
    // present and goes on to the read, which refuses it with a reason.
    if (!info.exists() && !info.isSymLink())
        return false;
    // A file that cannot be read leaves the data and the file name as they are: taking
    // the name would let the next Save replace that file with other data.
    QByteArray bytes;
    TextPair reason;
    if (!readRegularFile(fileName, kMaxTextFileBytes, bytes, reason)) {
        prompt().warn(FileCommands::UnreadableFileWarning(fileName, reason));
        return true;
    }
    // The test looks at the lines as MemIni splits them, not at the file name alone.
    if (IsSettingsText(fileName, MemIni::fileLines(bytes)))
        return false;
    prompt().warn(FileCommands::NotSettingsFileWarning(fileName));
    return true;
}

bool SetupFileCommands::openChosen(const QString &fileName)
{
    // The refusal comes before the name and history change, so a foreign file changes neither. The
    // name is taken before the load, so it stays even when OpenSettingsFile returns false.
    if (refuseForeignFile(fileName))
        return false;
    m_setup.rememberFolderOf(fileName);
    m_setup.CurrentFileName = fileName;
    if (m_history)
        m_history->AddFile(fileName);
    return OpenSettingsFile(fileName);
}

bool SetupFileCommands::Open()
{
    // Short-circuit order matters: a cancelled save question never shows the file dialog.
    return !busy() && ResolveSaveChanges() && chooseAndOpen();
}

bool SetupFileCommands::chooseAndOpen()
{
    const QString fileName = m_dialogs.openFileName(
        FileCommands::OpenTitle(), FileCommands::SettingsFilter(), m_setup.lastFolder());
    // An empty name is a cancelled dialog.
    if (fileName.isEmpty() || !confirmRestore(fileName))
        return false;
    return openChosen(fileName);
}

bool SetupFileCommands::OpenSettingsFile(const QString &fileName)
{
    // Checked here as well, because the backup command calls this directly without openChosen.
    if (refuseForeignFile(fileName))
        return false;
    m_setup.rememberFolderOf(fileName);
    TObject_Quorix &data = m_setup.data();
    SettingsLoadNotes notes;
    const bool loaded = LoadSettingsFile(data, fileName, &notes);
    QList<RangeAdjustment> adjusted;
    if (loaded && !notes.outOfRange.isEmpty()) {
        // Numbers no field can hold go to the nearest limit of their control; the values
        // taken are the file's as far as the window is concerned.
        TObject_Quorix asLoaded;
        // A copy of the values as loaded, before any clamping, goes to ClampLoadedToEditorRanges
        // together with the notes.
        asLoaded.CopyFrom(data);
        adjusted = ClampLoadedToEditorRanges(data, notes.outOfRange, &asLoaded);
        if (data.ReferenceSource != SourceController)
            data.Snapshot();
    }
    // Everything the load changed or passed over, said once for the whole file.
    if (const QString warning = FileCommands::LoadNotesWarning(fileName, notes, adjusted);
        loaded && !warning.isEmpty())
        prompt().warn(warning);
    // A load that stopped part way leaves a mix of values: unsaved edits stay unsaved.
    m_setup.Edits.restart(data, loaded);
    m_view.showAllData();
    // Shown even after a failed load, from whatever the data now hold.
    m_view.setFirmwareFileText(FileCommands::FirmwareFileText(m_setup.data()));
    return loaded;
}

bool SetupFileCommands::saveTo(const QString &fileName)
{
    const bool saved = SaveSettingsFile(m_setup.data(), fileName, m_setup.Link.ComPort);
    if (saved) {
        m_setup.Edits.markClean(m_setup.data());
        m_view.showStatus(FileCommands::FileSavedHtml());
    }
    // The view is refreshed on failure too, since the data may have been touched.
    m_view.showAllData();
    return saved;
}

bool SetupFileCommands::Save()
{
    if (busy())
        return false;
    // Falls back to Save As when the current name is no plain file, for example the empty name of
    // new data.
    if (!NKR_Filesystem::IsPlainFile(m_setup.CurrentFileName))
        return SaveAs();
    return saveTo(m_setup.CurrentFileName);
}

QString SetupFileCommands::chooseSaveName(
    const QString &filter, const QString &proposed,
    const std::function<QString(const QString &, int)> &finalName) const
{
    // fileType carries the user's last choice into the next round. A refused replace therefore
    // reopens the dialog with the same type and the same proposed name.
    int fileType = 1;
    for (;;) {
        const FileDialogs::SaveChoice choice = m_dialogs.saveFileName(
            FileCommands::SaveTitle(), filter, m_setup.lastFolder(), proposed, fileType);
        if (choice.name.isEmpty())
            return QString();
        fileType = choice.fileType;
        // The final name is built before the replace check, so the question names the file
        // actually written. In SaveTransmitter, "calib" is asked about as "calib.tda".
        const QString fileName = finalName(choice.name, fileType);
        // No to the replace question keeps the dialog open.
        if (!NKR_Filesystem::IsPlainFile(fileName) ||
            prompt().askTitled(PromptKind::Warning, FileCommands::ReplaceTitle(),
                               FileCommands::ReplaceQuestion(fileName),
                               PromptButton::Yes | PromptButton::No) == PromptButton::Yes)
            return fileName;
    }
}

bool SetupFileCommands::SaveAs()
{
    if (busy())
        return false;
    // A file's own name stays; new data are named after what they are for, in the folder
    // of the last file (the dialog opens there).
    const TObject_Quorix &data = m_setup.data();
    const QString proposed =
        m_setup.CurrentFileName.isEmpty()
            ? ProposedFileName(data.AddInfo.Car, data.AddInfo.Place, QDate::currentDate())
            : FileCommands::ReplaceExtension(m_setup.CurrentFileName, QStringLiteral(".qd2"));
    const QString fileName = chooseSaveName(
        FileCommands::SettingsFilter(), proposed, [](const QString &name, int fileType) {
            return FileCommands::ReplaceExtension(name,
                                                  FileCommands::SettingsExtensionForType(fileType));
        });
    if (fileName.isEmpty())
        return false;
    // The name and history are taken before writing, so after a failed write the new name is still
    // current.
    m_setup.rememberFolderOf(fileName);
    m_setup.CurrentFileName = fileName;
    if (m_history)
        m_history->AddFile(fileName);
    return saveTo(fileName);
}

QString SetupFileCommands::ProposedFileName(const QString &car, const QString &place,
                                            const QDate &date)
{
    QStringList parts;
    for (const QString &part : {car, place}) {
        // simplified() collapses inner whitespace and trims the ends. Control characters it leaves
        // are replaced by the test below.
        QString cleaned = part.simplified();
        // Neither Linux nor Windows takes these in a name; a folder is no part of it.
        for (QChar &c : cleaned)
            if (QStringView(u"/\\:*?\"<>|").contains(c) || c.unicode() < 32)
                c = u'-';
        cleaned = cleaned.trimmed();
        // Leading dots go, so a part such as ".." or ".x" never starts the name with a dot.
        while (cleaned.startsWith(u'.'))
            cleaned.remove(0, 1);
        if (!cleaned.isEmpty())
            parts << cleaned;
    }
    // Example: car " Team/A ", place "" and date 2026-12-13 give "Team-A - 2026-12-13.qd2". The
    // empty place is left out and the slash becomes '-'.
    parts << date.toString(Qt::ISODate);
    return parts.join(QStringLiteral(" - ")) + QStringLiteral(".qd2");
}

bool SetupFileCommands::OpenRecent(int index)
{
    if (!m_history || busy())
        return false;
    // The recent file is picked before the save question, so that question follows the user's
    // pick.
    const THistory::Choice choice = m_history->GetFile(index, true);
    if (!ResolveSaveChanges())
        return false;
    switch (choice.status) {
    case THistory::Status::Open:
        if (!confirmRestore(choice.name))
            return false;
        return openChosen(choice.name);
    case THistory::Status::ChooseOther:
        return chooseAndOpen();
    case THistory::Status::Cancelled:
        break;
    }
    return false;
}

bool SetupFileCommands::OpenNewestBackup(const SetupBackups &backups)
{
    if (busy())
        return false;
    // Empty when the folder holds no backup.
    const QString backup = backups.Newest();
    if (backup.isEmpty()) {
        prompt().inform(pickText(QStringLiteral("Es gibt noch keine Sicherung: jeder "
                                                "Schreibvorgang legt eine an."),
                                 QStringLiteral("There is no backup yet: every write keeps "
                                                "one.")));
        return false;
    }
    // The backup becomes the current data; sending it needs a read first, as every write.
    if (!prompt().confirm(pickText(QStringLiteral("Die Reglerdaten vor dem letzten "
                                                  "Schreibvorgang laden?\n"),
                                   QStringLiteral("Load the controller's settings from before "
                                                  "the last write?\n")) +
                          backup))
        return false;
    if (!ResolveSaveChanges())
        return false;
    // OpenSettingsFile refreshes the view itself but leaves CurrentFileName as it was.
    const bool loaded = OpenSettingsFile(backup);
    // Cleared after the load, whatever it returned, so Save never writes the backup's values under
    // the file that was current before.
    m_setup.CurrentFileName.clear();
    // Shown again because the name changed after the load's own refresh.
    m_view.showAllData();
    return loaded;
}

bool SetupFileCommands::LoadTransmitter()
{
    if (busy())
        return false;
    const QString fileName = m_dialogs.openFileName(
        FileCommands::OpenTitle(), FileCommands::TransmitterFilter(), m_setup.lastFolder());
    if (fileName.isEmpty())
        return false;
    // Problems are reported inside through the notes. The command counts as done once a name was
    // chosen.
    loadTransmitterFrom(fileName);
    return true;
}

void SetupFileCommands::loadTransmitterFrom(const QString &fileName)
{
    m_setup.rememberFolderOf(fileName);
    SettingsLoadNotes notes;
    // The notes' outOfRange list is passed as the adjustments too, since nothing clamps here.
    LoadTransmitterFile(m_setup.data(), fileName, &notes);
    if (const QString warning = FileCommands::LoadNotesWarning(fileName, notes, notes.outOfRange);
        !warning.isEmpty())
        prompt().warn(warning);
    // The four values come from a file as a whole; they are not an edit to undo.
    m_setup.Edits.restart(m_setup.data(), false);
    m_view.showAllData();
}

bool SetupFileCommands::OpenGiven(const QString &fileName)
{
    if (busy())
        return false;
    // Only an existing file: a name from outside would otherwise become the current file.
    if (!NKR_Filesystem::IsPlainFile(fileName)) {
        prompt().warn(FileCommands::GivenFileMissingWarning(fileName));
        return false;
    }
    // Compared case-insensitively, so "A.TDA" also loads as transmitter values, without the save
    // question.
    if (fileName.endsWith(QStringLiteral(".tda"), Qt::CaseInsensitive)) {
        loadTransmitterFrom(fileName);
        return true;
    }
    // Same order as Open, with the chooser replaced by the given name.
    return ResolveSaveChanges() && confirmRestore(fileName) && openChosen(fileName);
}

bool SetupFileCommands::SaveTransmitter()
{
    if (busy())
        return false;
    const QString fileName =
        chooseSaveName(FileCommands::TransmitterFilter(), QString(), [](const QString &name, int) {
            // "calib" becomes "calib.tda", and "calib.TDA" stays as typed.
            return name.endsWith(QStringLiteral(".tda"), Qt::CaseInsensitive)
                       ? name
                       : name + QStringLiteral(".tda");
        });
    if (fileName.isEmpty())
        return false;
    // The folder is remembered even when the write then fails.
    m_setup.rememberFolderOf(fileName);
    if (!SaveTransmitterFile(m_setup.data(), fileName))
        return false;
    m_view.showStatus(FileCommands::FileSavedHtml());
    return true;
}

SetupFileCommands::StandardValues SetupFileCommands::LoadStandardValues()
{
    if (busy())
        return StandardValues::Cancelled;
    switch (AskSaveChanges(m_setup.data(), m_setup.CurrentFileName, m_setup.Edits.isEdited(),
                           m_setup.Link.ComPort)) {
    case SaveChangesAnswer::Cancel:
        return StandardValues::Cancelled;
    case SaveChangesAnswer::YesWithoutFile:
        // Unlike Cancel, a failed or cancelled Save As gives NotLoaded, so the caller keeps its
        // change.
        if (!SaveAs())
            return StandardValues::NotLoaded;
        break;
    case SaveChangesAnswer::No:
        break;
    }
    const QString fileName =
        m_dialogs.openFileName(FileCommands::OpenTitle(), FileCommands::StandardValuesFilter(),
                               m_setup.config().shareFolder() + QStringLiteral("Files/"));
    if (fileName.isEmpty())
        return StandardValues::NotLoaded;
    TMemINI store;
    QStringList lines;
    // A read failure returns without a warning from this method.
    if (!store.ReadFileLines(fileName, lines))
        return StandardValues::NotLoaded;
    if (!IsSettingsText(fileName, lines)) {
        prompt().warn(FileCommands::NotSettingsFileWarning(fileName));
        return StandardValues::NotLoaded;
    }
    TObject_Quorix &data = m_setup.data();
    // The mode is read before the load and written back after it, so whatever the file holds for
    // it is undone.
    const int mode = data.ParamTable.GetValue(ParamId::ControllerMode);
    SettingsLoadNotes notes;
    if (!LoadSettingsLines(data, fileName, lines, SettingsLoad::OnTop, &notes))
        return StandardValues::NotLoaded;
    if (const QString warning = FileCommands::LoadNotesWarning(fileName, notes, notes.outOfRange);
        !warning.isEmpty())
        prompt().warn(warning);
    data.ParamTable.SetValue(ParamId::ControllerMode, mode);
    m_view.showAllData();
    return StandardValues::Loaded;
}
