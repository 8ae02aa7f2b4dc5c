#include "commands/globalconfig.h"

#include "files/nkr_filesystem.h"
#include "model/tobject_quorix.h"

GlobalConfig::GlobalConfig(const QString &exeFolder, const QString &fileVersion)
    : m_exeFolder(NKR_Filesystem::withTrailingSlash(exeFolder)), m_fileVersion(fileVersion)
{
    m_pathes = {m_exeFolder, m_exeFolder, m_exeFolder, m_exeFolder};
    const qsizetype lastDot = fileVersion.lastIndexOf(QLatin1Char('.'));
    if (lastDot < 0) {
        m_versionText = fileVersion;
        m_buildText = QStringLiteral("-");
    } else {
        m_versionText = fileVersion.left(lastDot);
        m_buildText = fileVersion.mid(lastDot + 1);
    }
    m_requiredFiles << m_pathes.DatabaseFolder + m_files.DatabaseFile
                    << m_pathes.HelpFolder + m_files.GermanHelpFile
                    << m_pathes.HelpFolder + m_files.EnglishHelpFile;
    m_quorix = std::make_unique<TObject_Quorix>();
    m_backupQuorix = std::make_unique<TObject_Quorix>();
}

GlobalConfig::~GlobalConfig() = default;
