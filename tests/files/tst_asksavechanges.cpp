/*
 * Tests the question asked before unsaved data is dropped. AskSaveChanges takes a file name,
 * whether the data changed, and a save callback. It asks through the prompt that ScriptedPrompt
 * captures and maps the chosen button to an answer. The rows cover each button, a save that fails,
 * a missing file name and both languages.
 */
#include "base/language.h"
#include "files/asksavechanges.h"
#include "scriptedprompt.h"

#include <QTest>

// Registers the answer enum so it can serve as a column type in QTest data rows.
Q_DECLARE_METATYPE(SaveChangesAnswer)

class TestAskSaveChanges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unchangedDataAsksNothing();
    void asks_data();
    void asks();
};

// Unchanged data must return No without asking and without calling the save callback.
void TestAskSaveChanges::unchangedDataAsksNothing()
{
    ScriptedPrompt prompt;
    bool saved = false;
    // The callback would record any call in saved and returns true, as a working save would.
    QCOMPARE(AskSaveChanges(QStringLiteral("/x/a.qd2"), false,
                            [&](const QString &) { return saved = true; }),
             SaveChangesAnswer::No);
    QCOMPARE(prompt.count(), 0);
    QVERIFY(!saved);
}

void TestAskSaveChanges::asks_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<PromptButton>("button");
    QTest::addColumn<bool>("saveWorks");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("savedTo");
    QTest::addColumn<SaveChangesAnswer>("answer");
    const QString file = QStringLiteral("/home/m/Rennen Müller/setup.qd2");
    // Yes with a file name calls the callback with that name; the answer is then No when the save
    // worked and Cancel when it failed.
    QTest::newRow("yes with file saves and goes on")
        << "E" << file << PromptButton::Yes << true << "Save changes to setup.qd2?" << file
        << SaveChangesAnswer::No;
    // A save that fails after Yes turns the answer into Cancel, while the callback still received
    // the name.
    QTest::newRow("yes, save fails: stop")
        << "E" << file << PromptButton::Yes << false << "Save changes to setup.qd2?" << file
        << SaveChangesAnswer::Cancel;
    QTest::newRow("no") << "D" << file << PromptButton::No << true
                        << "Möchten Sie die Änderungen in \"setup.qd2\" speichern?"
                        << "" << SaveChangesAnswer::No;
    QTest::newRow("cancel") << "E" << file << PromptButton::Cancel << true
                            << "Save changes to setup.qd2?"
                            << "" << SaveChangesAnswer::Cancel;
    // With PromptButton::None nothing is scripted, standing for a box closed without a button; the
    // expected answer is Cancel.
    QTest::newRow("closed box") << "E" << file << PromptButton::None << true
                                << "Save changes to setup.qd2?"
                                << "" << SaveChangesAnswer::Cancel;
    // Without a file name the question names no file, and Yes gives YesWithoutFile without calling
    // the callback, since savedTo is empty.
    QTest::newRow("yes without file") << "E"
                                      << "" << PromptButton::Yes << true << "Save changes?"
                                      << "" << SaveChangesAnswer::YesWithoutFile;
    QTest::newRow("German without file")
        << "D"
        << "" << PromptButton::No << true << "Möchten Sie die Änderungen speichern?"
        << "" << SaveChangesAnswer::No;
}

void TestAskSaveChanges::asks()
{
    QFETCH(QString, language);
    QFETCH(QString, fileName);
    QFETCH(PromptButton, button);
    QFETCH(bool, saveWorks);
    QFETCH(QString, question);
    QFETCH(QString, savedTo);
    QFETCH(SaveChangesAnswer, answer);
    Language::setLetter(language);
    ScriptedPrompt prompt;
    // Only a real button is scripted; for None the prompt is left unanswered.
    if (button != PromptButton::None)
        prompt.answerWith(button);
    QString target;
    // target records the name the callback was given and stays empty when no save is tried.
    const SaveChangesAnswer given = AskSaveChanges(fileName, true, [&](const QString &name) {
        target = name;
        return saveWorks;
    });
    QCOMPARE(given, answer);
    QCOMPARE(target, savedTo);
    // Every row asks exactly once, as a warning offering Yes, No and Cancel.
    QCOMPARE(prompt.count(), 1);
    QCOMPARE(prompt.lastText(), question);
    QCOMPARE(prompt.asked().last().kind, PromptKind::Warning);
    QCOMPARE(prompt.asked().last().buttons,
             PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
}

QTEST_GUILESS_MAIN(TestAskSaveChanges)
#include "tst_asksavechanges.moc"
