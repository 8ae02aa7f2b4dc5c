/*
 * Builds the main window: the parameter pages, the general data panel, the interface line and the
 * banner. It also creates the tool windows and connects menu actions and controller command
 * signals to the file, view and binder objects. WindowView is the window's side of what the
 * commands report, turning each report into page texts, data refreshes or log window calls. An
 * undo history follows user edits: recordUserEdit stores a step, ShowAllData restarts the history
 * when the shown data did not come from a recorded edit, and m_editRunning marks the refreshes
 * that belong to an edit. The first show chooses the small or large layout from the screen, places
 * the window, loads the program settings and opens the data log.
 */
#include "gui/mainwindow/tmain.h"

#include "base/dialogtexts.h"
#include "base/language.h"
#include "base/prompt.h"
#include "commands/controllermodechange.h"
#include "commands/globalconfig.h"
#include "commands/programsettingsio.h"
#include "datalog/logrecords.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "editor/bindingtable.h"
#include "editor/windowtexts.h"
#include "files/filecommandtexts.h"
#include "files/history.h"
#include "files/windowplacement.h"
#include "gui/datalog/logwindowtopics.h"
#include "gui/datalog/tform_quorixlog.h"
#include "gui/dialogs/aboutbox.h"
#include "gui/dialogs/comparewindow.h"
#include "gui/dialogs/connecthint.h"
#include "gui/dialogs/loginoutwindow.h"
#include "gui/dialogs/optionbitsdialog.h"
#include "gui/dialogs/portoverview.h"
#include "gui/dialogs/qtdialoglanguage.h"
#include "gui/dialogs/splashwindow.h"
#include "gui/help/showhelp.h"
#include "gui/help/whatsnew.h"
#include "gui/history/tform_drivehistory.h"
#include "gui/mainwindow/barvalueeditor.h"
#include "gui/mainwindow/filedrop.h"
#include "gui/mainwindow/focusorder.h"
#include "gui/mainwindow/generaldatagroup.h"
#include "gui/mainwindow/groupcolumns.h"
#include "gui/mainwindow/historymenu.h"
#include "gui/mainwindow/interfacegroup.h"
#include "gui/mainwindow/mainmenus.h"
#include "gui/mainwindow/parameterbinder.h"
#include "gui/mainwindow/parameterpages.h"
#include "gui/mainwindow/setupsheetprint.h"
#include "gui/print/setupsheetexport.h"
#include "gui/widgets/focusring.h"
#include "gui/widgets/tadvtrackbar.h"
#include "gui/widgets/tnkr_combobox.h"
#include "gui/widgets/tquorixcheckbox.h"
#include "gui/widgets/windowfit.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The banner's height in pixels, and also the amount the window grows or shrinks when the banner
// is shown or hidden.
constexpr int BannerHeight = 22;
// A work area up to this many pixels high chooses the small layout.
constexpr int LargeLayoutAbove = 650;
// The transfer line clears this many milliseconds after the last message.
constexpr int StatusClearMs = 3000;
const QString kHistorySection = QStringLiteral("QuorixHistory");
const QString kPlacementSection = QStringLiteral("Form_Main");

// The packed value keeps red in the low byte, green in the next and blue in the third; the top
// byte is ignored. So 0x00FF0000 gives blue 255, and 0x000000FF gives red 255.
QColor colourOf(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace

TMain::TMain(GlobalConfig &config, QWidget *parent)
    : QMainWindow(parent), m_config(config), m_setup(config), m_manager(config.settingsPath()),
      m_view(*this), m_dialogs(this), m_files(m_setup, m_dialogs, m_view),
      m_backups(config.dataFolder()), m_log(std::make_unique<TDbConnection>()),
      m_help(std::make_unique<HelpRouter>(config.pathes().HelpFolder))
{
    // The help router is set for the whole program; the destructor takes it back only if it is
    // still this window's.
    setHelpRouter(m_help.get());
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(GlobalConfig::programTitle());
    setMinimumSize(800, 570);
    resize(936, 608);
    setAcceptDrops(true);
    m_menus = std::make_unique<MainMenus>(*this);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 2, 4, 0);
    layout->setSpacing(2);
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("AdvPageControl_Main"));
    // The pages are built before the general data group and the binder, which both work on them.
    m_pages = buildParameterPages(m_tabs);
    m_generalPanel = buildGeneralDataGroup(central, *m_pages, config.quorix());
    m_generalPanel->setAutoFillBackground(true);
    m_interface = new TInterfaceGroup(m_setup, m_manager, m_view, central);
    m_interface->commands().setFileCommands(&m_files);
    m_interface->commands().setBackups(&m_backups);
    layout->addWidget(m_generalPanel);
    layout->addWidget(m_interface);
    // The interface line's own margins are kept, so the large layout can put them back after the
    // small layout narrows them.
    m_interfaceMargins = m_interface->layout()->contentsMargins();
    // The fold button goes into the interface line, so the interface group must exist first.
    buildGeneralFold();
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buildBanner(central));
    setCentralWidget(central);
    // The binder must exist before createStatusPanels, which hands it the two status labels.
    m_binder = new ParameterBinder(*m_pages, config.quorix(), m_setup.Link, m_setup.Settings, this);
    m_valueEditor = new BarValueEditor(*m_pages, this);
    statusBar()->setObjectName(QStringLiteral("HTMLStatusBar1"));
    createStatusPanels();

    m_logWindow = new TForm_LogInOut(config.settingsPath(), this);
    m_connectHint = new TForm_MessageConnect(m_setup.Settings.Settings, this);
    m_optionBits = new TForm_OptionBits(this);
    m_dataLogWindow = new TForm_QuorixLog(m_setup, m_files, m_view, this);
    // The data log and the drive history become windows of their own while staying children of the
    // main window.
    m_dataLogWindow->setWindowFlag(Qt::Window);
    m_driveHistory = new TForm_DriveHistory(m_setup, m_dialogs, this);
    m_driveHistory->setWindowFlag(Qt::Window);
    m_settingsDialog =
        new TForm_Settings(m_setup.Settings.Settings, config.quorix(), m_setup.Link, m_view, this);
    m_portOverview = new TForm_PortOverview(m_manager, this);
    // The compare window takes a file chooser for its reference and a callback that shows the data
    // and records them as a user edit.
    m_compare = new TForm_Compare(
        config.quorix(),
        [this] {
            return m_dialogs.openFileName(FileCommands::OpenTitle(), FileCommands::SettingsFilter(),
                                          m_setup.lastFolder());
        },
        [this] { showAfterUserEdit(); }, this);
    m_manager.ScanPorts(20);
    connectCommands();
    // Tab in reading order: general data, interface group, then the pages.
    ChainTabOrder(TabStops(central));
    // Groups that move to other columns take their Tab stops with them.
    for (int i = 0; i < m_tabs->count(); ++i) {
        // Only pages whose scroll area holds a GroupColumns layout can rearrange; other pages are
        // skipped.
        const auto *scroll = qobject_cast<QScrollArea *>(m_tabs->widget(i));
        auto *columns = scroll && scroll->widget()
                            ? qobject_cast<GroupColumns *>(scroll->widget()->layout())
                            : nullptr;
        if (columns)
            connect(columns, &GroupColumns::arrangementChanged, this, [this] {
                // Several changes in one pass start the timer only once. With its zero interval,
                // the order is chained when control returns to the event loop, after all of the
                // changes.
                if (!m_tabOrderPending.isActive())
                    m_tabOrderPending.start();
            });
    }
    m_tabOrderPending.setSingleShot(true);
    m_tabOrderPending.setInterval(0);
    connect(&m_tabOrderPending, &QTimer::timeout, this,
            [this] { ChainTabOrder(TabStops(centralWidget())); });
    FocusRing::install(this);
    // F1 on a control opens its help topic; chosen from the menu, the help opens at its start.
    m_menus->contents->installEventFilter(this);
}

