/*
 * Tests cover the language-dependent texts used by dialogs. SelectText picks between a German and
 * an English string by letter. SetDialogLanguage switches the table that dialogText reads.
 * MessageBoxPrompt builds boxes from those texts, and FollowLanguageInQtDialogs switches Qt's own
 * dialog translations. The tests that open a modal box queue a zero-delay timer first. That timer
 * finds the box through activeModalWidget while the prompt call blocks, records what the box
 * shows, and then closes it. initTestCase requires the mode "Init" to be accepted, and cleanup
 * restores "D" after every test function.
 */
#include "base/dialogtexts.h"
#include "base/language.h"
#include "gui/dialogs/messageboxprompt.h"
#include "gui/dialogs/qtdialoglanguage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

class TestTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(SetDialogLanguage(QStringLiteral("Init"))); }
    // Tests that begin by expecting the German table depend on this reset, no matter which test
    // ran before them.
    void cleanup() { SetDialogLanguage(QStringLiteral("D")); }

    void selectText_data();
    void selectText();
    void switchesEveryEntryBackAndForth();
    void unknownModeChangesNothing();
    void messageBoxShowsTextsInForce_data();
    void messageBoxShowsTextsInForce();
    void qtDialogsFollowTheLanguage();
    void choiceBoxHasItsOwnButtons_data();
    void choiceBoxHasItsOwnButtons();
    void portErrorBoxStaysOnTheScreen_data();
    void portErrorBoxStaysOnTheScreen();
};

void TestTexts::selectText_data()
{
    // Only "D" and "d" choose German. Any other string chooses English, including the empty string
    // and the two-letter "DE".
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
    // The generic lambda applies any per-entry lookup to every index from 0 to DialogTextCount -
    // 1, so two whole tables are compared entry by entry.
    const auto all = [](auto form) {
        QStringList texts;
        for (int i = 0; i < DialogTextCount; ++i)
            texts << form(DialogText(i));
        return texts;
    };
    // inForce reads whatever table is currently selected, and it is compared against each
    // language's fixed table.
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
    // The return value is not checked here because "D" was already accepted above.
    SetDialogLanguage(QStringLiteral("D"));
    QCOMPARE(dialogText(DialogText::BoxYesToAll), QStringLiteral("A&lle Ja"));
    QCOMPARE(dialogText(DialogText::ButtonClose), QStringLiteral("&Schließen"));
    QCOMPARE(dialogText(DialogText::TitleConfirmation), QStringLiteral("Bestätigung"));
    QCOMPARE(dialogText(DialogText::NoHelpAvailable), QStringLiteral("Keine Hilfe verfügbar"));
}

void TestTexts::unknownModeChangesNothing()
{
    SetDialogLanguage(QStringLiteral("E"));
    // Unlike SelectText, lowercase "e" is rejected. After every rejection the English texts set
    // just before must still be in force.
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
    // The box is found only once its own event loop runs. Clicking the button that matches the
    // first expected text (Yes or Ja) makes the answer Yes in both languages.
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
    // Both lists are sorted so that only the set of button texts is compared, not their order in
    // the box.
    seenButtons.sort();
    buttons.sort();
    QCOMPARE(seenButtons, buttons);
}

void TestTexts::qtDialogsFollowTheLanguage()
{
    // The context "QFileDialog" looks up Qt's own translation, so this shows whether a German Qt
    // translator is currently installed.
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    FollowLanguageInQtDialogs(QStringLiteral("D"));
    QCOMPARE(lookIn(), QStringLiteral("Suchen in:"));
    FollowLanguageInQtDialogs(QStringLiteral("D")); // again: no second translator
    FollowLanguageInQtDialogs(QStringLiteral("E"));
    // Switching to "E" must give back the untranslated source text, which means the German
    // translator was removed.
    QCOMPARE(lookIn(), QStringLiteral("Look in:"));
}

void TestTexts::choiceBoxHasItsOwnButtons_data()
{
    // The answer is the index of the clicked choice. Escape gives 2, the last argument passed to
    // choose.
    QTest::addColumn<QString>("clicked"); // empty: the box is closed with Escape
    QTest::addColumn<int>("answer");
    QTest::newRow("first") << "Read again" << 0;
    QTest::newRow("second") << "Restore backup" << 1;
    QTest::newRow("escape") << "" << 2;
}

void TestTexts::choiceBoxHasItsOwnButtons()
{
    QFETCH(QString, clicked);
    QFETCH(int, answer);
    const QStringList choices{"Read again", "Restore backup", "Close"};
    QStringList seen;
    QString title;
    QTimer::singleShot(0, [&] {
        // The texts are read before any click, because clicking closes the box.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        for (QAbstractButton *b : box->buttons())
            seen << b->text();
        if (clicked.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        for (QAbstractButton *b : box->buttons())
            if (b->text() == clicked)
                b->click();
    });
    MessageBoxPrompt prompt;
    // The caller's choices become the box's buttons in place of standard ones, as the sorted
    // comparison below checks.
    QCOMPARE(prompt.choose(PromptKind::Error, QStringLiteral("Sending data failed"),
                           QStringLiteral("Data could not write!"), choices, 0, 2),
             answer);
    // The caption argument becomes the window title, instead of a standard title for the error
    // kind.
    QCOMPARE(title, QStringLiteral("Sending data failed"));
    seen.sort();
    QStringList expected = choices;
    expected.sort();
    QCOMPARE(seen, expected);
}

void TestTexts::portErrorBoxStaysOnTheScreen_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("title");
    QTest::newRow("German window") << "D"
                                   << "Fehler";
    QTest::newRow("English window") << "E"
                                    << "Error";
}

// The box of a port that cannot be opened has its title in the window's language, and a
// long reason wraps inside the screen instead of running off its edge.
void TestTexts::portErrorBoxStaysOnTheScreen()
{
    QFETCH(QString, mode);
    QFETCH(QString, title);
    SetDialogLanguage(mode);
    // A single long paragraph cannot fit on one line, so the box only stays narrow enough if its
    // label wraps.
    const QString text =
        QStringLiteral("Not Connected Port7\n") +
        QStringLiteral("The device /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0 "
                       "may only be opened by members of the group dialout, and you are not one "
                       "of them. Add yourself with sudo usermod -aG dialout $USER, then log out "
                       "and in again; until then another port or the virtual controller can be "
                       "used for trying the program without the adapter.");
    QString seenTitle;
    QRect seenFrame;
    bool wraps = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenTitle = box->windowTitle();
        seenFrame = box->frameGeometry();
        // QMessageBox gives its text label this object name. If the label is not found, wraps
        // stays false and the test fails.
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            wraps = label->wordWrap();
        // accept closes the box so that prompt.error can return.
        box->accept();
    });
    MessageBoxPrompt prompt;
    prompt.error(text);
    QCOMPARE(seenTitle, title);
    QVERIFY(wraps);
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // Only the width is compared with the screen's available area, and the measured width is
    // printed on failure.
    QVERIFY2(seenFrame.width() <= screen.width(), qPrintable(QString::number(seenFrame.width())));
}

QTEST_MAIN(TestTexts)
#include "tst_texts.moc"
