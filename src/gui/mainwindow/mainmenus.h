#pragma once

#include <QObject>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

// The main window's menu bar and tool bar: every entry with its object name, shortcut and
// state at creation. The window connects the actions to its commands.
struct MainMenus
{
    explicit MainMenus(QMainWindow &window);

    // Captions and hints in the current language.
    void ApplyTexts();
    // Alt+letter for every entry of the menu bar and its menus, the recent files aside.
    void ApplyMnemonics();

    QMenuBar *menuBar = nullptr;
    QMenu *file = nullptr;
    QAction *newFile = nullptr;
    QAction *open = nullptr;
    QAction *save = nullptr;
    QAction *saveAs = nullptr;
    QAction *compare = nullptr;
    QAction *printSheet = nullptr;
    QAction *sheetPdf = nullptr;
    QAction *loadTransmitter = nullptr;
    QAction *saveTransmitter = nullptr;
    QAction *exit = nullptr;
    QAction *recentSeparator = nullptr; // N4: the recent files follow it

    QMenu *edit = nullptr;
    QAction *undo = nullptr;
    QAction *redo = nullptr;

    QAction *version = nullptr;

    QMenu *extras = nullptr;
    QAction *simpleView = nullptr;
    QAction *advancedView = nullptr;
    QAction *readLastData = nullptr;
    QAction *dataLog = nullptr;
    QAction *showDataLog = nullptr;
    QAction *recordRuns = nullptr; // check item: program setting RecordRuns
    QAction *showDriveHistory = nullptr;
    QMenu *language = nullptr;
    QAction *english = nullptr;
    QAction *german = nullptr;
    QAction *restoreBackup = nullptr;
    QAction *options = nullptr;

    QMenu *help = nullptr;
    QAction *contents = nullptr;
    QAction *whatsNew = nullptr;
    QAction *info = nullptr;

    QToolBar *toolBar = nullptr;
    QAction *toolNew = nullptr;
    QAction *toolOpen = nullptr;
    QAction *toolSave = nullptr;
    QAction *toolSaveAs = nullptr;
    QAction *toolShowDataLog = nullptr;
    QWidget *logoSpacer = nullptr;
};