// The global help router is cleared only if no other window has replaced it.
TMain::~TMain()
{
    if (helpRouter() == m_help.get())
        setHelpRouter(nullptr);
}

void TMain::buildGeneralFold()
{
    // In the small layout the general data fold away behind a button at the start of the
    // interface line, so the pages keep the height; the button brings them back.
    m_generalToggle = new QToolButton(m_interface);
    m_generalToggle->setObjectName(QStringLiteral("ToolButton_GeneralData"));
    m_generalToggle->setCheckable(true);
    m_generalToggle->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Hidden until applyGeneralFold shows it for the small layout.
    m_generalToggle->hide();
    // The button is inserted at the front only if the interface layout is a box layout.
    if (auto *line = qobject_cast<QBoxLayout *>(m_interface->layout()))
        line->insertWidget(0, m_generalToggle);
    connect(m_generalToggle, &QToolButton::toggled, this, [this] { applyGeneralFold(); });
}

// Runs on every toggle, layout change and language change, so it sets both the visibility and the
// texts. In the large layout the panel always shows and the button is hidden; in the small layout
// the panel follows the button's checked state, and the arrow after the caption shows which state
// it is in.
void TMain::applyGeneralFold()
{
    const bool unfolded = m_generalToggle->isChecked();
    m_generalToggle->setVisible(m_smallLayout);
    m_generalPanel->setVisible(!m_smallLayout || unfolded);
    m_generalToggle->setText(pickText(QStringLiteral("Allgemein"), QStringLiteral("General")) +
                             (unfolded ? QStringLiteral(" \u25BE") : QStringLiteral(" \u25B8")));
    m_generalToggle->setAccessibleName(
        pickText(QStringLiteral("Allgemeine Daten"), QStringLiteral("General data")));
    m_generalToggle->setToolTip(pickText(QStringLiteral("Ort, Fahrzeug, Motor und Kommentar "
                                                        "zeigen oder verbergen"),
                                         QStringLiteral("Show or hide place, car, motor and "
                                                        "comment")));
    // The folded line is the interface line alone: its caption would take a line of its own.
    m_interface->setTitle(
        m_smallLayout ? QString()
                      : pickText(QStringLiteral("Schnittstelle"), QStringLiteral("Interface")));
}

// A rich text label of fixed height; m_banner keeps it for ApplyBanner and setSmallLayout.
QWidget *TMain::buildBanner(QWidget *parent)
{
    auto *banner = new QLabel(parent);
    banner->setObjectName(QStringLiteral("Image_Banner"));
    banner->setFixedHeight(BannerHeight);
    banner->setAlignment(Qt::AlignCenter);
    banner->setText(QStringLiteral("<b><span style=\"color:#ffffff\">ZQ Pyrant</span></b>"
                                   "<span style=\"color:#f0c42a\"> &nbsp;·&nbsp; "
                                   "competition speed controllers</span>"));
    banner->setStyleSheet(QStringLiteral(
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1d2b4f, stop:0.5 #2f4c8a, "
        "stop:1 #1d2b4f);"));
    m_banner = banner;
    return banner;
}

// Three labels fill the status bar: two of fixed width that the binder writes, and the transfer
// line, which takes the rest with stretch 1.
void TMain::createStatusPanels()
{
    m_compareLine = new QLabel(this);
    m_compareLine->setObjectName(QStringLiteral("HTMLStatusBar1_Panel0"));
    m_compareLine->setFixedWidth(390);
    m_dataLine = new QLabel(this);
    m_dataLine->setObjectName(QStringLiteral("HTMLStatusBar1_Panel1"));
    m_dataLine->setFixedWidth(384);
    m_transferLine = new QLabel(this);
    m_transferLine->setObjectName(QStringLiteral("HTMLStatusBar1_Panel2"));
    m_transferLine->setTextFormat(Qt::RichText);
    statusBar()->addWidget(m_compareLine);
    statusBar()->addWidget(m_dataLine);
    statusBar()->addWidget(m_transferLine, 1);
    statusBar()->setSizeGripEnabled(false);
    m_binder->setStatusPanels(m_compareLine, m_dataLine);
    // The transfer line clears StatusClearMs after showStatus last started the timer; a new
    // message starts the count again.
    m_statusClear.setSingleShot(true);
    m_statusClear.setInterval(StatusClearMs);
    connect(&m_statusClear, &QTimer::timeout, m_transferLine, &QLabel::clear);
}

