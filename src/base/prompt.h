#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

// The one way logic asks the user something: a message box in the desktop program,
// standard error in the command-line companion, a script in tests.
enum class PromptKind
{
    Warning,
    Error,
    Information,
    Confirmation
};

enum class PromptButton : unsigned
{
    None = 0,
    Yes = 1u << 0,
    No = 1u << 1,
    Ok = 1u << 2,
    Cancel = 1u << 3,
    Abort = 1u << 4,
    Retry = 1u << 5,
    Ignore = 1u << 6,
    All = 1u << 7,
    NoToAll = 1u << 8,
    YesToAll = 1u << 9,
    Help = 1u << 10,
};
Q_DECLARE_FLAGS(PromptButtons, PromptButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(PromptButtons)

class Prompt
{
public:
    virtual ~Prompt() = default;

    // Shows text with the given buttons and returns the one chosen; closing the box
    // without a choice gives unansweredChoice(buttons).
    virtual PromptButton ask(PromptKind kind, const QString &text, PromptButtons buttons,
                             PromptButton defaultButton = PromptButton::None) = 0;
    // The same with a title of the question's own instead of the kind's; prompts without
    // titles ask as above.
    virtual PromptButton askTitled(PromptKind kind, const QString &title, const QString &text,
                                   PromptButtons buttons,
                                   PromptButton defaultButton = PromptButton::None)
    {
        Q_UNUSED(title);
        return ask(kind, text, buttons, defaultButton);
    }

    // A question answered with buttons of its own, captioned `choices` left to right:
    // returns the index of the one chosen, or `unanswered` when the box was closed without
    // a choice. Prompts that cannot offer such buttons tell the text and give `unanswered`.
    virtual int choose(PromptKind kind, const QString &title, const QString &text,
                       const QStringList &choices, int defaultChoice, int unanswered)
    {
        Q_UNUSED(title);
        Q_UNUSED(choices);
        Q_UNUSED(defaultChoice);
        ask(kind, text, PromptButton::Ok);
        return unanswered;
    }

    void inform(const QString &text) { ask(PromptKind::Information, text, PromptButton::Ok); }
    void warn(const QString &text) { ask(PromptKind::Warning, text, PromptButton::Ok); }
    void error(const QString &text) { ask(PromptKind::Error, text, PromptButton::Ok); }
    bool confirm(const QString &text)
    {
        return ask(PromptKind::Confirmation, text, PromptButton::Yes | PromptButton::No) ==
               PromptButton::Yes;
    }
};

// The answer of a box closed without a choice: Cancel when offered, otherwise No,
// otherwise OK.
PromptButton unansweredChoice(PromptButtons buttons);

// The prompt in force for the process. Without one installed, messages go to standard
// error and every question gets its default answer.
Prompt &prompt();
void setPrompt(Prompt *prompt);

// Keeps the messages of the routines it is installed for to itself, for callers that tell
// the user in their own words; every question gets its default answer.
class QuietPrompt final : public Prompt
{
public:
    PromptButton ask(PromptKind kind, const QString &text, PromptButtons buttons,
                     PromptButton defaultButton = PromptButton::None) override;
    // The last message, or empty.
    const QString &lastText() const { return m_lastText; }

private:
    QString m_lastText;
};

// Installs a prompt for the lifetime of the guard and restores the previous one.
class ScopedPrompt
{
public:
    explicit ScopedPrompt(Prompt &prompt);
    ~ScopedPrompt();
    ScopedPrompt(const ScopedPrompt &) = delete;
    ScopedPrompt &operator=(const ScopedPrompt &) = delete;

private:
    Prompt *m_previous;
};
