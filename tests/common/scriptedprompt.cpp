/*
 * Stands in for the process-wide prompt while it lives. The constructor installs it and remembers
 * the prompt before it, and the destructor puts that one back. Every question is logged before it
 * is answered from its queue.
 */
#include "scriptedprompt.h"

ScriptedPrompt::ScriptedPrompt() : m_previous(&prompt())
{
    setPrompt(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    setPrompt(m_previous);
}

PromptButton ScriptedPrompt::ask(PromptKind kind, const QString &text, PromptButtons buttons,
                                 PromptButton defaultButton)
{
    return askTitled(kind, QString(), text, buttons, defaultButton);
}

PromptButton ScriptedPrompt::askTitled(PromptKind kind, const QString &title, const QString &text,
                                       PromptButtons buttons, PromptButton defaultButton)
{
    m_asked.append({kind, text, buttons, title, {}});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    // With no queued answer the box's own default wins; when there is none, unansweredChoice picks
    // from the buttons.
    return defaultButton != PromptButton::None ? defaultButton : unansweredChoice(buttons);
}

int ScriptedPrompt::choose(PromptKind kind, const QString &title, const QString &text,
                           const QStringList &choices, int defaultChoice, int unanswered)
{
    Q_UNUSED(defaultChoice);
    m_asked.append({kind, text, PromptButton::None, title, choices});
    return m_choices.isEmpty() ? unanswered : m_choices.takeFirst();
}
