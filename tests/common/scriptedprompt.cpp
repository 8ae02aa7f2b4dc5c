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
    m_asked.append({kind, text, buttons});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return defaultButton != PromptButton::None ? defaultButton : unansweredChoice(buttons);
}