void TMain::connectCommands()
{
    MainMenus &m = *m_menus;
    connect(m.newFile, &QAction::triggered, this, [this] { m_files.New(); });
    connect(m.open, &QAction::triggered, this, [this] { m_files.Open(); });
    connect(m.save, &QAction::triggered, this, [this] { m_files.Save(); });
    connect(m.saveAs, &QAction::triggered, this, [this] { m_files.SaveAs(); });
    // The comparison runs before the window is shown or raised.
    connect(m.compare, &QAction::triggered, this, [this] {
        m_compare->CompareWithReference();
        m_compare->show();
        m_compare->raise();
    });
    connect(m.printSheet, &QAction::triggered, this,
            [this] { PrintSetupSheet(this, m_setup, m_dialogs); });
    // Only a saved path is remembered as the last folder; an empty result leaves the folder as it
    // was.
    connect(m.sheetPdf, &QAction::triggered, this, [this] {
        const QString saved = SaveSetupSheetAsPdf(m_setup, m_dialogs);
        if (!saved.isEmpty())
            m_setup.rememberFolderOf(saved);
    });
    connect(m.loadTransmitter, &QAction::triggered, this, [this] { m_files.LoadTransmitter(); });
    connect(m.saveTransmitter, &QAction::triggered, this, [this] { m_files.SaveTransmitter(); });
    // The transmitter buttons of the pages run the same two commands.
    for (const char *name : {"HTMLButton_Senderdatenload", "HTMLButton_Senderdatenload_SM"})
        if (auto *button = findChild<QAbstractButton *>(QString::fromLatin1(name)))
            connect(button, &QAbstractButton::clicked, this, [this] { m_files.LoadTransmitter(); });
    for (const char *name : {"HTMLButton_Senderdatensave", "HTMLButton_Senderdatensave_SM"})
        if (auto *button = findChild<QAbstractButton *>(QString::fromLatin1(name)))
            connect(button, &QAbstractButton::clicked, this, [this] { m_files.SaveTransmitter(); });
    // Closing goes through closeEvent, which can refuse.
    connect(m.exit, &QAction::triggered, this, &QWidget::close);
    connect(m.version, &QAction::triggered, this, [this] { m_settingsDialog->Open(true); });
    connect(m.options, &QAction::triggered, this, [this] { m_settingsDialog->Open(false); });
    connect(m.readLastData, &QAction::triggered, this, [this] { m_view.showLog(); });
    // The action's checked state is written straight into the settings; the same goes for
    // recording runs below.
    connect(m.dataLog, &QAction::triggered, this,
            [this](bool on) { m_setup.Settings.LogData = on; });
    connect(m.recordRuns, &QAction::triggered, this,
            [this](bool on) { m_setup.Settings.RecordRuns = on; });
    connect(m.showDriveHistory, &QAction::triggered, this, [this] {
        m_driveHistory->show();
        m_driveHistory->raise();
        m_driveHistory->activateWindow();
    });
    connect(m.showDataLog, &QAction::triggered, this, [this] {
        m_dataLogWindow->show();
        m_dataLogWindow->raise();
        m_dataLogWindow->activateWindow();
    });
    connect(m.contents, &QAction::triggered, this, [] { ShowHelpContents(); });
    connect(m.whatsNew, &QAction::triggered, this,
            [this] { ShowWhatsNew(m_config.shareFolder()); });
    connect(m.info, &QAction::triggered, this, [this] {
        ShowAboutBox(this, GlobalConfig::programTitle(), m_config.versionText(),
                     m_config.buildText(), m_config.folders());
    });
    connect(m.restoreBackup, &QAction::triggered, this,
            [this] { m_files.OpenNewestBackup(m_backups); });
    connect(m.simpleView, &QAction::triggered, this, &TMain::setSimpleView);
    connect(m.advancedView, &QAction::triggered, this, &TMain::setAdvancedView);
    connect(m.english, &QAction::triggered, this, [this] { switchLanguage(QStringLiteral("E")); });
    connect(m.german, &QAction::triggered, this, [this] { switchLanguage(QStringLiteral("D")); });
    connect(m_interface, &TInterfaceGroup::deviceManagerRequested, this, [this] {
        m_portOverview->show();
        m_portOverview->raise();
    });
    connect(m_portOverview, &TForm_PortOverview::portsAssigned, this,
            [this] { m_interface->RefreshPortList(false); });
    connect(m_interface, &TInterfaceGroup::helpRequested, this, &TMain::showHelpTopic);
    connect(m_binder, &ParameterBinder::helpRequested, this, &TMain::showHelpTopic);
    connect(m_binder, &ParameterBinder::optionBitsRequested, this, &TMain::editOptionBits);
    connect(m_valueEditor, &BarValueEditor::valueTyped, m_binder,
            &ParameterBinder::applyTypedPosition);
    m_binder->setModeChangeQuestions([this](const QString &modeText) {
        // Standard values loaded here belong to the mode change, one edit with it.
        const QScopedValueRollback running(m_editRunning, true);
        return ConfirmControllerModeChange(m_files, modeText);
    });
    connect(m_dataLogWindow, &TForm_QuorixLog::helpRequested, this, &TMain::showHelpTopic);
    // The record is loaded by id into a fresh object. Without an open database, or when the load
    // fails, nothing is compared.
    connect(m_dataLogWindow, &TForm_QuorixLog::compareRequested, this, [this](qint64 id) {
        TObject_Quorix record;
        if (!m_setup.Log || !LoadLogRecord(record, id, *m_setup.Log))
            return;
        m_compare->CompareWith(
            record,
            pickText(QStringLiteral("Datenlog Nr. %1"), QStringLiteral("Data log no. %1")).arg(id));
        m_compare->show();
        m_compare->raise();
    });
    connect(&m_interface->commands(), &ControllerCommands::StateChanged, this,
            [this](LinkState state) {
                // Nothing that would touch the port or the data runs while a frame goes out.
                const bool idle = state != LinkState::Writing;
                // These actions, the pages, the panel, the history menu and the tool windows are
                // disabled for the whole write, and any other state enables them again.
                for (QAction *a : {m_menus->newFile, m_menus->open, m_menus->save, m_menus->saveAs,
                                   m_menus->loadTransmitter, m_menus->restoreBackup,
                                   m_menus->version, m_menus->options})
                    a->setEnabled(idle);
                m_tabs->setEnabled(idle);
                m_generalPanel->setEnabled(idle);
                // The history menu exists only after the first show.
                if (m_historyMenu)
                    m_historyMenu->setEnabled(idle);
                m_dataLogWindow->setEnabled(idle);
                m_compare->setEnabled(idle);
                refreshEditState();
            });
    connectEditHistory();
}

