#pragma once

#include <QDate>
#include <QString>

#include <functional>

class CurrentSetup;
class FileDialogs;
class SetupBackups;
class THistory;

// What the file commands tell the window.
class SetupFileView
{
public:
    virtual ~SetupFileView() = default;
    // The data changed as a whole.
    virtual void showAllData() {}
    // The transfer panel of the status bar (bold red markup); the window clears it later.
    virtual void showStatus(const QString &html) { (void)html; }
    // The firmware of the file just loaded (L_FirmwareFile).
    virtual void setFirmwareFileText(const QString &text) { (void)text; }
};

// The File menu's commands on the current setup: New, Open, Save, Save As and a click on a
// recent file, each asking about unsaved changes first where it replaces the data. They
// ask the user through the prompt and the file dialogs, so they run the same in the window
// and in tests. None of them runs while a frame goes out to the controller.
class SetupFileCommands
{
public:
    SetupFileCommands(CurrentSetup &setup, FileDialogs &dialogs, SetupFileView &view);

    // The recent-files list that Open, Save As and a recent file add to; may be null.
    void setHistory(THistory *history) { m_history = history; }

    // Asks about unsaved changes and acts on the answer: true when the command may go on
    // (nothing to save, No, saved, or saved under a new name), false when it stops.
    bool ResolveSaveChanges();
    // Whether the data hold changes that no file keeps (what ResolveSaveChanges asks about).
    bool HasUnsavedChanges() const;

    // New; askFirst false at start-up, where nothing can be unsaved.
    bool New(bool askFirst = true);
    bool Open();
    // Loads fileName and shows it (no question, no history).
    bool OpenSettingsFile(const QString &fileName);
    bool Save();
    // True when the data were saved under a chosen name; false when cancelled or the file
    // could not be written.
    bool SaveAs();
    // The name Save As proposes for data without a file: car, place and date, joined by
    // " - " ("Team A - Hall 3 - 2026-12-13.qd2"), the parts that are empty left out and
    // characters no file name may hold replaced.
    static QString ProposedFileName(const QString &car, const QString &place, const QDate &date);

    // A click on the recent file at index.
    bool OpenRecent(int index);
    // Loads the newest backup kept before a write as the current data, once the user
    // agreed and unsaved changes are resolved; says so when there is none yet. The data
    // then have no file name, so a later Save asks for one.
    bool OpenNewestBackup(const SetupBackups &backups);
    // A file handed to the program (named at start, by a second start or dropped on the
    // window): a ".tda" file loads the transmitter values like LoadTransmitter, any other
    // file opens like Open, with its question about unsaved changes.
    bool OpenGiven(const QString &fileName);
    // The transmitter's four calibration values from and into a ".tda" file; neither asks
    // about unsaved changes or changes the current file name.
    bool LoadTransmitter();
    bool SaveTransmitter();

    enum class StandardValues
    {
        Cancelled, // the save question was cancelled: the caller takes its change back
        NotLoaded, // saved or not, but no standard file was loaded
        Loaded
    };
    // Standard values for the controller mode the data hold: asks about unsaved changes,
    // then offers the standard-value files of the program folder's "Files" folder and puts
    // the chosen file's settings on top of the data. The controller mode, the controller's
    // firmware and its measured values stay. A file that cannot be read or is no settings
    // file is reported and changes nothing.
    StandardValues LoadStandardValues();

private:
    bool busy() const;
    // The save dialog until the user confirms a name that is new or may be replaced;
    // finalName gives the name from what was typed and the chosen file type. Empty when
    // cancelled.
    QString chooseSaveName(const QString &filter, const QString &proposed,
                           const std::function<QString(const QString &, int)> &finalName) const;
    bool chooseAndOpen();
    bool confirmRestore(const QString &fileName) const;
    // Warns and returns true for an existing file that cannot be read (not a regular file,
    // too large, unreadable) or holds nothing of a settings file.
    bool refuseForeignFile(const QString &fileName) const;
    bool openChosen(const QString &fileName);
    void loadTransmitterFrom(const QString &fileName);
    bool saveTo(const QString &fileName);

    CurrentSetup &m_setup;
    FileDialogs &m_dialogs;
    SetupFileView &m_view;
    THistory *m_history = nullptr;
};
