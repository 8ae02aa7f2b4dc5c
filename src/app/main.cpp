#include "app/startup.h"
#include "base/dialogtexts.h"
#include "commands/globalconfig.h"
#include "commands/singleinstance.h"
#include "gui/dialogs/messageboxprompt.h"
#include "gui/mainwindow/tmain.h"
#include "version.h"

#include <QApplication>
#include <QLocale>

#include <clocale>

int main(int argc, char *argv[])
{
    SetDialogLanguage(QStringLiteral("Init"));
    QApplication app(argc, argv);
    GlobalConfig config(QCoreApplication::applicationDirPath(), QStringLiteral(ZQ_FILE_VERSION));
    QApplication::setApplicationName(GlobalConfig::programTitle());

    // "." is the decimal separator of every number the program shows, reads or writes.
    const QLocale systemLocale = QLocale::system();
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");

    // A second start on the same program folder brings the running window to the front.
    SingleInstance instance(config.exeFolder());
    if (!instance.TryLock() && instance.HeldByAnother())
        return instance.AskRunningToShow() ? 0 : 1;

    MessageBoxPrompt messageBoxes;
    ScopedPrompt usePrompt(messageBoxes);

    StartupOptions options;
    options.systemLocale = systemLocale;
    const auto mainWindow = StartProgram(config, options);
    if (!mainWindow)
        return 1;
    QObject::connect(&instance, &SingleInstance::ShowRequested, mainWindow.get(), [&mainWindow] {
        mainWindow->showNormal();
        mainWindow->raise();
        mainWindow->activateWindow();
    });
    return QApplication::exec();
}
