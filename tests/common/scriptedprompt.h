#pragma once

#include "base/prompt.h"

#include <QList>
#include <QString>

// A prompt for tests: records every question and answers from a queue (or with the
// box's default answer when the queue is empty). Installs itself while it lives.
class ScriptedPrompt final : public Prompt
{
public:
    struct Asked
    {
        PromptKind kind;
        QString text;
        PromptButtons buttons;
        QString title;       // empty: the kind's own
        QStringList choices; // the buttons of a question with its own, else empty
    };

    ScriptedPrompt();
    ~ScriptedPrompt() override;

    PromptButton ask(PromptKind kind, const QString &text, PromptButtons buttons,
                     PromptButton defaultButton = PromptButton::None) override;
    PromptButton askTitled(PromptKind kind, const QString &title, const QString &text,
                           PromptButtons buttons,
                           PromptButton defaultButton = PromptButton::None) override;

    int choose(PromptKind kind, const QString &title, const QString &text,
               const QStringList &choices, int defaultChoice, int unanswered) override;

    void answerWith(PromptButton answer) { m_answers.append(answer); }
    // The index a question with buttons of its own is answered with; without one queued
    // it is answered as a closed box.
    void chooseWith(int choice) { m_choices.append(choice); }
    const QList<Asked> &asked() const { return m_asked; }
    int count() const { return int(m_asked.size()); }
    QString lastText() const { return m_asked.isEmpty() ? QString() : m_asked.last().text; }
    void clear() { m_asked.clear(); }

private:
    QList<Asked> m_asked;
    QList<PromptButton> m_answers;
    QList<int> m_choices;
    Prompt *m_previous;
};
