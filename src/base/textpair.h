#pragma once

#include "base/language.h"

#include <QString>

// A display text in its German and its English form; the language letter picks one when the
// text is shown, so a computed text can be kept and shown again after a change of language.
struct TextPair
{
    QString german;
    QString english;

    // The form for a language letter ("D" German, any other letter English).
    QString select(const QString &letter) const { return SelectText(letter, german, english); }
    // The form for the program's current language.
    QString picked() const { return pickText(german, english); }

    // The same text in both languages.
    static TextPair both(const QString &text) { return {text, text}; }

    friend bool operator==(const TextPair &, const TextPair &) = default;
};
