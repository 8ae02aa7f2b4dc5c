/*
 * Keeps the process-wide language letter in a function-local static that starts as "E". setLetter
 * stores any text as given; only "D", in either case, selects German.
 */
#include "base/language.h"

namespace {
QString &currentLetter()
{
    static QString letter = QStringLiteral("E");
    return letter;
}
} // namespace

QString Language::letter()
{
    return currentLetter();
}

void Language::setLetter(const QString &letter)
{
    currentLetter() = letter;
}

QString SelectText(const QString &letter, const QString &german, const QString &english)
{
    return letter.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0 ? german : english;
}
