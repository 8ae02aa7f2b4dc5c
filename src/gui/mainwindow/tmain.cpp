#include "gui/mainwindow/tmain.h"

#include "base/dialogtexts.h"
#include "base/language.h"
#include "commands/globalconfig.h"
#include "commands/programsettingsio.h"
#include "gui/dialogs/splashwindow.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

TMain::TMain(GlobalConfig &config, QWidget *parent) : QMainWindow(parent), m_config(config)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(GlobalConfig::programTitle());
    setMinimumSize(800, 570);
    resize(936, 608);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("AdvPageControl_Main"));
    setCentralWidget(pages);
    statusBar()->setObjectName(QStringLiteral("HTMLStatusBar1"));
    createMenus();
}

void TMain::createMenus()
{
    m_extras = menuBar()->addMenu(QString());
    m_extras->setObjectName(QStringLiteral("Extras1"));
    m_languageMenu = m_extras->addMenu(QString());
    m_languageMenu->setObjectName(QStringLiteral("SpracheLanguage1"));
    m_english = m_languageMenu->addAction(QStringLiteral("english"));
    m_english->setObjectName(QStringLiteral("englisch1"));
    m_german = m_languageMenu->addAction(QStringLiteral("deutsch"));
    m_german->setObjectName(QStringLiteral("deutsch1"));
    auto *group = new QActionGroup(this);
    for (QAction *action : {m_english, m_german}) {
        action->setCheckable(true);
        group->addAction(action);
    }
    connect(m_english, &QAction::triggered, this, [this] { SwitchLanguage(QStringLiteral("E")); });
    connect(m_german, &QAction::triggered, this, [this] { SwitchLanguage(QStringLiteral("D")); });
}

void TMain::setSplash(TForm_StartForm *splash)
{
    m_splash = splash;
}

void TMain::ApplyTexts()
{
    setWindowTitle(GlobalConfig::programTitle());
    m_extras->setTitle(QStringLiteral("Extras"));
    m_languageMenu->setTitle(QStringLiteral("Language/Sprache"));
    m_german->setChecked(Language::isGerman());
    m_english->setChecked(!Language::isGerman());
}

void TMain::SwitchLanguage(const QString &letter)
{
    const bool german = letter == QLatin1String("D");
    m_german->setChecked(german);
    m_english->setChecked(!german);
    Language::setLetter(german ? QStringLiteral("D") : QStringLiteral("E"));
    ApplyTexts();
    SetDialogLanguage(Language::letter());
}

void TMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FirstShow();
    }
}

void TMain::closeEvent(QCloseEvent *event)
{
    if (m_shown)
        SaveProgramSettings(m_config, m_config.quorix(), m_settings);
    QMainWindow::closeEvent(event);
}

void TMain::FirstShow()
{
    LoadProgramSettings(m_config, m_config.quorix(), m_settings);
    SetDialogLanguage(Language::letter());
    ApplyTexts();
    if (m_splash) {
        m_splash->setAction(TForm_StartForm::Action::StartingProgram);
        m_splash->deleteLater();
        m_splash = nullptr;
    }
}
