#pragma once

#include <QString>

// The process-wide language letter: "D" German, any other letter English.
// It starts as "E"; start-up, the program settings and the language menu change it.
class Language
{
public:
    static QString letter();
    static void setLetter(const QString &letter);
    static bool isGerman()
    {
        return letter().compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    }
};

// The German text when the letter is "D" (any case), otherwise the English one.
QString SelectText(const QString &letter, const QString &german, const QString &english);

// SelectText with the current process-wide letter.
inline QString pickText(const QString &german, const QString &english)
{
    return SelectText(Language::letter(), german, english);
}
