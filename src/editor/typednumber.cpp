#include "editor/typednumber.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

std::optional<int> TypedPosition(const QString &text, int minimum, int maximum)
{
    QString number = text.trimmed();
    // German users write a decimal comma; there are no thousands separators to confuse.
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double limited = std::clamp(std::round(value), double(minimum), double(maximum));
    return int(limited);
}
