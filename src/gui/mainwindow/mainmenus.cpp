/*
 * Builds the main window's menu bar and tool bar, gives each entry its object name, shortcut and
 * starting state, and then sets all captions. Entries are created with empty text, so ApplyTexts
 * must run once the constructor has set every member, and again after each language switch.
 * ApplyTexts ends with ApplyMnemonics, which inserts "&" marks into the captions it has just
 * written. Tool buttons are separate actions that trigger the matching menu action and copy its
 * caption.
 */
#include "gui/mainwindow/mainmenus.h"

#include "base/language.h"
#include "gui/mainwindow/mnemonics.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include <functional>

namespace {

// The caption stays empty until ApplyTexts runs; until then the object name is the only thing that
// identifies the entry.
QAction *action(QMenu *menu, const QString &name, bool checkable = false)
{
    QAction *a = menu->addAction(QString());
    a->setObjectName(name);
    a->setCheckable(checkable);
    return a;
}

// The button is an action of its own, not the menu action. Its trigger fires the command, so the
// command's handlers run once. Its enabled state is separate from the command's, which is why the
// data log button is disabled on its own below.
QAction *toolButton(QToolBar *bar, const QString &name, QStyle::StandardPixmap icon,
                    QAction *command)
{
    QAction *a = bar->addAction(bar->style()->standardIcon(icon), QString());
    a->setObjectName(name);
    // Because this calls trigger(), a checkable command also toggles its check state when the
    // button is used.
    QObject::connect(a, &QAction::triggered, command, &QAction::trigger);
    return a;
}

} // namespace

MainMenus::MainMenus(QMainWindow &window)
{
    QMenuBar *bar = window.menuBar();
    // Kept so that ApplyMnemonics can walk the bar's top-level entries.
    menuBar = bar;
    file = bar->addMenu(QString());
    file->setObjectName(QStringLiteral("Datei1"));
    newFile = action(file, QStringLiteral("Neu1"));
    newFile->setShortcut(QKeySequence::New);
    open = action(file, QStringLiteral("Oeffnen1"));
    open->setShortcut(QKeySequence::Open);
    save = action(file, QStringLiteral("Speichern1"));
    save->setShortcut(QKeySequence::Save);
    saveAs = action(file, QStringLiteral("Speichernunter1"));
    compare = action(file, QStringLiteral("Vergleichen1"));
    file->addSeparator();
    printSheet = action(file, QStringLiteral("SetupBlattDrucken1"));
    printSheet->setShortcut(QKeySequence::Print);
    sheetPdf = action(file, QStringLiteral("SetupBlattPDF1"));
    file->addSeparator();
    loadTransmitter = action(file, QStringLiteral("Senderdateiffnen1"));
    saveTransmitter = action(file, QStringLiteral("Senderdatenspeichern1"));
    file->addSeparator();
    exit = action(file, QStringLiteral("Beenden1"));
    // Hidden at creation. ApplyMnemonics stops at this separator, so any entries placed after it
    // in the file menu get no mark from it.
    recentSeparator = file->addSeparator();
    recentSeparator->setObjectName(QStringLiteral("N4"));
    recentSeparator->setVisible(false);

    edit = bar->addMenu(QString());
    edit->setObjectName(QStringLiteral("Bearbeiten1"));
    undo = action(edit, QStringLiteral("Rueckgaengig1"));
    undo->setShortcut(QKeySequence::Undo);
    undo->setEnabled(false);
    redo = action(edit, QStringLiteral("Wiederherstellen1"));
    // Two explicit sequences are used instead of the platform's standard Redo, so both
    // Ctrl+Shift+Z and Ctrl+Y work everywhere.
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo->setEnabled(false);

    // A plain action placed directly on the bar, with no menu. ApplyMnemonics still marks it,
    // because it walks the bar's actions.
    version = bar->addAction(QString());
    version->setObjectName(QStringLiteral("Version1"));

    extras = bar->addMenu(QString());
    extras->setObjectName(QStringLiteral("Extras1"));
    simpleView = action(extras, QStringLiteral("SimpleView1"), true);
    advancedView = action(extras, QStringLiteral("AdvancedView1"), true);
    extras->addSeparator();
    readLastData = action(extras, QStringLiteral("ReadLastData"));
    extras->addSeparator();
    dataLog = action(extras, QStringLiteral("Datenlog1"), true);
    dataLog->setEnabled(false);
    showDataLog = action(extras, QStringLiteral("ShowDatalog1"));
    showDataLog->setEnabled(false);
    recordRuns = action(extras, QStringLiteral("RecordDriveData1"), true);
    recordRuns->setEnabled(false);
    showDriveHistory = action(extras, QStringLiteral("ShowDriveHistory1"));
    showDriveHistory->setEnabled(false);
    restoreBackup = action(extras, QStringLiteral("RestoreBackup1"));
    extras->addSeparator();
    language = extras->addMenu(QString());
    language->setObjectName(QStringLiteral("SpracheLanguage1"));
    english = action(language, QStringLiteral("englisch1"), true);
    german = action(language, QStringLiteral("deutsch1"), true);
    extras->addSeparator();
    options = action(extras, QStringLiteral("Optionen1"));
    options->setShortcut(Qt::Key_F2);

    // ApplyTexts never changes this title, so it stays "?". It has no letter or digit, so
    // WithMnemonics finds no position to mark.
    help = bar->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("Hilfe1"));
    contents = action(help, QStringLiteral("Inhalt1"));
    contents->setShortcut(Qt::Key_F1);
    contents->setEnabled(false);
    help->addSeparator();
    whatsNew = action(help, QStringLiteral("Wasistneu1"));
    info = action(help, QStringLiteral("Info1"));

    toolBar = window.addToolBar(QString());
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(20, 20));
    toolNew = toolButton(toolBar, QStringLiteral("ToolButton_Neu"), QStyle::SP_FileIcon, newFile);
    toolOpen =
        toolButton(toolBar, QStringLiteral("ToolButton_Open"), QStyle::SP_DialogOpenButton, open);
    toolSave = toolButton(toolBar, QStringLiteral("ToolButton_Speichern"),
                          QStyle::SP_DialogSaveButton, save);
    toolSaveAs = toolButton(toolBar, QStringLiteral("ToolButton_Speichernunter"),
                            QStyle::SP_DriveFDIcon, saveAs);
    toolBar->addSeparator();
    toolShowDataLog = toolButton(toolBar, QStringLiteral("ToolButton_ShowDataLog"),
                                 QStyle::SP_FileDialogDetailedView, showDataLog);
    toolShowDataLog->setEnabled(false);
    toolBar->addSeparator();
    // The expanding spacer pushes the label added next to the right end of the tool bar.
    logoSpacer = new QWidget(toolBar);
    logoSpacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar->addWidget(logoSpacer);
    auto *logo = new QLabel(toolBar);
    logo->setObjectName(QStringLiteral("Image_Logo"));
    logo->setText(QStringLiteral("<b><span style=\"color:#c01010\">ZQ</span> Pyrant</b>"));
    logo->setContentsMargins(0, 0, 8, 0);
    toolBar->addWidget(logo);
    // Runs last because ApplyTexts dereferences every member that has been set above.
    ApplyTexts();
}

