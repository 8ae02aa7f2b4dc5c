#pragma once

#include "files/programfolders.h"

#include <QString>
#include <QStringList>
#include <memory>

class TObject_Quorix;

// Folder paths; every one is a full path ending with '/', starting as the exe folder.
struct TPathes
{
    QString StandardFolder;
    QString HelpFolder;
    QString LastFolder;
    QString DatabaseFolder;
};

// File names without folder.
struct TFiles
{
    QString GermanHelpFile = QStringLiteral("ZQ_Pyrant_PC_German.chm");
    QString EnglishHelpFile = QStringLiteral("ZQ_Pyrant_PC_English.chm");
    QString DatabaseFile = QStringLiteral("DataQ2.db");
};

// The process-wide configuration: folders, file names, title and version.
class GlobalConfig
{
public:
    // Everything in exeFolder (portable); fileVersion is four dot-separated numbers.
    explicit GlobalConfig(const QString &exeFolder, const QString &fileVersion);
    GlobalConfig(const ProgramFolders &folders, const QString &fileVersion);
    ~GlobalConfig();
    GlobalConfig(const GlobalConfig &) = delete;
    GlobalConfig &operator=(const GlobalConfig &) = delete;

    static QString programTitle() { return QStringLiteral("ZQ Pyrant PC-Setup"); }
    static QString settingsFileName() { return QString::fromLatin1(kSettingsFileName); }

    const ProgramFolders &folders() const { return m_folders; }
    const QString &exeFolder() const { return m_folders.programFolder; }
    // The read-only parts: help, what's-new texts, "Files".
    const QString &shareFolder() const { return m_folders.shareFolder; }
    // The folder of "ZQ Tool.ini" and the single-instance lock: the one the start-up checks
    // make sure can be written.
    const QString &settingsFolder() const { return m_folders.settingsFolder; }
    // The log database and "Backups".
    const QString &dataFolder() const { return m_folders.dataFolder; }
    QString settingsPath() const { return settingsFolder() + settingsFileName(); }
    const QString &fileVersion() const { return m_fileVersion; }
    // The file version up to its last '.', and what follows it ("-" without a '.').
    const QString &versionText() const { return m_versionText; }
    const QString &buildText() const { return m_buildText; }

    TPathes &pathes() { return m_pathes; }
    const TPathes &pathes() const { return m_pathes; }
    const TFiles &files() const { return m_files; }

    // Database, German help, English help: the files the program expects beside itself.
    const QStringList &requiredFiles() const { return m_requiredFiles; }
    QStringList &missingFiles() { return m_missingFiles; }
    const QStringList &missingFiles() const { return m_missingFiles; }

    // The controller data every window works on, and the backup taken before each read
    // so that a cancelled read can put the data back.
    TObject_Quorix &quorix() { return *m_quorix; }
    const TObject_Quorix &quorix() const { return *m_quorix; }
    TObject_Quorix &backupQuorix() { return *m_backupQuorix; }
    const TObject_Quorix &backupQuorix() const { return *m_backupQuorix; }

private:
    ProgramFolders m_folders;
    QString m_fileVersion;
    QString m_versionText;
    QString m_buildText;
    TPathes m_pathes;
    TFiles m_files;
    QStringList m_requiredFiles;
    QStringList m_missingFiles;
    std::unique_ptr<TObject_Quorix> m_quorix;
    std::unique_ptr<TObject_Quorix> m_backupQuorix;
};