// Undo and redo, the binder's edits, bar drags and the text fields all feed the edit history;
// reads and writes refresh the title and the undo state.
void TMain::connectEditHistory()
{
    connect(m_menus->undo, &QAction::triggered, this, &TMain::undoEdit);
    connect(m_menus->redo, &QAction::triggered, this, &TMain::redoEdit);
    connect(m_binder, &ParameterBinder::dataEdited, this, [this] { recordUserEdit(); });
    for (const BoundControl &c : std::as_const(m_pages->controls)) {
        if (!c.bar)
            continue;
        // While a bar is held by the mouse, recordUserEdit does nothing; the release records one
        // step for the whole drag.
        connect(c.bar, &TAdvTrackBar::mousePressed, this, [this] { m_barHeldByMouse = true; });
        // Connected after the binder's own release handling, so what that asks and moves
        // along (Autogas sets AutoBrake to 0) is part of the same edit.
        connect(c.bar, &TAdvTrackBar::mouseReleased, this, [this] {
            m_barHeldByMouse = false;
            recordUserEdit();
        });
    }
    // Each general data field records with its own name as merge key.
    for (const char *name : {"Edit_Ort", "Edit_Fahrzeug", "Edit_Comment", "Edit_Motor"}) {
        const QString key = QString::fromLatin1(name);
        if (auto *edit = qobject_cast<QLineEdit *>(m_pages->widget(key)))
            connect(edit, &QLineEdit::textChanged, this, [this, key] { recordUserEdit(key); });
    }
    ControllerCommands &commands = m_interface->commands();
    // A finished read, an aborted read or a finished write refreshes the title and the undo and
    // redo actions.
    for (auto signal : {&ControllerCommands::ReadFinished, &ControllerCommands::ReadAborted})
        connect(&commands, signal, this, &TMain::refreshEditState);
    connect(&commands, &ControllerCommands::WriteFinished, this, &TMain::refreshEditState);
}

// Stores the current data as one step with the given merge key, then updates the title and the
// actions. Nothing is stored during a mouse drag.
void TMain::recordUserEdit(const QString &mergeKey)
{
    if (m_barHeldByMouse)
        return;
    m_setup.Edits.record(m_setup.data(), mergeKey);
    refreshEditState();
}

// The refresh runs with m_editRunning set, so ShowAllData does not restart the history; the data
// are then recorded as a step.
void TMain::showAfterUserEdit()
{
    {
        const QScopedValueRollback running(m_editRunning, true);
        ShowAllData();
    }
    recordUserEdit();
}

// Refused during a write; the data are shown again only when a step was taken back.
void TMain::undoEdit()
{
    if (m_interface->commands().State() != LinkState::Writing && m_setup.Edits.undo(m_setup.data()))
        ShowAllData();
}

void TMain::redoEdit()
{
    if (m_interface->commands().State() != LinkState::Writing && m_setup.Edits.redo(m_setup.data()))
        ShowAllData();
}

// Undo and redo are enabled only when no write is running and the history has a step in that
// direction.
void TMain::refreshEditState()
{
    updateWindowTitle();
    setWindowModified(m_setup.hasUnsavedChanges());
    const bool idle = m_interface->commands().State() != LinkState::Writing;
    m_menus->undo->setEnabled(idle && m_setup.Edits.canUndo());
    m_menus->redo->setEnabled(idle && m_setup.Edits.canRedo());
}

// Shows or hides the simple view pages. Turning this view off while the advanced view is also off
// turns the advanced view on, so some pages stay visible. That call gets true, so it does not call
// back.
void TMain::setSimpleView(bool checked)
{
    m_menus->simpleView->setChecked(checked);
    m_setup.Settings.Settings.SimpleView = checked;
    for (const PageBinding &page : BindingTable::instance().pages())
        if (page.simpleView)
            m_tabs->setTabVisible(m_tabs->indexOf(m_pages->pages.value(page.name)), checked);
    if (!checked && !m_menus->advancedView->isChecked())
        setAdvancedView(true);
}

void TMain::setAdvancedView(bool checked)
{
    m_menus->advancedView->setChecked(checked);
    m_setup.Settings.Settings.AdvancedView = checked;
    for (const PageBinding &page : BindingTable::instance().pages())
        if (!page.simpleView)
            m_tabs->setTabVisible(m_tabs->indexOf(m_pages->pages.value(page.name)), checked);
    if (!checked && !m_menus->simpleView->isChecked())
        setSimpleView(true);
}

void TMain::setSplash(TForm_StartForm *splash)
{
    m_splash = splash;
}

// A build text of "0" is left out; any other build text follows the version after a dot.
void TMain::updateWindowTitle()
{
    QString title = GlobalConfig::programTitle() + QStringLiteral(" V. ") + m_config.versionText();
    if (m_config.buildText() != QLatin1String("0"))
        title += QLatin1Char('.') + m_config.buildText();
    // The file name first and the edited mark beside it, as desktops show a document.
    const QString file = m_setup.CurrentFileName;
    // With a file the title reads like "race.qsf[*] - " followed by the program title; [*] is
    // where Qt shows the mark set by setWindowModified.
    setWindowFilePath(file);
    setWindowTitle(file.isEmpty()
                       ? QString(title + QStringLiteral("[*]"))
                       : QString(QFileInfo(file).fileName() + QStringLiteral("[*] - ") + title));
}

