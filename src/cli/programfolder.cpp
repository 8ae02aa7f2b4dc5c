#include "cli/programfolder.h"

#include "commands/globalconfig.h"
#include "version.h"

#include <QCoreApplication>

namespace {
const GlobalConfig &config()
{
    static const GlobalConfig config(QCoreApplication::applicationDirPath(),
                                     QStringLiteral(ZQ_FILE_VERSION));
    return config;
}
} // namespace

QString programFolder()
{
    return config().exeFolder();
}

QString programSettingsFile()
{
    return config().settingsPath();
}

QString programDatabaseFile()
{
    return config().pathes().DatabaseFolder + config().files().DatabaseFile;
}
