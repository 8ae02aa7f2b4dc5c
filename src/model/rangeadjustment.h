#pragma once

#include <QString>

// One value brought into its range: by a settings file's load when the file holds more than
// the field can take, or by the editor's ranges before it is shown or sent.
struct RangeAdjustment
{
    QString key; // the settings key
    int given = 0;
    int kept = 0;

    friend bool operator==(const RangeAdjustment &, const RangeAdjustment &) = default;
};
