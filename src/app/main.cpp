#include "app/startarguments.h"
#include "app/startup.h"
#include "base/dialogtexts.h"
#include "commands/globalconfig.h"
#include "commands/singleinstance.h"
#include "files/programfolders.h"
#include "gui/dialogs/messageboxprompt.h"
#include "gui/mainwindow/tmain.h"
#include "version.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTimer>

#include <clocale>
#include <cstdio>

int main(int argc, char *argv[])
{
    SetDialogLanguage(QStringLiteral("Init"));
    QApplication app(argc, argv);
    const StartArguments arguments =
        ParseStartArguments(QCoreApplication::arguments().mid(1), QDir::currentPath());
    if (!arguments.error.isEmpty()) {
        std::fprintf(stderr, "zqpyrant-setup: %s\n", qPrintable(arguments.error));
        return 2;
    }
    const ProgramFolders folders =
        ProgramFolders::decide(QCoreApplication::applicationDirPath(), arguments.dataFolder);
    if (arguments.help) {
        std::fputs(qPrintable(StartUsage(folders.userFolders())), stdout);
        return 0;
    }
    if (arguments.version) {
        std::fputs("zqpyrant-setup " ZQ_FILE_VERSION "\n", stdout);
        return 0;
    }
    // A folder that cannot be made is reported by the start-up checks.
    QString settingsTakenOverFrom;
    folders.prepare(&settingsTakenOverFrom);
    GlobalConfig config(folders, QStringLiteral(ZQ_FILE_VERSION));
    QApplication::setApplicationName(GlobalConfig::programTitle());

    // "." is the decimal separator of every number the program shows, reads or writes.
    const QLocale systemLocale = QLocale::system();
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");

    // A second start on the same settings brings the running window to the front and hands
    // it the file it was given.
    SingleInstance instance(config.settingsFolder());
    if (!instance.TryLock() && instance.HeldByAnother())
        return instance.AskRunningToShow(arguments.file) ? 0 : 1;

    MessageBoxPrompt messageBoxes;
    ScopedPrompt usePrompt(messageBoxes);

    StartupOptions options;
    options.systemLocale = systemLocale;
    options.settingsTakenOverFrom = settingsTakenOverFrom;
    const auto mainWindow = StartProgram(config, options);
    if (!mainWindow)
        return 1;
    QObject::connect(&instance, &SingleInstance::ShowRequested, mainWindow.get(),
                     [&mainWindow] { mainWindow->bringToFront(); });
    QObject::connect(
        &instance, &SingleInstance::OpenRequested, mainWindow.get(),
        [&mainWindow](const QString &fileName) { mainWindow->openGivenFile(fileName); });
    // After the first show has read the program settings, as a later Open would.
    if (!arguments.file.isEmpty())
        QTimer::singleShot(0, mainWindow.get(), [&mainWindow, &arguments] {
            mainWindow->openGivenFile(arguments.file);
        });
    return QApplication::exec();
}