// Qt dialogs, the title, the menus and the page texts come first, then the general data names,
// then each tool window. applyGeneralFold comes after the interface group's texts, so the title it
// sets is the last one set in this pass.
void TMain::ApplyTexts()
{
    FollowLanguageInQtDialogs(Language::letter());
    updateWindowTitle();
    m_menus->ApplyTexts();
    applyLanguageMenu();
    m_binder->applyPageTexts();
    // Labels take the text and group boxes take it as their title; other widgets are skipped.
    for (const NamedText &text : generalDataTexts()) {
        QWidget *widget = m_pages->widget(text.name);
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(text.text.picked());
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            group->setTitle(text.text.picked());
    }
    m_interface->ApplyTexts();
    applyGeneralFold();
    m_logWindow->ApplyTexts();
    m_connectHint->ApplyTexts();
    m_settingsDialog->ApplyTexts();
    m_portOverview->ApplyTexts();
    m_compare->ApplyTexts();
    m_driveHistory->ApplyTexts();
}

void TMain::applyLanguageMenu()
{
    // "I" and "F" check neither entry: their texts are English.
    const QString letter = Language::letter();
    const bool german = letter.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    const bool other = letter.compare(QLatin1String("I"), Qt::CaseInsensitive) == 0 ||
                       letter.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0;
    m_menus->german->setChecked(german);
    m_menus->english->setChecked(!german && !other);
}

void TMain::ShowAllData()
{
    // The binder gets the file name before it shows the data.
    m_binder->setFileName(m_setup.CurrentFileName);
    m_binder->ShowAllData();
    // Data changed by anything but a recorded edit start a new history, so that an undo
    // never takes back what it did not record.
    TObject_Quorix &data = m_setup.data();
    if (!m_editRunning && !m_setup.Edits.follows(data))
        m_setup.Edits.restart(data, false);
    refreshEditState();
}

void TMain::switchLanguage(const QString &letter)
{
    // Any letter but D becomes E.
    Language::setLetter(letter == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("E"));
    ApplyTexts();
    m_binder->ShowDataSources();
    SetDialogLanguage(Language::letter());
}

// Shows a message on the transfer line and starts the timer that clears it.
void TMain::showStatus(const QString &html)
{
    m_transferLine->setText(html);
    m_statusClear.start();
}

QString TMain::statusText() const
{
    return m_transferLine->text();
}

// Centres the window in the area. When the requested width plus the frame reaches the area's
// width, the placed width becomes the least width; the least height is only ever lowered to the
// placed height.
void TMain::FitToWorkArea(int width, int height, const QRect &area, QMargins frame)
{
    const QRect placed = CentredInWorkArea({width, height}, frame, area);
    // A window that fills the area in a direction keeps that size as its least.
    if (width + frame.left() + frame.right() >= area.width())
        setMinimumWidth(placed.width());
    if (height + frame.top() + frame.bottom() >= area.height())
        setMinimumHeight(qMin(minimumHeight(), placed.height()));
    setGeometry(placed);
}

QMargins TMain::frameMargins() const
{
    // Without a native window the frame counts as empty.
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

void TMain::placeWindow(const QRect &area)
{
    // A saved place wins. Otherwise the window is fitted at its present size, then either
    // maximised on a small work area or, after the first layout pass, resized to roomySize.
    if (RestoreWindowPlace(*this, m_config.settingsPath(), kPlacementSection, frameMargins(), area))
        return;
    // A first start uses the screen: a laptop's whole, a large screen's middle at a size that
    // shows the pages without scroll bars.
    const QMargins frame = frameMargins();
    FitToWorkArea(width(), height(), area, frame);
    if (maximisedAtFirstStart(area.size())) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // Measured once the first show has laid the pages out with their views.
    QTimer::singleShot(0, this, [this, area] {
        const QMargins laid = frameMargins();
        const QSize roomy = roomySize(area.size().shrunkBy(laid));
        FitToWorkArea(roomy.width(), roomy.height(), area, laid);
    });
}

bool TMain::maximisedAtFirstStart(QSize workArea)
{
    // Maximised only when the work area is at most 1366 wide and 768 high: 1366 by 768 is, 1440 by
    // 768 is not.
    return workArea.width() <= 1366 && workArea.height() <= 768;
}

// Tries widths from the present size (at least 936 by 608) upward in steps of 16 pixels. It stops
// at the first width where the space around the pages plus the tallest visible page fits the
// room's height, and returns that width and height, the height at least the least height, clipped
// to the room. If no width fits, the whole room is returned.
QSize TMain::roomySize(QSize room)
{
    // The layout is activated so the sizes read below are up to date.
    if (QLayout *frameLayout = layout())
        frameLayout->activate();
    // What the window needs around the pages, and the page control's tabs and frame.
    const int paneFrame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_tabs);
    // What the window spends outside the tab pane, plus the tab bar and the pane's frame.
    const int aroundWidth = width() - m_tabs->width() + paneFrame;
    const int aroundHeight =
        height() - m_tabs->height() + m_tabs->tabBar()->sizeHint().height() + paneFrame;
    // Gives the height the tallest visible page needs at a page width; hidden tabs and pages
    // without a scroll area or layout count as 0.
    const auto pagesHeight = [this](int pageWidth) {
        int tallest = 0;
        for (int i = 0; i < m_tabs->count(); ++i) {
            const auto *scroll = qobject_cast<QScrollArea *>(m_tabs->widget(i));
            if (!m_tabs->isTabVisible(i) || !scroll || !scroll->widget() ||
                !scroll->widget()->layout())
                continue;
            tallest = qMax(tallest, scroll->widget()->layout()->totalHeightForWidth(pageWidth));
        }
        return tallest;
    };
    const QSize least = size().expandedTo(QSize(936, 608));
    // The narrowest width at which every page fits the height the screen has.
    for (int w = least.width(); w <= room.width(); w += 16) {
        // With 120 pixels around the pages and a room 700 high, a width fits once its tallest page
        // needs at most 580.
        const int h = aroundHeight + pagesHeight(w - aroundWidth);
        if (h <= room.height())
            return QSize(w, qMax(h, least.height())).boundedTo(room);
    }
    return room;
}

void TMain::bringToFront()
{
    // Maximised or not, the window keeps its size: only a minimised one comes back.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    if (!isVisible())
        show();
    raise();
    activateWindow();
}

