#include "cli/collectingprompt.h"

#include <cstdio>

PromptButton CollectingPrompt::ask(PromptKind kind, const QString &text, PromptButtons buttons,
                                   PromptButton defaultButton)
{
    m_texts.append(text);
    if (!m_echo)
        return defaultButton != PromptButton::None ? defaultButton : unansweredChoice(buttons);
    const char *label = kind == PromptKind::Information ? "note" : "warning";
    std::fprintf(
        stderr, "zqpyrant: %s: %s\n", label,
        QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toLocal8Bit().constData());
    return defaultButton != PromptButton::None ? defaultButton : unansweredChoice(buttons);
}
