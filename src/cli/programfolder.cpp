#include "cli/programfolder.h"

#include "commands/globalconfig.h"
#include "commands/startchecks.h"
#include "version.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

QString &chosenFolder()
{
    static QString folder;
    return folder;
}

ProgramFolders preparedFolders()
{
    const ProgramFolders folders = decidedProgramFolders();
    // A folder that cannot be made shows when a file in it is opened.
    QString takenOverFrom;
    folders.prepare(&takenOverFrom);
    if (!takenOverFrom.isEmpty()) {
        const TextPair notice = settingsTakenOverNotice(
            takenOverFrom, folders.settingsFolder + QString::fromLatin1(kSettingsFileName));
        std::fprintf(stderr, "zqpyrant: %s\n", notice.picked().toLocal8Bit().constData());
    }
    return folders;
}

const GlobalConfig &config()
{
    static const GlobalConfig config(preparedFolders(), QStringLiteral(ZQ_FILE_VERSION));
    return config;
}

} // namespace

void chooseDataFolder(const QString &folder)
{
    chosenFolder() = folder;
}

ProgramFolders decidedProgramFolders()
{
    return ProgramFolders::decide(QCoreApplication::applicationDirPath(), chosenFolder());
}

const ProgramFolders &programFolders()
{
    return config().folders();
}

QString programSettingsFile()
{
    return config().settingsPath();
}

QString programDatabaseFile()
{
    return config().pathes().DatabaseFolder + config().files().DatabaseFile;
}

QString settingsWriteProtection()
{
    return SettingsWriteProtection(config()).picked().replace(QLatin1Char('\n'), QLatin1Char(' '));
}