void TMain::saveWindowPlacement()
{
    SaveWindowPlace(*this, m_config.settingsPath(), kPlacementSection);
}

void TMain::moveEvent(QMoveEvent *event)
{
    // Every move checks whether the frame has become known.
    QMainWindow::moveEvent(event);
    fitFrameIntoWorkArea();
}

void TMain::watchForTheFrame()
{
    // A window manager that decorates the window after it is mapped may tell the frame without
    // moving the window: look a few times until it is known.
    auto *watch = new QTimer(this);
    // Looks every 50 ms and stops at the first frame that is not empty or after 40 looks, about
    // two seconds. The timer is the window's child and deletes itself.
    watch->setInterval(50);
    connect(watch, &QTimer::timeout, this, [this, watch, looks = 0]() mutable {
        fitFrameIntoWorkArea();
        if (!frameMargins().isNull() || ++looks == 40)
            watch->deleteLater();
    });
    watch->start();
}

void TMain::fitFrameIntoWorkArea()
{
    // The window system tells the size of the frame only once the window is mapped: the
    // first time it is known, the title bar is brought inside the work area too.
    if (!m_shown || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QMargins frame = frameMargins();
    // Only a frame that differs from the one last placed leads to a fit, so a later move with the
    // same frame does nothing more.
    if (frame == m_placedFrame || !screen())
        return;
    m_placedFrame = frame;
    const QRect inside = KeptInWorkArea(geometry(), frame, screen()->availableGeometry());
    if (inside != geometry()) {
        // The least size is lowered to the kept rectangle first, so setGeometry can shrink the
        // window to fit.
        setMinimumSize(minimumSize().boundedTo(inside.size()));
        setGeometry(inside);
    }
}

bool TMain::smallLayoutFor(int availableHeight) const
{
    // What the screen offers, frame included, decides; not the window's design height, which
    // would choose the small layout on every screen.
    return availableHeight <= LargeLayoutAbove;
}

void TMain::setSmallLayout(bool small)
{
    // The small window is the whole window at 85 %: fonts and the fixed sizes that follow.
    m_smallLayout = small;
    QFont font = QApplication::font(this);
    // The scale is taken from the application font each time, so switching back gives the full
    // size and never scales an already scaled font.
    if (small)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    setFont(font);
    // Status panel widths and the banner's height follow the smaller font.
    m_compareLine->setFixedWidth(small ? 340 : 390);
    m_dataLine->setFixedWidth(small ? 330 : 384);
    m_banner->setFixedHeight(small ? 18 : BannerHeight);
    // Rows closer together, so the tallest group (Timing) fits a netbook's page.
    for (const BoundControl &c : std::as_const(m_pages->controls))
        if (c.bar)
            c.bar->setCompact(small);
    // Only groups with a grid layout get the tighter spacing and margins.
    for (QGroupBox *group : std::as_const(m_pages->groups)) {
        if (auto *grid = qobject_cast<QGridLayout *>(group->layout())) {
            grid->setVerticalSpacing(small ? 0 : 2);
            grid->setContentsMargins(small ? QMargins(4, 2, 4, 2) : QMargins(6, 4, 6, 4));
        }
    }
    for (int i = 0; i < m_tabs->count(); ++i) {
        const auto *scroll = qobject_cast<QScrollArea *>(m_tabs->widget(i));
        auto *columns = scroll && scroll->widget()
                            ? qobject_cast<GroupColumns *>(scroll->widget()->layout())
                            : nullptr;
        if (columns) {
            columns->setContentsMargins(small ? QMargins(3, 3, 3, 3) : QMargins(6, 6, 6, 6));
            columns->setSpacing(small ? 4 : 6);
            columns->setColumnSpacing(small ? 4 : 8);
        }
    }
    // The Basic Settings groups switch to their small arrangement, or back.
    m_pages->setSmallLayout(small);
    m_interface->layout()->setContentsMargins(small ? QMargins(4, 1, 4, 1) : m_interfaceMargins);
    placeToolBar(small);
    // The fold runs last, so the panel's visibility follows the new layout.
    applyGeneralFold();
}

void TMain::placeToolBar(bool besideMenus)
{
    // The small window has width to spare beside the menus, not height for a row of tools.
    QToolBar *tools = m_menus->toolBar;
    // Nothing changes when the tool bar already sits where it is asked to be.
    const bool there = menuBar()->cornerWidget(Qt::TopRightCorner) == tools;
    if (besideMenus == there)
        return;
    // Beside the menus the tools go without the margins of a row of their own, so the menu
    // bar grows the least.
    if (besideMenus) {
        // The row margins are saved before they are zeroed, so they can be restored when the bar
        // goes back to a row of its own.
        m_toolBarMargins = tools->layout()->contentsMargins();
        removeToolBar(tools);
        tools->setIconSize(QSize(16, 16));
        tools->layout()->setContentsMargins(QMargins());
        menuBar()->setCornerWidget(tools, Qt::TopRightCorner);
    } else {
        menuBar()->setCornerWidget(nullptr, Qt::TopRightCorner);
        tools->setIconSize(QSize(20, 20));
        tools->layout()->setContentsMargins(m_toolBarMargins);
        addToolBar(Qt::TopToolBarArea, tools);
    }
    // Shown again after the move, since removeToolBar hides the bar.
    tools->show();
}

void TMain::ApplyBanner(bool atFirstShow)
{
    const bool show = m_setup.Settings.Settings.ShowBanner;
    // At the first show the banner is not yet visible but counts as shown, since the window's size
    // was chosen with it.
    const bool wasShown = m_banner->isVisible() || atFirstShow;
    m_banner->setVisible(show);
    if (!show && wasShown) {
        // Hiding shrinks the window by the banner's height, and the least height is lowered so the
        // shrink can happen: 608 becomes 586. Showing it later grows the window by the same
        // amount; showing it at the first show adds nothing.
        setMinimumHeight(qMin(minimumHeight(), height() - BannerHeight));
        resize(width(), height() - BannerHeight);
    } else if (show && !atFirstShow) {
        resize(width(), height() + BannerHeight);
    }
}

void TMain::colourGeneralPanel()
{
    QPalette palette = m_generalPanel->palette();
    // The general panel's background takes the colour from the settings through colourOf.
    palette.setColor(QPalette::Window, colourOf(m_setup.Settings.Settings.BackgroundColour));
    m_generalPanel->setPalette(palette);
}

void TMain::openDataLog()
{
    const QString path = m_config.pathes().DatabaseFolder + m_config.files().DatabaseFile;
    // When the database file is listed as missing, every data log entry is hidden and nothing is
    // opened.
    if (m_config.missingFiles().contains(path)) {
        m_menus->showDataLog->setVisible(false);
        m_menus->toolShowDataLog->setVisible(false);
        m_menus->showDriveHistory->setVisible(false);
        m_menus->recordRuns->setVisible(false);
        return;
    }
    // A database that fails to open leaves the menu entries as they are, and no log is handed to
    // the setup.
    if (!OpenDatabase(*m_log, path))
        return;
    // It still reads; said now rather than when the first write fails at its record.
    if (const TextPair protection = DatabaseWriteProtection(path); !protection.english.isEmpty())
        prompt().warn(protection.picked());
    // Only an opened database is handed to the setup; its entries are enabled and checked from the
    // settings.
    m_setup.Log = m_log.get();
    m_menus->dataLog->setEnabled(true);
    m_menus->dataLog->setChecked(m_setup.Settings.LogData);
    m_menus->showDataLog->setEnabled(true);
    m_menus->toolShowDataLog->setEnabled(true);
    m_menus->recordRuns->setEnabled(true);
    m_menus->recordRuns->setChecked(m_setup.Settings.RecordRuns);
    m_menus->showDriveHistory->setEnabled(true);
}

void TMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // firstShow runs once, at the first show only.
    if (!m_shown) {
        m_shown = true;
        firstShow();
    }
}

