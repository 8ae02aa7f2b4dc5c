/*
 * Implements the prompt interface with QMessageBox. ask picks the title for the kind and passes it
 * to askTitled, which adds a button with a translated caption and a role for each requested
 * PromptButton and returns the one clicked. When no button is clicked, it returns
 * unansweredChoice(buttons). choose does the same for free-form captions and returns the clicked
 * index, or the given unanswered index. Both show the text as plain text and widen the box so the
 * text's own line breaks are kept.
 */
#include "gui/dialogs/messageboxprompt.h"

#include "base/dialogtexts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <utility>

namespace {

// Ties a prompt button to its caption text and to the role QMessageBox uses to place it.
struct ButtonSpec
{
    PromptButton button;
    DialogText caption;
    QMessageBox::ButtonRole role;
};

// The table order is the order in which buttons are added; the roles then let QMessageBox arrange
// them as the platform does.
constexpr ButtonSpec kButtons[] = {
    {PromptButton::Yes, DialogText::BoxYes, QMessageBox::YesRole},
    {PromptButton::No, DialogText::BoxNo, QMessageBox::NoRole},
    {PromptButton::Ok, DialogText::BoxOk, QMessageBox::AcceptRole},
    {PromptButton::Cancel, DialogText::BoxCancel, QMessageBox::RejectRole},
    {PromptButton::Abort, DialogText::BoxAbort, QMessageBox::RejectRole},
    {PromptButton::Retry, DialogText::BoxRetry, QMessageBox::AcceptRole},
    {PromptButton::Ignore, DialogText::BoxIgnore, QMessageBox::AcceptRole},
    {PromptButton::All, DialogText::BoxAll, QMessageBox::YesRole},
    {PromptButton::NoToAll, DialogText::BoxNoToAll, QMessageBox::NoRole},
    {PromptButton::YesToAll, DialogText::BoxYesToAll, QMessageBox::YesRole},
    {PromptButton::Help, DialogText::BoxHelp, QMessageBox::HelpRole},
};

// Maps a kind to the box icon and the title text; Confirmation and any value not listed give the
// question look.
std::pair<QMessageBox::Icon, DialogText> lookOf(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Warning:
        return {QMessageBox::Warning, DialogText::TitleWarning};
    case PromptKind::Error:
        return {QMessageBox::Critical, DialogText::TitleError};
    case PromptKind::Information:
        return {QMessageBox::Information, DialogText::TitleInformation};
    case PromptKind::Confirmation:
        break;
    }
    return {QMessageBox::Question, DialogText::TitleConfirmation};
}

// The box wraps long text at a narrow width of its own; a text whose lines were broken on
// purpose keeps them, as far as the screen allows, and a line longer than that wraps
// inside the screen instead of running off its edge.
void keepLineBreaks(QMessageBox &box, const QString &text)
{
    // The text label is found by QMessageBox's internal object name; if it is not found, the box
    // keeps its default layout.
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    label->setWordWrap(true);
    // Example: on a screen with 1920 available pixels, room is 1344; a widest line of 600 pixels
    // sets the minimum width to 604, and one of 1500 pixels is held to 1344 and wraps.
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
    const QScreen *screen = box.screen();
    const int room = screen ? screen->availableGeometry().width() * 7 / 10 : 800;
    label->setMinimumWidth(qMin(widest + 4, room));
}

} // namespace

PromptButton MessageBoxPrompt::ask(PromptKind kind, const QString &text, PromptButtons buttons,
                                   PromptButton defaultButton)
{
    return askTitled(kind, dialogText(lookOf(kind).second), text, buttons, defaultButton);
}

PromptButton MessageBoxPrompt::askTitled(PromptKind kind, const QString &title, const QString &text,
                                         PromptButtons buttons, PromptButton defaultButton)
{
    // An empty button set would give a box that cannot be answered, so OK alone is used.
    if (buttons == PromptButtons())
        buttons = PromptButton::Ok;
    // The active window as parent keeps the box over whatever window the user is working in.
    QMessageBox box(lookOf(kind).first, title, text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Plain text shows angle brackets and ampersands literally instead of as markup.
    box.setTextFormat(Qt::PlainText);
    keepLineBreaks(box, text);

    QList<std::pair<QAbstractButton *, PromptButton>> added;
    for (const ButtonSpec &spec : kButtons) {
        if (!buttons.testFlag(spec.button))
            continue;
        QPushButton *b = box.addButton(dialogText(spec.caption), spec.role);
        added.append({b, spec.button});
        if (spec.button == defaultButton)
            box.setDefaultButton(b);
    }
    // Escape and the close button act as the button for the unanswered choice, when that button is
    // among those added.
    const PromptButton unanswered = unansweredChoice(buttons);
    for (const auto &[widget, button] : added)
        if (button == unanswered)
            box.setEscapeButton(widget);
    box.exec();
    // A click returns its button; a close without a matching escape button returns the unanswered
    // choice.
    for (const auto &[widget, button] : added)
        if (box.clickedButton() == widget)
            return button;
    return unanswered;
}

// An empty title falls back to the title for the kind.
int MessageBoxPrompt::choose(PromptKind kind, const QString &title, const QString &text,
                             const QStringList &choices, int defaultChoice, int unanswered)
{
    QMessageBox box(lookOf(kind).first, title.isEmpty() ? dialogText(lookOf(kind).second) : title,
                    text, QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    keepLineBreaks(box, text);
    QList<QAbstractButton *> added;
    for (int i = 0; i < choices.size(); ++i) {
        // The roles only order the buttons as the desktop does; the answer is the index.
        const QMessageBox::ButtonRole role =
            i == unanswered ? QMessageBox::RejectRole : QMessageBox::ActionRole;
        QPushButton *b = box.addButton(choices.at(i), role);
        b->setObjectName(QStringLiteral("Choice%1").arg(i));
        added.append(b);
        if (i == defaultChoice)
            box.setDefaultButton(b);
        if (i == unanswered)
            box.setEscapeButton(b);
    }
    box.exec();
    // indexOf gives -1 when the box closed without a click, which then maps to unanswered.
    const int chosen = int(added.indexOf(box.clickedButton()));
    return chosen >= 0 ? chosen : unanswered;
}
