#pragma once

#include <QString>

class SetupFileCommands;

// What the window does with its two mode lists once the user has answered.
enum class ModeChange
{
    Revert, // back to the mode held before the choice
    Keep    // the chosen mode stays (with or without standard values)
};

// The questions after a controller mode was chosen and stored: the hidden values of the
// controller follow the previous mode, so a warning comes first; then standard values for
// the new mode are offered (loaded through files), or the racer is reminded to check the
// battery type. modeText is the chosen entry's text.
ModeChange ConfirmControllerModeChange(SetupFileCommands &files, const QString &modeText);