void TMain::closeEvent(QCloseEvent *event)
{
    // When the commands refuse, the close is ignored and the window stays open. Before the first
    // show the window closes without asking.
    if (m_shown && !m_interface->commands().CloseRequested()) {
        event->ignore();
        return;
    }
    // The recent files are written as their list goes; nothing may use the list after it.
    m_files.setHistory(nullptr);
    if (m_shown)
        saveWindowPlacement();
    // The history is released only after the file commands have let go of it.
    m_history.reset();
    // The program ends with its main window: a window without a parent (the help) would
    // keep it running, and a second start would find this closed window again.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    QMainWindow::closeEvent(event);
}

void TMain::firstShow()
{
    TObject_Quorix &quorix = m_config.quorix();
    // Falls back to the primary screen, and to the window's own geometry when there is no screen
    // at all.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : geometry();
    // The layout first: the size a first start takes depends on it.
    if (smallLayoutFor(area.height()))
        setSmallLayout(true);
    placeWindow(area);
    // The frame known now counts as placed, so fitFrameIntoWorkArea acts only when it changes.
    m_placedFrame = frameMargins();
    watchForTheFrame();
    m_tabs->setCurrentIndex(0);

    m_menus->contents->setEnabled(CheckHelpAvailability(
        m_config.pathes().HelpFolder, Language::letter(), m_config.missingFiles()));
    // The settings are loaded before the views, texts and ranges that read them.
    LoadProgramSettings(m_config, quorix, m_setup.Link, m_setup.Settings);
    openDataLog();
    colourGeneralPanel();
    const bool simple = m_setup.Settings.Settings.SimpleView;
    const bool advanced = m_setup.Settings.Settings.AdvancedView;
    // The advanced check is set before setSimpleView, which turns it on when both views are off;
    // setAdvancedView then reads it back. With both settings false the advanced view ends up on.
    m_menus->advancedView->setChecked(advanced);
    setSimpleView(simple);
    setAdvancedView(m_menus->advancedView->isChecked());
    SetDialogLanguage(Language::letter());
    ApplyTexts();
    m_binder->applyRanges();
    m_binder->ApplyFirmwareAvailability();
    if (m_splash)
        m_splash->setAction(TForm_StartForm::Action::StartingProgram);

    const QString letter = Language::letter();
    // The recent files list holds ten entries and uses E when no language letter is set.
    m_historyMenu = std::make_unique<QtHistoryMenu>(m_menus->file, m_menus->recentSeparator,
                                                    [this](int tag) { m_files.OpenRecent(tag); });
    m_history = std::make_unique<THistory>(10, kHistorySection, m_config.settingsPath(),
                                           m_historyMenu.get(),
                                           letter.isEmpty() ? QStringLiteral("E") : letter);
    m_files.setHistory(m_history.get());

    m_interface->ResetFixPort();
    // A new, empty setup is shown before the port list is filled.
    m_files.New(false);
    m_interface->RefreshPortList(true);
    if (m_splash) {
        // Released at once: a splash that stays mapped would sit on top of every window,
        // and a deferred delete posted before the event loop runs may never come.
        delete m_splash;
        m_splash = nullptr;
    }
    ApplyBanner(true);
    m_view.setReadFirmwareText(QStringLiteral("---"));
    m_view.setFirmwareFileText(QStringLiteral("---"));
    // Asked once the window is up, not over an empty screen.
    QTimer::singleShot(0, this, [this] { m_interface->OfferSingleAdapter(); });
}

void TMain::editOptionBits(int dispatchId)
{
    // The dialog edits the option byte for the firmware; a cancelled dialog gives no value and
    // changes nothing.
    const std::optional<int> value = m_optionBits->Execute(
        dispatchId, m_config.quorix().FirmwareX10, m_binder->optionByte(dispatchId));
    if (!value)
        return;
    m_binder->setOptionByte(dispatchId, *value);
    ShowAllData();
}

