#include "editor/numbertext.h"

#include <cmath>
#include <limits>

double roundHalfEven(double x)
{
    if (!std::isfinite(x))
        return x;
    const double floored = std::floor(x);
    const double diff = x - floored;
    if (diff < 0.5)
        return floored;
    if (diff > 0.5)
        return floored + 1.0;
    return std::fmod(floored, 2.0) == 0.0 ? floored : floored + 1.0;
}

double roundHalfUp(double x)
{
    return std::trunc(x + 0.5);
}

QString formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("---");
    if (decimals < 0)
        decimals = 0;
    if (decimals > 9)
        decimals = 9;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Below 1e9 the scaled value can be snapped to a millionth first, which removes the
    // binary noise of decimal constants (1.5005 is stored as 1.50049999...). Above it the
    // noise lies far beyond the shown digits.
    if (std::abs(scaled) < 1e9) {
        const double snapped = std::round(scaled * 1e6) / 1e6;
        double rounded = std::round(snapped); // a half away from zero
        if (rounded == 0.0)
            rounded = 0.0; // drops the sign of a negative zero
        return QString::number(rounded / scale, 'f', decimals);
    }
    return QString::number(value, 'f', decimals);
}

int clampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}
