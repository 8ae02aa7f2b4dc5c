// Cost of the main window's whole-window refresh operations on all six pages: showing a full
// data set (ShowAllData) and a change of language (ApplyTexts). With ZQ_SHOTS set to a
// folder, it also saves a picture of every page in both languages there.
#include "base/language.h"
#include "commands/globalconfig.h"
#include "gui/mainwindow/tmain.h"
#include "model/tobject_quorix.h"
#include "sampledata.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class BenchEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void buildWindow();
    void showAllDataSameData();
    void showAllDataChangedData();
    void applyTexts();
    void screenshots();

private:
    QTemporaryDir m_folder;
    std::unique_ptr<GlobalConfig> m_config;
    std::unique_ptr<TMain> m_main;
};

void BenchEditor::initTestCase()
{
    m_config = std::make_unique<GlobalConfig>(m_folder.path() + u'/', QStringLiteral("1.0.0.0"));
    m_main = std::make_unique<TMain>(*m_config);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    fillSampleSetup(m_config->quorix());
    m_main->ShowAllData();
}

void BenchEditor::buildWindow()
{
    // Building all six pages, the texts and the first show with data, up to the window on
    // the screen: what the program does after the splash's wait.
    QBENCHMARK
    {
        TMain window(*m_config);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
}

void BenchEditor::showAllDataSameData()
{
    QBENCHMARK
    {
        m_main->ShowAllData();
    }
}

void BenchEditor::showAllDataChangedData()
{
    // Every show finds other values than the one before: all labels and colours change.
    TObject_Quorix &q = m_config->quorix();
    bool flip = false;
    QBENCHMARK
    {
        flip = !flip;
        if (flip)
            fillSampleSetup(q);
        else
            q.Reset();
        m_main->ShowAllData();
    }
}

void BenchEditor::applyTexts()
{
    bool german = false;
    QBENCHMARK
    {
        german = !german;
        m_main->switchLanguage(german ? QStringLiteral("D") : QStringLiteral("E"));
    }
}

void BenchEditor::screenshots()
{
    const QString folder = qEnvironmentVariable("ZQ_SHOTS");
    if (folder.isEmpty())
        QSKIP("ZQ_SHOTS not set");
    QDir().mkpath(folder);
    QTabWidget *tabs = m_main->pageControl();
    m_main->setAdvancedView(true);
    m_main->setSimpleView(true);
    for (const bool read : {false, true}) {
        if (read)
            fillSampleSetup(m_config->quorix());
        else
            m_config->quorix().Reset();
        m_main->ShowAllData();
        for (const QString &letter : {QStringLiteral("D"), QStringLiteral("E")}) {
            m_main->switchLanguage(letter);
            for (const QSize size : {QSize(936, 608), QSize(800, 570)}) {
                m_main->resize(size);
                for (int i = 0; i < tabs->count(); ++i) {
                    tabs->setCurrentIndex(i);
                    QApplication::processEvents();
                    const QString name =
                        QStringLiteral("%1/%2_%3_%4_%5.png")
                            .arg(folder, read ? QStringLiteral("read") : QStringLiteral("new"))
                            .arg(letter)
                            .arg(size.width())
                            .arg(tabs->widget(i)->objectName());
                    QVERIFY(m_main->grab().save(name));
                }
            }
        }
    }
}

QTEST_MAIN(BenchEditor)
#include "bench_editor.moc"
