/*
 * Provides the prompt in force: a single pointer slot written by setPrompt and by ScopedPrompt,
 * with a standard-error fallback used while the slot is null. Neither built-in prompt waits for
 * input; each answers with the caller's default button or unansweredChoice.
 */
#include "base/prompt.h"

#include "base/dialogtexts.h"

#include <cstdio>

namespace {

class StderrPrompt final : public Prompt
{
public:
    PromptButton ask(PromptKind kind, const QString &text, PromptButtons buttons,
                     PromptButton defaultButton) override
    {
        // Indexed by int(kind), so the entries must follow the order of PromptKind.
        static constexpr DialogText titles[] = {DialogText::TitleWarning, DialogText::TitleError,
                                                DialogText::TitleInformation,
                                                DialogText::TitleConfirmation};
        const QString line = dialogText(titles[int(kind)]) + QLatin1String(": ") + text;
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        return defaultButton != PromptButton::None ? defaultButton : unansweredChoice(buttons);
    }
};

Prompt *&installed()
{
    static Prompt *current = nullptr;
    return current;
}

} // namespace

PromptButton unansweredChoice(PromptButtons buttons)
{
    // Cancel is tried before No. For example, Yes|No|Cancel gives Cancel, Yes|No gives No, and Ok
    // or Yes alone gives Ok.
    for (PromptButton b : {PromptButton::Cancel, PromptButton::No})
        if (buttons.testFlag(b))
            return b;
    return PromptButton::Ok;
}

Prompt &prompt()
{
    static StderrPrompt fallback;
    return installed() ? *installed() : fallback;
}

void setPrompt(Prompt *prompt)
{
    installed() = prompt;
}

PromptButton QuietPrompt::ask(PromptKind, const QString &text, PromptButtons buttons,
                              PromptButton defaultButton)
{
    m_lastText = text;
    return defaultButton != PromptButton::None ? defaultButton : unansweredChoice(buttons);
}

// Keeps the previous pointer, which may be null, so the destructor restores that prompt or the
// fallback. Nested guards therefore have to end in reverse order.
ScopedPrompt::ScopedPrompt(Prompt &prompt) : m_previous(installed())
{
    setPrompt(&prompt);
}

ScopedPrompt::~ScopedPrompt()
{
    setPrompt(m_previous);
}