bool TMain::eventFilter(QObject *watched, QEvent *event)
{
    // The contents shortcut opens the focused control's topic, or triggers the action when there
    // is no topic. The event is consumed either way.
    if (watched == m_menus->contents && event->type() == QEvent::Shortcut) {
        if (const std::optional<QString> topic = helpTopicOf(QApplication::focusWidget()))
            showHelpTopic(*topic);
        else
            m_menus->contents->trigger();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

std::optional<QString> TMain::helpTopicOf(QWidget *widget) const
{
    // Walks from the widget up through its parents to the window. At each level the interface
    // group is asked first, then the bound controls whose parts include that widget.
    for (; widget && widget != this; widget = widget->parentWidget()) {
        if (const std::optional<QString> topic = m_interface->helpTopicOf(widget))
            return topic;
        for (const BoundControl &c : std::as_const(m_pages->controls)) {
            // Parts a control lacks are null; the widget here is never null, so they never match.
            const QList<const QWidget *> parts = {c.bar, c.list, c.bitBox, c.check, c.help};
            if (!parts.contains(widget))
                continue;
            // A Basic Settings control without a help button of its own has its full view's.
            const BoundControl *owner =
                c.help || !c.binding->isTwin() ? &c : m_pages->control(c.binding->twinOf);
            if (owner && owner->help)
                return owner->binding->helpTopic;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void TMain::showHelpTopic(const QString &topic)
{
    m_view.showHelpTopic(topic);
}

// --- What the commands tell the window

void TMain::WindowView::showAllData()
{
    // Forwards to the window, which also restarts the edit history when needed.
    m_main.ShowAllData();
}

void TMain::WindowView::setFirmwareFileText(const QString &text)
{
    if (QLabel *label = m_main.m_pages->label(QStringLiteral("L_FirmwareFile")))
        label->setText(text);
}

void TMain::WindowView::setFirmware(const QString &text)
{
    // A read brings the controller's firmware: texts, lists and availability follow it.
    setReadFirmwareText(text);
    m_main.ApplyTexts();
    m_main.m_binder->ApplyFirmwareAvailability();
    m_main.ShowAllData();
}

void TMain::WindowView::setReadFirmwareText(const QString &text)
{
    if (QLabel *label = m_main.m_pages->label(QStringLiteral("L_Firmware")))
        label->setText(text);
}

void TMain::WindowView::logLine(const QString &line)
{
    m_main.m_logWindow->appendLine(line);
}

void TMain::WindowView::startLog()
{
    m_main.m_logWindow->clear();
}

void TMain::WindowView::setLogFirmware(const QString &text)
{
    m_main.m_logWindow->setFirmware(text);
}

void TMain::WindowView::showLog()
{
    m_main.m_logWindow->show();
    m_main.m_logWindow->raise();
}

void TMain::WindowView::setTemperatureExceeded(bool exceeded)
{
    QLabel *label = m_main.m_pages->label(QStringLiteral("L_Tempwarning"));
    if (!label)
        return;
    label->setText(
        exceeded ? pickText(QStringLiteral("Max. Temperatur überschritten"),
                            QStringLiteral("Temperature Warning"))
                 : pickText(QStringLiteral("Temperatur OK"), QStringLiteral("Temperature OK")));
    const QString sheet =
        exceeded ? QStringLiteral("color: #ff0000;") : QStringLiteral("color: #008000;");
    // Setting a style sheet polishes the label anew even when it is the same.
    if (label->styleSheet() != sheet)
        label->setStyleSheet(sheet);
}

void TMain::WindowView::showConnectHint()
{
    // Modal, as the receive button shows it; a block that arrives meanwhile closes it.
    m_main.m_connectHint->exec();
}

// Closes the hint only when it is open, which ends the exec in showConnectHint.
void TMain::WindowView::controllerAnswered()
{
    if (m_main.m_connectHint->isVisible())
        m_main.m_connectHint->accept();
}

void TMain::WindowView::dataLogChanged()
{
    // A hidden window is not refilled.
    if (m_main.m_dataLogWindow->isVisible())
        m_main.m_dataLogWindow->FillLogGrid();
}

void TMain::WindowView::driveHistoryChanged()
{
    // Refilled only when it is visible.
    if (m_main.m_driveHistory->isVisible())
        m_main.m_driveHistory->Refill();
}

void TMain::WindowView::setBannerVisible(bool)
{
    // The argument is ignored; ApplyBanner reads the setting itself.
    m_main.ApplyBanner(false);
}

void TMain::WindowView::applyBackgroundColour(quint32)
{
    // The argument is ignored; the colour is read from the settings.
    m_main.colourGeneralPanel();
}

// Like setFirmware, but it applies the ranges again and leaves the firmware label unchanged.
void TMain::WindowView::refreshForFirmware()
{
    m_main.ApplyTexts();
    m_main.m_binder->applyRanges();
    m_main.m_binder->ApplyFirmwareAvailability();
    m_main.ShowAllData();
}

void TMain::WindowView::modeDependentRefresh()
{
    m_main.ShowAllData();
}

void TMain::WindowView::showHelpTopic(const QString &topic)
{
    // The help of the settings dialog and of the data log stays silent when the help file is
    // missing.
    const bool silentTopic = topic == QLatin1String("Optionen") ||
                             topic == QLatin1String("Version") || topic == kLogDataHelpTopic;
    ::ShowHelpTopic(topic, silentTopic ? MissingHelpFile::Ignore : MissingHelpFile::Report);
}

void TMain::openGivenFile(const QString &fileName)
{
    // Brought forward first, so the message or the opened file shows on top.
    bringToFront();
    // A drop or a second start can hand a file over while a frame goes out; the data stay
    // as they are sent, and the user learns why the file did not open.
    if (m_interface->commands().Writing()) {
        prompt().inform(pickText(QStringLiteral("Schreibvorgang nicht fertig!\nDie Datei \"") +
                                     fileName + QStringLiteral("\" wurde nicht geöffnet."),
                                 QStringLiteral("Write to controller not ready!\nThe file \"") +
                                     fileName + QStringLiteral("\" was not opened.")));
        return;
    }
    m_files.OpenGiven(fileName);
}

void TMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Only a drag that carries a setup file is accepted.
    if (!DroppedSetupFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMain::dropEvent(QDropEvent *event)
{
    const QString fileName = DroppedSetupFile(event->mimeData());
    if (fileName.isEmpty())
        return;
    // Refused during a write, so that a source that proposed a move keeps its file.
    if (!m_interface->commands().Writing())
        event->acceptProposedAction();
    // The drag source waits until the drop returns; the questions come once it has.
    QTimer::singleShot(0, this, [this, fileName] { openGivenFile(fileName); });
}
