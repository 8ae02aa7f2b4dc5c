/*
 * Runs the desktop program's start-up in a fixed order and returns the main window, or nothing
 * when it must stop. First come the start checks, then the notice about taken-over settings, then
 * the required-file check with a modal list of missing files. Only after that is the splash shown
 * and the main window built. The settings notice is picked in the current language, so it has to
 * come after CheckStartConditions, which receives the system locale.
 */
#include "app/startup.h"

#include "base/prompt.h"
#include "commands/globalconfig.h"
#include "commands/startchecks.h"
#include "gui/dialogs/missingfilesdialog.h"
#include "gui/dialogs/splashwindow.h"
#include "gui/mainwindow/tmain.h"

#include <QEventLoop>
#include <QTimer>

std::unique_ptr<TMain> StartProgram(GlobalConfig &config, const StartupOptions &options)
{
    // On a failed check no window is created and the caller gets null.
    if (!CheckStartConditions(config, options.systemLocale))
        return nullptr;
    if (!options.settingsTakenOverFrom.isEmpty())
        prompt().inform(
            settingsTakenOverNotice(options.settingsTakenOverFrom, config.settingsPath()).picked());

    CheckRequiredFiles(config.requiredFiles(), config.missingFiles());
    // The missing list is read again after CheckRequiredFiles, so whatever that call leaves in it
    // is shown. Start-up continues however the dialog is closed.
    if (!config.missingFiles().isEmpty()) {
        TForm_ShowChecked_Files dialog;
        dialog.setFiles(config.missingFiles());
        dialog.exec();
    }

    // The splash is allocated on the heap and marked WA_DeleteOnClose, so closing it frees it;
    // nothing in this function deletes it.
    auto *splash =
        new TForm_StartForm(GlobalConfig::programTitle(), config.versionText(), config.buildText());
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    splash->setAction(TForm_StartForm::Action::CreatingEnvironment);
    splash->setAction(TForm_StartForm::Action::CreatingMainForm);
    auto main = std::make_unique<TMain>(config);
    main->setSplash(splash);
    // A local event loop keeps the splash painted and responsive for splashWaitMs (1000 by
    // default) before the main window appears; zero or a negative value skips the pause.
    if (options.splashWaitMs > 0) {
        QEventLoop wait;
        QTimer::singleShot(options.splashWaitMs, &wait, &QEventLoop::quit);
        wait.exec();
    }
    main->show();
    return main;
}
