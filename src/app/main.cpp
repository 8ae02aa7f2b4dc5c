#include "app/startup.h"
#include "base/dialogtexts.h"
#include "commands/globalconfig.h"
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

    MessageBoxPrompt messageBoxes;
    ScopedPrompt usePrompt(messageBoxes);

    StartupOptions options;
    options.systemLocale = systemLocale;
    const auto mainWindow = StartProgram(config, options);
    if (!mainWindow)
        return 1;
    return QApplication::exec();
}
