#include "cli/programfolder.h"

#include "base/language.h"
#include "commands/globalconfig.h"
#include "commands/startchecks.h"
#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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

namespace {

// What stands in the way of the settings file other than a missing write permission: no home
// folder, a file where a folder of its path should be, something other than a file under
// its name.
QString settingsPlaceProblem()
{
    const QString settings = programSettingsFile();
    const QFileInfo file(settings);
    if (file.exists() && !file.isFile())
        return settings + pickText(QStringLiteral(" ist keine gewöhnliche Datei (ein Ordner, "
                                                  "FIFO, Gerät oder Socket)"),
                                   QStringLiteral(" is not a regular file (a folder, FIFO, "
                                                  "device or socket)"));
    if (programFolders().kind == ProgramFolders::Kind::Installed &&
        qEnvironmentVariableIsEmpty("HOME"))
        return pickText(QStringLiteral("HOME ist nicht gesetzt: es gibt keinen Ordner für %1"),
                        QStringLiteral("HOME is not set: there is no folder for %1"))
            .arg(settings);
    // The first part of the folder's path that exists must be a folder.
    QString folder = QDir::cleanPath(file.absolutePath());
    while (!QFileInfo::exists(folder) && folder != QDir::rootPath())
        folder = QFileInfo(folder).absolutePath();
    if (!QFileInfo(folder).isDir()) {
        QString text = pickText(QStringLiteral("%1 ist kein Ordner, %2 kann dort nicht liegen"),
                                QStringLiteral("%1 is not a folder, so %2 cannot be kept there"))
                           .arg(folder, settings);
        const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (!xdg.isEmpty() && QDir::cleanPath(xdg) == folder)
            text += pickText(QStringLiteral(" (XDG_CONFIG_HOME nennt eine Datei)"),
                             QStringLiteral(" (XDG_CONFIG_HOME names a file)"));
        return text;
    }
    return {};
}

} // namespace

QString settingsWriteProtection()
{
    if (const QString problem = settingsPlaceProblem(); !problem.isEmpty())
        return problem;
    return SettingsWriteProtection(config()).picked().replace(QLatin1Char('\n'), QLatin1Char(' '));
}
