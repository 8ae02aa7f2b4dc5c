/*
 * Settles an Autogas edit against the AutoBrake rule. When either value is 0 the edit stands
 * without a question. Otherwise the user is asked in German or English through pickText, and only
 * Yes keeps the edit with AutoBrake cleared.
 */
#include "editor/autogasrule.h"

#include "base/language.h"
#include "base/prompt.h"
#include "model/tobject_quorix.h"

AutogasEdit ResolveAutogasEdit(const TObject_Quorix &data)
{
    if (data.Fixed.AutoBrake == 0 || data.Fixed.Autogas == 0)
        return AutogasEdit::Keep;
    const QString text = pickText(
        QStringLiteral("Achtung : Autogas funktioniert nur wenn AutoBremse auf 0% eigestellt "
                       "ist!\nWert für Autogas trotzdem einstellen (Autobremse wird auf 0% "
                       "gestellt)?"),
        QStringLiteral("Attention : For Autogas to work it is necessary to set Autobrake to "
                       "0%!\nApply value for autogas (Autobrake is set to 0%)?"));
    return prompt().ask(PromptKind::Information, text, PromptButton::Yes | PromptButton::No) ==
                   PromptButton::Yes
               ? AutogasEdit::KeepWithoutAutoBrake
               : AutogasEdit::PutBack;
}
