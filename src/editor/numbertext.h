#pragma once

#include <QString>

// The two rounding rules of the editor's conversions and the fixed-decimals number text.
// The difference between the rules is visible: 300.5 rounds to 300, but half up to 301.

// Nearest integer, a half to the even neighbour (300.5 -> 300, 301.5 -> 302).
double roundHalfEven(double x);

// truncate(x + 0.5): meant for non-negative values (a half goes up).
double roundHalfUp(double x);

// value with exactly `decimals` decimals and "." as separator, a decimal half rounded away
// from zero ("0.00" of 2.675 is "2.68", although the binary 2.675 lies a little below).
// A value that is not a number or infinite gives "---", so no "nan" or "inf" reaches a label;
// a negative value that rounds to zero gives no minus sign.
QString formatFixed(double value, int decimals);

// Bounded conversion to int: NaN gives 0, values beyond the int range give its limits.
int clampToInt(double value);
