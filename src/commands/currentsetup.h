#pragma once

#include "commands/edithistory.h"
#include "files/programsettings.h"
#include "link/linksession.h"

#include <QString>

class GlobalConfig;
class TDbConnection;
class TObject_Quorix;

// The setup the user works on: the current data and the backup taken before a read, the
// settings file they belong to, the folder of the file dialogs, the program settings in
// use and the open data log. The window and zqpyrant each hold one.
class CurrentSetup
{
public:
    explicit CurrentSetup(GlobalConfig &config);

    GlobalConfig &config() { return m_config; }
    TObject_Quorix &data();
    const TObject_Quorix &data() const;
    TObject_Quorix &backup();

    // The full name of the settings file the data belong to; empty for new data and after
    // a data log record was applied.
    QString CurrentFileName;
    // The folder of the last settings or transmitter file opened or saved.
    QString lastFolder() const;
    void setLastFolder(const QString &folder);
    // Sets the last folder to the folder of fileName.
    void rememberFolderOf(const QString &fileName);

    // The user's edits since the data were last replaced as a whole: undo, redo and whether
    // they are edited since the last read, write, load or save.
    EditHistory Edits;
    // True when the save question would ask: edited in the window, or different from a
    // reference that came from defaults, a settings file or the data log.
    bool hasUnsavedChanges() const;

    // The program settings in use: read at the start, written at the end.
    StoredProgramSettings Settings;
    // The link to the controller: the last read and whether a write is running.
    LinkSession Link;
    // The open log database, or null when there is none.
    TDbConnection *Log = nullptr;

private:
    GlobalConfig &m_config;
};
