/*
 * Provides a Prompt that records each message, prints it on standard error and answers without
 * asking.
 */
#include "cli/collectingprompt.h"

#include "base/language.h"

#include <cstdio>

// The newline in the text is flattened only in the printed copy, while the stored text keeps it.
// The default button is returned, or unansweredChoice(buttons) when no default is given.
PromptButton CollectingPrompt::ask(PromptKind kind, const QString &text, PromptButtons buttons,
                                   PromptButton defaultButton)
{
    m_texts.append(text);
    const QString label = kind == PromptKind::Information
                              ? pickText(QStringLiteral("Hinweis"), QStringLiteral("note"))
                              : pickText(QStringLiteral("Warnung"), QStringLiteral("warning"));
    std::fprintf(
        stderr, "zqpyrant: %s: %s\n", label.toLocal8Bit().constData(),
        QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).toLocal8Bit().constData());
    return defaultButton != PromptButton::None ? defaultButton : unansweredChoice(buttons);
}
