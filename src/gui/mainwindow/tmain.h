#pragma once

#include "commands/controllercommands.h"
#include "commands/currentsetup.h"
#include "commands/setupbackups.h"
#include "commands/setupfilecommands.h"
#include "gui/datalog/quorixlogview.h"
#include "gui/dialogs/qtfiledialogs.h"
#include "gui/dialogs/settingsdialog.h"
#include "link/tcommanager.h"

#include <QMainWindow>
#include <QMargins>
#include <QTimer>
#include <memory>
#include <optional>

class BarValueEditor;
class GlobalConfig;
class HelpRouter;
class QAbstractSlider;
class ParameterBinder;
class QLabel;
class QTabWidget;
class QToolButton;
class QtHistoryMenu;
class TDbConnection;
class TForm_Compare;
class TForm_LogInOut;
class TForm_MessageConnect;
class TForm_OptionBits;
class TForm_PortOverview;
class TForm_QuorixLog;
class TForm_DriveHistory;
class TForm_StartForm;
class THistory;
class TInterfaceGroup;
struct MainMenus;
struct ParameterPages;

// The main window: menus, tool bar, general data, parameter pages, interface group, banner
// and status bar. It wires the commands of the current setup to its controls and dialogs.
class TMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMain(GlobalConfig &config, QWidget *parent = nullptr);
    ~TMain() override;

    // The splash window that the first show releases.
    void setSplash(TForm_StartForm *splash);

    // Switches the whole program to "D" (German) or "E" (English).
    void switchLanguage(const QString &letter);

    // Sets every caption of the window in the current language.
    void ApplyTexts();
    // Brings every control in line with the current data object.
    void ShowAllData();

    ParameterPages &pages() { return *m_pages; }
    ParameterBinder &binder() { return *m_binder; }
    BarValueEditor &valueEditor() { return *m_valueEditor; }
    QTabWidget *pageControl() const { return m_tabs; }
    MainMenus &menus() { return *m_menus; }
    TInterfaceGroup &interfaceGroup() { return *m_interface; }
    CurrentSetup &setup() { return m_setup; }
    SetupFileCommands &fileCommands() { return m_files; }
    TForm_LogInOut &logWindow() { return *m_logWindow; }
    TForm_Compare &compareWindow() { return *m_compare; }
    TForm_DriveHistory &driveHistoryWindow() { return *m_driveHistory; }
    TCOMManager &portManager() { return m_manager; }

    // The view menu entries: at least one view stays shown.
    void setSimpleView(bool checked);
    void setAdvancedView(bool checked);
    // Sizes and places the window inside the work area of its screen, its frame included.
    void FitToWorkArea(int width, int height, const QRect &workArea, QMargins frame = {});
    // A first start on a work area this large maximises the window (a laptop's screen).
    static bool maximisedAtFirstStart(QSize workArea);
    // The least size, from the design size up, at which every shown page fits without a
    // scroll bar, within room; room itself when there is none.
    QSize roomySize(QSize room);
    // Raises and activates the window without changing its size or maximised state (a
    // minimised window comes back as it was).
    void bringToFront();
    // Whether the window takes the small layout when this much height is left for its inside.
    bool smallLayoutFor(int availableHeight) const;
    // Chosen at the first show by the screen's height.
    void setSmallLayout(bool small);
    // Shows or hides the banner; after the first show the window grows or shrinks with it.
    void ApplyBanner(bool atFirstShow);
    // Takes back the user's last edit, or makes it again, with what the rules moved along.
    void undoEdit();
    void redoEdit();
    // The caption's file name and edited mark and the undo and redo entries, after
    // anything that may have changed them.
    void refreshEditState();

    // The transfer panel of the status bar, emptied again after 3 s.
    void showStatus(const QString &html);
    QString statusText() const;
    bool smallLayout() const { return m_smallLayout; }
    // The topic of the help button that belongs to a control (F1 on it), or nothing.
    std::optional<QString> helpTopicOf(QWidget *widget) const;

    // Opens a settings or transmitter file handed to the program (named at start, by a second
    // start or dropped on the window) through the file commands, with their questions.
    void openGivenFile(const QString &fileName);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the commands and the data log window tell the window.
    class WindowView final : public ControllerCommandsView,
                             public SetupFileView,
                             public QuorixLogView,
                             public SettingsEffects
    {
    public:
        explicit WindowView(TMain &main) : m_main(main) {}
        void showAllData() override;
        void dataChanged() override { showAllData(); }
        void showStatus(const QString &html) override { m_main.showStatus(html); }
        void setFirmwareFileText(const QString &text) override;
        void setReadFirmwareText(const QString &text) override;
        void setFirmware(const QString &text) override;
        void logLine(const QString &line) override;
        void startLog() override;
        void setLogFirmware(const QString &text) override;
        void showLog() override;
        void setTemperatureExceeded(bool exceeded) override;
        void showConnectHint() override;
        void controllerAnswered() override;
        void dataLogChanged() override;
        void driveHistoryChanged() override;
        void setBannerVisible(bool visible) override;
        void applyBackgroundColour(quint32 colour) override;
        void refreshForFirmware() override;
        void modeDependentRefresh() override;
        void showHelpTopic(const QString &topic) override;

    private:
        TMain &m_main;
    };

    QWidget *buildBanner(QWidget *parent);
    void createStatusPanels();
    void buildGeneralFold();
    // The tool bar in the corner of the menu bar, or in a row of its own below it.
    void placeToolBar(bool besideMenus);
    void applyGeneralFold();
    void connectCommands();
    void firstShow();
    void openDataLog();
    void applyLanguageMenu();
    void colourGeneralPanel();
    void showHelpTopic(const QString &topic);
    // The bit dialog of an option byte; its OK stores the byte through the byte's bar.
    void editOptionBits(int dispatchId);
    void updateWindowTitle();
    // One edit of the user is done: its values become one undo step (a step of the same
    // mergeKey just before it grows instead).
    void recordUserEdit(const QString &mergeKey = QString());
    // Values the user took from elsewhere (the compare window) are shown, then kept as
    // one edit.
    void showAfterUserEdit();
    void connectEditHistory();
    // The kept size, place and maximised state, or the design size centred.
    void placeWindow(const QRect &workArea);
    // Brings the frame inside the work area once the window system has told its size.
    void fitFrameIntoWorkArea();
    void watchForTheFrame();
    void saveWindowPlacement();
    QMargins frameMargins() const;

    GlobalConfig &m_config;
    CurrentSetup m_setup;
    TCOMManager m_manager;
    WindowView m_view;
    QtFileDialogs m_dialogs;
    SetupFileCommands m_files;
    SetupBackups m_backups;
    std::unique_ptr<TDbConnection> m_log;
    std::unique_ptr<HelpRouter> m_help;
    std::unique_ptr<MainMenus> m_menus;
    std::unique_ptr<QtHistoryMenu> m_historyMenu;
    std::unique_ptr<THistory> m_history;
    TForm_StartForm *m_splash = nullptr;
    QTimer m_tabOrderPending; // the Tab order follows the groups' columns
    bool m_shown = false;
    bool m_smallLayout = false;
    // While a user's edit is still under way, a show is part of it: the edit is recorded
    // when it is done, not taken for data replaced as a whole.
    bool m_editRunning = false;
    // A bar held by the mouse: its moves are one edit, recorded when it is let go.
    bool m_barHeldByMouse = false;
    QMargins m_placedFrame; // the frame the window was last placed with
    QTabWidget *m_tabs = nullptr;
    std::unique_ptr<ParameterPages> m_pages;
    ParameterBinder *m_binder = nullptr;
    BarValueEditor *m_valueEditor = nullptr;
    QWidget *m_generalPanel = nullptr;
    QToolButton *m_generalToggle = nullptr;
    QMargins m_interfaceMargins; // of the interface line in the large layout
    QMargins m_toolBarMargins;   // of the tool bar in its own row
    TInterfaceGroup *m_interface = nullptr;
    QWidget *m_banner = nullptr;
    QLabel *m_compareLine = nullptr;
    QLabel *m_dataLine = nullptr;
    QLabel *m_transferLine = nullptr;
    QTimer m_statusClear;
    TForm_LogInOut *m_logWindow = nullptr;
    TForm_MessageConnect *m_connectHint = nullptr;
    TForm_OptionBits *m_optionBits = nullptr;
    TForm_QuorixLog *m_dataLogWindow = nullptr;
    TForm_DriveHistory *m_driveHistory = nullptr;
    TForm_Settings *m_settingsDialog = nullptr;
    TForm_PortOverview *m_portOverview = nullptr;
    TForm_Compare *m_compare = nullptr;
};
