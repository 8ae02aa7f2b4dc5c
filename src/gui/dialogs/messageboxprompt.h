#pragma once

#include "base/prompt.h"

class QWidget;

// Asks through a modal QMessageBox whose title and button captions are the dialog texts
// in force, so boxes follow the program's language rather than the system's.
class MessageBoxPrompt final : public Prompt
{
public:
    PromptButton ask(PromptKind kind, const QString &text, PromptButtons buttons,
                     PromptButton defaultButton = PromptButton::None) override;
    PromptButton askTitled(PromptKind kind, const QString &title, const QString &text,
                           PromptButtons buttons,
                           PromptButton defaultButton = PromptButton::None) override;
    int choose(PromptKind kind, const QString &title, const QString &text,
               const QStringList &choices, int defaultChoice, int unanswered) override;
};
