/*
 * Builds the process-wide configuration from the program folders and the file version: the start
 * paths of the file dialogs, the version and build texts, the list of required files and the two
 * setup data objects.
 */
#include "commands/globalconfig.h"

#include "files/nkr_filesystem.h"
#include "model/tobject_quorix.h"

#include <QDir>

// The portable form, in which all four folders are the exe folder with a trailing slash.
GlobalConfig::GlobalConfig(const QString &exeFolder, const QString &fileVersion)
    : GlobalConfig(ProgramFolders{ProgramFolders::Kind::Portable,
                                  NKR_Filesystem::withTrailingSlash(exeFolder),
                                  NKR_Filesystem::withTrailingSlash(exeFolder),
                                  NKR_Filesystem::withTrailingSlash(exeFolder),
                                  NKR_Filesystem::withTrailingSlash(exeFolder)},
                   fileVersion)
{}

GlobalConfig::GlobalConfig(const ProgramFolders &folders, const QString &fileVersion)
    : m_folders(folders), m_fileVersion(fileVersion)
{
    // An installed program's own folder is no place for the user's files, so file dialogs
    // start in the home folder there.
    const QString userStart = m_folders.kind == ProgramFolders::Kind::Portable
                                  ? m_folders.programFolder
                                  : NKR_Filesystem::withTrailingSlash(QDir::homePath());
    m_pathes = {userStart, m_folders.shareFolder, userStart, m_folders.dataFolder};
    const qsizetype lastDot = fileVersion.lastIndexOf(QLatin1Char('.'));
    if (lastDot < 0) {
        m_versionText = fileVersion;
        m_buildText = QStringLiteral("-");
    } else {
        m_versionText = fileVersion.left(lastDot);
        m_buildText = fileVersion.mid(lastDot + 1);
    }
    // The required files are full names built from the folder paths set just above.
    m_requiredFiles << m_pathes.DatabaseFolder + m_files.DatabaseFile
                    << m_pathes.HelpFolder + m_files.GermanHelpFile
                    << m_pathes.HelpFolder + m_files.EnglishHelpFile;
    m_quorix = std::make_unique<TObject_Quorix>();
    m_backupQuorix = std::make_unique<TObject_Quorix>();
}

GlobalConfig::~GlobalConfig() = default;