// Writes every caption made here as plain text in the language pickText chooses. This also wipes
// the "&" marks from the previous call. That matters because WithMnemonics keeps any mark a
// caption already has, so a mark left from the other language would survive a switch.
void MainMenus::ApplyTexts()
{
    file->setTitle(pickText(QStringLiteral("Datei"), QStringLiteral("File")));
    newFile->setText(pickText(QStringLiteral("Neu"), QStringLiteral("New")));
    open->setText(pickText(QStringLiteral("Öffnen"), QStringLiteral("Open")));
    save->setText(pickText(QStringLiteral("Speichern"), QStringLiteral("Save")));
    saveAs->setText(pickText(QStringLiteral("Speichern unter..."), QStringLiteral("Save as...")));
    compare->setText(pickText(QStringLiteral("Vergleichen..."), QStringLiteral("Compare...")));
    printSheet->setText(
        pickText(QStringLiteral("Setup-Blatt drucken..."), QStringLiteral("Print setup sheet...")));
    sheetPdf->setText(pickText(QStringLiteral("Setup-Blatt als PDF..."),
                               QStringLiteral("Setup sheet as PDF...")));
    loadTransmitter->setText(
        pickText(QStringLiteral("Senderdaten laden"), QStringLiteral("Load transmitter data")));
    saveTransmitter->setText(
        pickText(QStringLiteral("Senderdaten speichern"), QStringLiteral("Save transmitter data")));
    exit->setText(pickText(QStringLiteral("Beenden"), QStringLiteral("Close")));
    edit->setTitle(pickText(QStringLiteral("Bearbeiten"), QStringLiteral("Edit")));
    undo->setText(pickText(QStringLiteral("Rückgängig"), QStringLiteral("Undo")));
    redo->setText(pickText(QStringLiteral("Wiederherstellen"), QStringLiteral("Redo")));
    version->setText(QStringLiteral("Version"));
    extras->setTitle(QStringLiteral("Extras"));
    simpleView->setText(QStringLiteral("Simple View"));
    advancedView->setText(QStringLiteral("Advanced View"));
    readLastData->setText(pickText(QStringLiteral("Zuletzt gelesene / geschriebene Daten (Regler)"),
                                   QStringLiteral("Data last read / write (controller)")));
    dataLog->setText(pickText(QStringLiteral("Daten loggen "), QStringLiteral("Log Data")));
    showDataLog->setText(
        pickText(QStringLiteral("Logdaten anzeigen"), QStringLiteral("Show Log Data")));
    recordRuns->setText(
        pickText(QStringLiteral("Fahrdaten festhalten"), QStringLiteral("Record drive data")));
    showDriveHistory->setText(
        pickText(QStringLiteral("Fahrdaten-Verlauf"), QStringLiteral("Drive data history")));
    restoreBackup->setText(pickText(QStringLiteral("Vorherige Reglerdaten wiederherstellen..."),
                                    QStringLiteral("Restore previous setup...")));
    language->setTitle(QStringLiteral("Language/Sprache"));
    english->setText(pickText(QStringLiteral("Englisch"), QStringLiteral("English")));
    german->setText(pickText(QStringLiteral("Deutsch"), QStringLiteral("German")));
    options->setText(pickText(QStringLiteral("Optionen"), QStringLiteral("Options")));
    contents->setText(pickText(QStringLiteral("Hilfe"), QStringLiteral("Help")));
    whatsNew->setText(pickText(QStringLiteral("Was ist neu?"), QStringLiteral("What's New?")));
    info->setText(QStringLiteral("Info"));
    toolBar->setWindowTitle(pickText(QStringLiteral("Werkzeugleiste"), QStringLiteral("Tool bar")));
    // The buttons copy their captions before ApplyMnemonics runs, so the texts and tooltips carry
    // no "&". ApplyMnemonics only walks the menu bar, so it never reaches these buttons.
    for (QAction *tool : {toolNew, toolOpen, toolSave, toolSaveAs, toolShowDataLog}) {
        QAction *command = tool == toolNew      ? newFile
                           : tool == toolOpen   ? open
                           : tool == toolSave   ? save
                           : tool == toolSaveAs ? saveAs
                                                : showDataLog;
        tool->setText(command->text());
        tool->setToolTip(command->text());
    }
    // The buttons Qt adds when a narrow window hides tools or menus.
    const QString more = pickText(QStringLiteral("Weitere"), QStringLiteral("More"));
    // The tool bar's overflow button is its child. The menu bar's overflow button is searched for
    // from the tool bar's parent widget, and findChild searches recursively, so it can be found
    // there. When a button does not exist, findChild returns null and that button is skipped.
    for (QWidget *owner : {static_cast<QWidget *>(toolBar), toolBar->parentWidget()})
        for (const char *name : {"qt_toolbar_ext_button", "qt_menubar_ext_button"})
            if (auto *button = owner->findChild<QWidget *>(QString::fromLatin1(name)))
                button->setAccessibleName(more);
    // Last, so that the marks go onto the captions just written.
    ApplyMnemonics();
}

// Marks each menu on its own, so a letter only has to be unique among the entries of one menu, or
// among the titles of the bar. The lambda is held in a std::function so it can call itself for
// submenus.
void MainMenus::ApplyMnemonics()
{
    const std::function<void(const QList<QAction *> &)> mark = [&](const QList<QAction *> &all) {
        QList<QAction *> entries;
        QStringList captions;
        for (QAction *a : all) {
            // Nothing after this separator is marked. Only the file menu holds it, so other menus
            // are walked to their end.
            if (a == recentSeparator)
                break; // the recent files are numbered by their menu
            // Separators and empty captions are left out, so that entries[i] and captions[i]
            // always refer to the same action.
            if (a->isSeparator() || a->text().isEmpty())
                continue;
            entries.append(a);
            captions.append(a->text());
        }
        captions = WithMnemonics(captions);
        for (int i = 0; i < entries.size(); ++i) {
            entries[i]->setText(captions[i]);
            // A submenu's own entry is marked among its siblings first; its entries then get a
            // separate call. For example, the language menu is marked within the Extras menu, and
            // English and German within the language menu.
            if (QMenu *menu = entries[i]->menu())
                mark(menu->actions());
        }
    };
    mark(menuBar->actions());
}
