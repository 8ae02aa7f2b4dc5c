#pragma once

#include "files/programsettings.h"

#include <QMainWindow>
#include <memory>

class GlobalConfig;
class ParameterBinder;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class TForm_StartForm;
struct ParameterPages;

// The main window: menus, general data, parameter pages and status bar.
class TMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMain(GlobalConfig &config, QWidget *parent = nullptr);
    ~TMain() override;

    // The splash window that the first show releases.
    void setSplash(TForm_StartForm *splash);

    // Switches the whole program to "D" (German) or "E" (English).
    void SwitchLanguage(const QString &letter);

    // Sets every caption of the window in the current language.
    void ApplyTexts();
    // Brings every control in line with the current data object.
    void ShowAllData();

    ParameterPages &pages() { return *m_pages; }
    ParameterBinder &binder() { return *m_binder; }
    QTabWidget *pageControl() const { return m_tabs; }

    // The view menu entries: at least one view stays shown.
    void SetSimpleView(bool checked);
    void SetAdvancedView(bool checked);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void createStatusPanels();
    void FirstShow();

    GlobalConfig &m_config;
    TForm_StartForm *m_splash = nullptr;
    bool m_shown = false;
    StoredProgramSettings m_settings; // read at the first show, written when the window closes
    QTabWidget *m_tabs = nullptr;
    std::unique_ptr<ParameterPages> m_pages;
    ParameterBinder *m_binder = nullptr;
    QLabel *m_compareLine = nullptr;
    QLabel *m_dataLine = nullptr;
    QMenu *m_extras = nullptr;
    QMenu *m_languageMenu = nullptr;
    QAction *m_english = nullptr;
    QAction *m_german = nullptr;
    QAction *m_simpleView = nullptr;
    QAction *m_advancedView = nullptr;
};
