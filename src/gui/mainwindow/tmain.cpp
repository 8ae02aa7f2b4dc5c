#include "gui/mainwindow/tmain.h"

#include "base/dialogtexts.h"
#include "base/language.h"
#include "commands/globalconfig.h"
#include "commands/programsettingsio.h"
#include "editor/bindingtable.h"
#include "editor/windowtexts.h"
#include "gui/dialogs/splashwindow.h"
#include "gui/mainwindow/generaldatagroup.h"
#include "gui/mainwindow/parameterbinder.h"
#include "gui/mainwindow/parameterpages.h"
#include "model/tobject_quorix.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

TMain::TMain(GlobalConfig &config, QWidget *parent) : QMainWindow(parent), m_config(config)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(GlobalConfig::programTitle());
    setMinimumSize(800, 570);
    resize(936, 608);
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 2, 4, 0);
    layout->setSpacing(2);
    m_tabs = new QTabWidget(central);
    m_tabs->setObjectName(QStringLiteral("AdvPageControl_Main"));
    m_pages = buildParameterPages(m_tabs);
    layout->addWidget(buildGeneralDataGroup(central, *m_pages, config.quorix()));
    layout->addWidget(m_tabs, 1);
    setCentralWidget(central);
    m_binder = new ParameterBinder(*m_pages, config.quorix(), this);
    statusBar()->setObjectName(QStringLiteral("HTMLStatusBar1"));
    createStatusPanels();
    createMenus();
}

TMain::~TMain() = default;

void TMain::createStatusPanels()
{
    m_compareLine = new QLabel(this);
    m_compareLine->setObjectName(QStringLiteral("HTMLStatusBar1_Panel0"));
    m_compareLine->setMinimumWidth(360);
    m_compareLine->setMaximumWidth(360);
    m_dataLine = new QLabel(this);
    m_dataLine->setObjectName(QStringLiteral("HTMLStatusBar1_Panel1"));
    statusBar()->addWidget(m_compareLine);
    statusBar()->addWidget(m_dataLine, 1);
    m_binder->setStatusPanels(m_compareLine, m_dataLine);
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

    m_simpleView = m_extras->addAction(QStringLiteral("Simple View"));
    m_simpleView->setObjectName(QStringLiteral("SimpleView1"));
    m_advancedView = m_extras->addAction(QStringLiteral("Advanced View"));
    m_advancedView->setObjectName(QStringLiteral("AdvancedView1"));
    for (QAction *action : {m_simpleView, m_advancedView})
        action->setCheckable(true);
    connect(m_simpleView, &QAction::triggered, this, &TMain::SetSimpleView);
    connect(m_advancedView, &QAction::triggered, this, &TMain::SetAdvancedView);
    SetSimpleView(true);
    SetAdvancedView(true);
}

void TMain::SetSimpleView(bool checked)
{
    m_simpleView->setChecked(checked);
    m_settings.Settings.SimpleView = checked;
    for (const PageBinding &page : BindingTable::instance().pages())
        if (page.simpleView)
            m_tabs->setTabVisible(m_tabs->indexOf(m_pages->pages.value(page.name)), checked);
    if (!checked && !m_advancedView->isChecked())
        SetAdvancedView(true);
}

void TMain::SetAdvancedView(bool checked)
{
    m_advancedView->setChecked(checked);
    m_settings.Settings.AdvancedView = checked;
    for (const PageBinding &page : BindingTable::instance().pages())
        if (!page.simpleView)
            m_tabs->setTabVisible(m_tabs->indexOf(m_pages->pages.value(page.name)), checked);
    if (!checked && !m_simpleView->isChecked())
        SetSimpleView(true);
}

void TMain::setSplash(TForm_StartForm *splash)
{
    m_splash = splash;
}

void TMain::ApplyTexts()
{
    TObject_Quorix &quorix = m_config.quorix();
    quorix.Language = Language::letter();
    setWindowTitle(GlobalConfig::programTitle());
    m_extras->setTitle(QStringLiteral("Extras"));
    m_languageMenu->setTitle(QStringLiteral("Language/Sprache"));
    m_german->setText(pickText(QStringLiteral("Deutsch"), QStringLiteral("German")));
    m_english->setText(pickText(QStringLiteral("Englisch"), QStringLiteral("English")));
    m_german->setChecked(Language::isGerman());
    m_english->setChecked(!Language::isGerman());
    m_binder->ApplyPageTexts();
    for (const NamedText &text : generalDataTexts()) {
        QWidget *widget = m_pages->widget(text.name);
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(text.text.picked());
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            group->setTitle(text.text.picked());
    }
}

void TMain::ShowAllData()
{
    m_binder->ShowAllData();
}

void TMain::SwitchLanguage(const QString &letter)
{
    const bool german = letter == QLatin1String("D");
    m_german->setChecked(german);
    m_english->setChecked(!german);
    Language::setLetter(german ? QStringLiteral("D") : QStringLiteral("E"));
    ApplyTexts();
    m_binder->ShowDataSources();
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
    TObject_Quorix &quorix = m_config.quorix();
    LoadProgramSettings(m_config, quorix, m_settings);
    m_tabs->setCurrentIndex(0);
    const bool simple = m_settings.Settings.SimpleView;
    const bool advanced = m_settings.Settings.AdvancedView;
    m_advancedView->setChecked(advanced);
    SetSimpleView(simple);
    SetAdvancedView(m_advancedView->isChecked());
    SetDialogLanguage(Language::letter());
    ApplyTexts();
    m_binder->ApplyRanges();
    quorix.Reset();
    ShowAllData();
    if (m_splash) {
        m_splash->setAction(TForm_StartForm::Action::StartingProgram);
        m_splash->deleteLater();
        m_splash = nullptr;
    }
}
