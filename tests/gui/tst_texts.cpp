#include "base/dialogtexts.h"
#include "base/language.h"
#include "gui/dialogs/messageboxprompt.h"
#include "gui/dialogs/qtdialoglanguage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(SetDialogLanguage(QStringLiteral("Init"))); }
    void cleanup() { SetDialogLanguage(QStringLiteral("D")); }

    void selectText_data();
    void selectText();
    void switchesEveryEntryBackAndForth();
    void unknownModeChangesNothing();
    void messageBoxShowsTextsInForce_data();
    void messageBoxShowsTextsInForce();
    void qtDialogsFollowTheLanguage();
};

void TestTexts::selectText_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("german");
    QTest::newRow("D") << "D" << true;
    QTest::newRow("d") << "d" << true;
    QTest::newRow("E") << "E" << false;
    QTest::newRow("I") << "I" << false;
    QTest::newRow("F") << "F" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("DE") << "DE" << false;
}

void TestTexts::selectText()
{
    QFETCH(QString, letter);
    QFETCH(bool, german);
    QCOMPARE(SelectText(letter, QStringLiteral("Ja"), QStringLiteral("Yes")),
             german ? QStringLiteral("Ja") : QStringLiteral("Yes"));
}

void TestTexts::switchesEveryEntryBackAndForth()
{
    const auto all = [](auto form) {
        QStringList texts;
        for (int i = 0; i < DialogTextCount; ++i)
            texts << form(DialogText(i));
        return texts;
    };
    const auto inForce = [&] { return all(dialogText); };
    QCOMPARE(inForce(), all(dialogTextGerman));

    QVERIFY(SetDialogLanguage(QStringLiteral("E")));
    QCOMPARE(inForce(), all(dialogTextEnglish));
    QVERIFY(SetDialogLanguage(QStringLiteral("D")));
    QCOMPARE(inForce(), all(dialogTextGerman));
    QVERIFY(SetDialogLanguage(QStringLiteral("E")));
    QCOMPARE(inForce(), all(dialogTextEnglish));

    // A few entries by their exact table texts.
    QCOMPARE(dialogText(DialogText::ButtonYes), QStringLiteral("&Yes"));
    QCOMPARE(dialogText(DialogText::ButtonRetry), QStringLiteral("&Retry"));
    QCOMPARE(dialogText(DialogText::BoxNoToAll), QStringLiteral("N&o to All"));
    QCOMPARE(dialogText(DialogText::ButtonAbort), QStringLiteral("Abort"));
    SetDialogLanguage(QStringLiteral("D"));
    QCOMPARE(dialogText(DialogText::BoxYesToAll), QStringLiteral("A&lle Ja"));
    QCOMPARE(dialogText(DialogText::ButtonClose), QStringLiteral("&Schließen"));
    QCOMPARE(dialogText(DialogText::TitleConfirmation), QStringLiteral("Bestätigung"));
    QCOMPARE(dialogText(DialogText::NoHelpAvailable), QStringLiteral("Keine Hilfe verfügbar"));
}

void TestTexts::unknownModeChangesNothing()
{
    SetDialogLanguage(QStringLiteral("E"));
    for (const char *mode : {"I", "", "e", "Init2"})
        QVERIFY(!SetDialogLanguage(QString::fromLatin1(mode)));
    QCOMPARE(dialogText(DialogText::TitleWarning), QStringLiteral("Warning"));
}

void TestTexts::messageBoxShowsTextsInForce_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("english") << "E"
                             << "Confirm" << QStringList{"&Yes", "&No"};
    QTest::newRow("german") << "D"
                            << "Bestätigung" << QStringList{"&Ja", "&Nein"};
}

void TestTexts::messageBoxShowsTextsInForce()
{
    QFETCH(QString, mode);
    QFETCH(QString, title);
    QFETCH(QStringList, buttons);
    SetDialogLanguage(mode);

    QString seenTitle;
    QStringList seenButtons;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenTitle = box->windowTitle();
        for (QAbstractButton *b : box->buttons())
            seenButtons << b->text();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == buttons.first())
                b->click();
    });
    MessageBoxPrompt prompt;
    const PromptButton answer = prompt.ask(PromptKind::Confirmation, QStringLiteral("Sure?"),
                                           PromptButton::Yes | PromptButton::No);
    QCOMPARE(answer, PromptButton::Yes);
    QCOMPARE(seenTitle, title);
    seenButtons.sort();
    buttons.sort();
    QCOMPARE(seenButtons, buttons);
}

void TestTexts::qtDialogsFollowTheLanguage()
{
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    FollowLanguageInQtDialogs(QStringLiteral("D"));
    QCOMPARE(lookIn(), QStringLiteral("Suchen in:"));
    FollowLanguageInQtDialogs(QStringLiteral("D")); // again: no second translator
    FollowLanguageInQtDialogs(QStringLiteral("E"));
    QCOMPARE(lookIn(), QStringLiteral("Look in:"));
}

QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
