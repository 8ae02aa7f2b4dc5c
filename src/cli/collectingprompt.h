#pragma once

#include "base/prompt.h"

#include <QStringList>

// Passes every message on to standard error and keeps its text, so a command can report
// the warnings of a read in its JSON output too. Questions get their default answer.
class CollectingPrompt final : public Prompt
{
public:
    PromptButton ask(PromptKind kind, const QString &text, PromptButtons buttons,
                     PromptButton defaultButton = PromptButton::None) override;
    const QStringList &texts() const { return m_texts; }

private:
    QStringList m_texts;
};
