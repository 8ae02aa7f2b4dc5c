/*
 * Holds the German and English captions of message-box titles and buttons in one table ordered
 * like DialogText, plus a process-wide set of texts in force that starts German. SetDialogLanguage
 * copies between three sources: that set, a separately remembered German copy, and the table's
 * English column. dialogText reads the set in force, while dialogTextGerman and dialogTextEnglish
 * always read the fixed table.
 */
#include "base/dialogtexts.h"

#include <array>

namespace {

// A row's position is its DialogText value, so inserting a row without the matching enumerator
// shifts every later text.
struct TextPair
{
    const char *german;
    const char *english;
};

// UTF-8 literals, in the order of DialogText.
constexpr std::array<TextPair, DialogTextCount> kTable{{
    {"Warnung", "Warning"},
    {"Fehler", "Error"},
    {"Informationen", "Information"},
    {"Bestätigung", "Confirm"},
    {"&Ja", "&Yes"},
    {"&Nein", "&No"},
    {"OK", "OK"},
    {"Abbrechen", "Cancel"},
    {"&Hilfe", "&Help"},
    {"&Abbrechen", "&Abort"},
    {"&Wiederholen", "&Retry"},
    {"&Ignorieren", "&Ignore"},
    {"&Alle", "&All"},
    {"&Alle Nein", "N&o to All"},
    {"A&lle Ja", "Yes to &All"},
    {"Keine Hilfe verfügbar", "No help available"},
    {"Hilfe", "Help"},
    {"OK", "OK"},
    {"Abbrechen", "Cancel"},
    {"&Ja", "&Yes"},
    {"&Nein", "&No"},
    {"&Hilfe", "&Help"},
    {"&Schließen", "&Close"},
    {"&Ignorieren", "&Ignore"},
    {"&Wiederholen", "&Retry"},
    {"Abbrechen", "Abort"},
    {"&Alle", "&All"},
}};

using Texts = std::array<QString, DialogTextCount>;

// Built fresh from the table on each call; both static sets below start from it.
Texts germanTexts()
{
    Texts texts;
    for (int i = 0; i < DialogTextCount; ++i)
        texts[i] = QString::fromUtf8(kTable[i].german);
    return texts;
}

// The toolkit's own texts start out German, as on the original platform.
Texts &textsInForce()
{
    // Function-local static, created on first use, so lookups made before any SetDialogLanguage
    // call get the German forms.
    static Texts texts = germanTexts();
    return texts;
}

// A second copy, independent of the set in force: "Init" overwrites it and "D" restores from it.
Texts &rememberedGerman()
{
    static Texts texts = germanTexts();
    return texts;
}

} // namespace

QString dialogText(DialogText which)
{
    return textsInForce()[int(which)];
}

QString dialogTextGerman(DialogText which)
{
    return QString::fromUtf8(kTable[int(which)].german);
}

QString dialogTextEnglish(DialogText which)
{
    return QString::fromUtf8(kTable[int(which)].english);
}

bool SetDialogLanguage(const QString &mode)
{
    // Copies whatever is in force at that moment. If "Init" runs after "E", the remembered set is
    // English, and a later "D" brings back English.
    if (mode == QLatin1String("Init")) {
        rememberedGerman() = textsInForce();
    } else if (mode == QLatin1String("E")) {
        // English always comes straight from the table, not from the remembered copy.
        for (int i = 0; i < DialogTextCount; ++i)
            textsInForce()[i] = QString::fromUtf8(kTable[i].english);
    } else if (mode == QLatin1String("D")) {
        textsInForce() = rememberedGerman();
    } else {
        return false;
    }
    return true;
}
