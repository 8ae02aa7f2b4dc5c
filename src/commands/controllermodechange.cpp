/*
 * Asks the follow-up questions after a controller mode was chosen, first a warning about the
 * hidden values and then whether to load standard values for the new mode.
 * ConfirmControllerModeChange turns the answers into Keep or Revert, and only a Yes to the warning
 * can lead to Keep. The standard values are loaded through SetupFileCommands.
 */
#include "commands/controllermodechange.h"

#include "base/language.h"
#include "base/prompt.h"
#include "commands/setupfilecommands.h"

namespace {

// Returns the German or English warning through pickText; the embedded line breaks lay out the
// message box text.
QString hiddenValuesWarning()
{
    return pickText(
        QStringLiteral("Warnung: Hinterlegte Werte im Hintergrund werden vom vorherigen Modus \n"
                       "übernommen und können nur durch einen Werksreset rückgängig gemacht "
                       "werden. \n"
                       "Wechseln Sie den Modus mit dem Sender, wenn Sie die hinterlegten Werte "
                       "nicht \n"
                       "übernehmen wollen, z. B. Wechsel von Sport-Motor-Modus auf "
                       "Modified-Motor-Modus. \n"
                       "Wollen Sie die Werte im Hintergrund auf den neuen Modus kopieren?"),
        QStringLiteral("Warning: Hidden values for Stock or modified modes will be exchanged by "
                       "the \n"
                       "values of the last used mode. These values can only be set back with a "
                       "factory reset. \n"
                       "Change the Mode with the transmitter, if you don't want to change the "
                       "hidden \n"
                       "values for the different modes. \n"
                       "Example: If you change from a Stock-Mode 6-8 to a Modified-Mode 0-5.\n"
                       "If you want to copy a Mode into a new Mode, go on."));
}

} // namespace

ModeChange ConfirmControllerModeChange(SetupFileCommands &files, const QString &modeText)
{
    // Any answer but Yes, such as Cancel or closing the box, reverts at once, so no second
    // question is asked.
    if (prompt().ask(PromptKind::Warning, hiddenValuesWarning(),
                     PromptButton::Yes | PromptButton::Cancel) != PromptButton::Yes)
        return ModeChange::Revert;
    const PromptButton standard = prompt().ask(
        PromptKind::Information,
        pickText(QStringLiteral("Standardwerte für ") + modeText + QStringLiteral(" einstellen?"),
                 QStringLiteral("Do you want to set standard values for ") + modeText),
        PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    switch (standard) {
    case PromptButton::Yes:
        // Yes loads the standard values; only a cancelled load reverts, and any other outcome
        // keeps the new mode.
        return files.LoadStandardValues() == SetupFileCommands::StandardValues::Cancelled
                   ? ModeChange::Revert
                   : ModeChange::Keep;
    case PromptButton::No:
        // No keeps the mode without loading standard values and reminds the racer to check the
        // battery type.
        prompt().warn(
            pickText(QStringLiteral("Achtung bitte den Akkutyp (NiMh-LiPo) überprüfen!"),
                     QStringLiteral("Warning : Please check your battery type(NiMh-LiPo)")));
        return ModeChange::Keep;
    // Cancel, or any other button, reverts.
    default:
        return ModeChange::Revert;
    }
}
