#pragma once

#include "files/programsettings.h"

#include <QMainWindow>

class GlobalConfig;
class QAction;
class QMenu;
class TForm_StartForm;

// The main window: menus, tool bar, parameter pages and status bar.
class TMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMain(GlobalConfig &config, QWidget *parent = nullptr);

    // The splash window that the first show releases.
    void setSplash(TForm_StartForm *splash);

    // Switches the whole program to "D" (German) or "E" (English).
    void SwitchLanguage(const QString &letter);

    // Sets every caption of the window in the current language.
    void ApplyTexts();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createMenus();
    void FirstShow();

    GlobalConfig &m_config;
    TForm_StartForm *m_splash = nullptr;
    bool m_shown = false;
    StoredProgramSettings m_settings; // read at the first show, written when the window closes
    QMenu *m_extras = nullptr;
    QMenu *m_languageMenu = nullptr;
    QAction *m_english = nullptr;
    QAction *m_german = nullptr;
};
