#pragma once

#include <QString>

#include <optional>

// A number the user typed for a bar, in the units its value box shows: "." or "," as the
// decimal separator, a decimal rounded to the nearest whole unit (a half away from zero),
// then limited to the bar's range as a move of the bar would be. Nothing when the text is
// not a number.
std::optional<int> TypedPosition(const QString &text, int minimum, int maximum);
