/*
 * Turns the four stored transmitter values into millisecond positions and axis fractions for the
 * throttle channel picture, and into a description in both languages. throttleChannelPointsOf
 * reads the values from the parameter table. throttleChannelGeometry converts them with PulseMs
 * and WidthMs, and fixes an axis that covers the usual travel and every point. It then expresses
 * each point, span and tick as a fraction through fractionOf. throttleChannelDescription reads the
 * same geometry, so the text matches the drawing.
 */
#include "editor/throttlechannel.h"

#include "editor/conversions.h"
#include "editor/numbertext.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Where a usual transmitter's travel lies; the axis only grows beyond it for points outside,
// so it stays put while the bars move within it.
constexpr double kAxisFromMs = 0.8;
constexpr double kAxisToMs = 2.2;
// The axis ends are moved outward to whole multiples of kAxisStepMs, and labelled ticks fall on
// multiples of kTickStepMs inside the axis.
constexpr double kAxisStepMs = 0.1;
constexpr double kTickStepMs = 0.5;

// A stretch with no positive length gives an empty span (0, 0), so inverted points draw nothing.
// This covers swapped ends and NaN. Otherwise both ends go through fractionOf and are clamped into
// 0..1.
ChannelSpan spanOf(const ThrottleChannelGeometry &g, double fromMs, double toMs)
{
    if (!(toMs > fromMs))
        return {};
    return {g.fractionOf(fromMs), g.fractionOf(toMs)};
}

QString ms(double value, int decimals)
{
    return formatFixed(value, decimals) + QStringLiteral(" ms");
}

} // namespace

// Maps ms linearly onto the axis and clamps the result: on an axis from 0.8 to 2.2 ms, 1.5 ms
// gives 0.7 / 1.4 = 0.5. A zero or negative length, as in a default geometry, yields 0 instead of
// dividing by zero.
double ThrottleChannelGeometry::fractionOf(double ms) const
{
    const double length = axisToMs - axisFromMs;
    if (!(length > 0.0))
        return 0.0;
    return std::clamp((ms - axisFromMs) / length, 0.0, 1.0);
}

ThrottleChannelGeometry throttleChannelGeometry(const ThrottleChannelPoints &points)
{
    ThrottleChannelGeometry g;
    g.fullBrakeMs = PulseMs(points.fullBrakePoint);
    g.neutralMs = PulseMs(points.neutralPoint);
    // A negative width counts as no band, so bandFromMs and bandToMs then both equal the neutral
    // point.
    g.widthMs = qMax(0.0, WidthMs(points.neutralPointWidth));
    g.fullThrottleMs = PulseMs(points.fullThrottle);
    // For example, neutral 1.5 ms and width 0.1 ms give a band from 1.45 to 1.55 ms.
    g.bandFromMs = g.neutralMs - g.widthMs / 2.0;
    g.bandToMs = g.neutralMs + g.widthMs / 2.0;

    // Whole steps, with a little slack so that 0.8 computed as 0.80000001 stays 0.8.
    const double low = std::min({kAxisFromMs, g.fullBrakeMs, g.bandFromMs, g.fullThrottleMs});
    const double high = std::max({kAxisToMs, g.fullBrakeMs, g.bandToMs, g.fullThrottleMs});
    // A full brake point at 0.75 ms moves the start to 0.7 ms. With all points inside 0.8 to 2.2
    // ms, the axis stays 0.8 to 2.2 ms.
    g.axisFromMs = std::floor(low / kAxisStepMs + 1e-6) * kAxisStepMs;
    g.axisToMs = std::ceil(high / kAxisStepMs - 1e-6) * kAxisStepMs;

    // These must come after the axis ends are set, because fractionOf reads them.
    g.fullBrake = g.fractionOf(g.fullBrakeMs);
    g.neutral = g.fractionOf(g.neutralMs);
    g.fullThrottle = g.fractionOf(g.fullThrottleMs);
    g.band = spanOf(g, g.bandFromMs, g.bandToMs);
    g.brake = spanOf(g, g.fullBrakeMs, g.bandFromMs);
    g.throttle = spanOf(g, g.bandToMs, g.fullThrottleMs);
    // The test uses strict gaps, so a full brake point touching the band counts as out of order.
    // The description then gets its warning clause.
    g.inOrder = g.fullBrakeMs < g.bandFromMs && g.bandToMs < g.fullThrottleMs;

    // Ticks start at the first multiple of 0.5 ms at or above the axis start. The 1e-9 keeps an
    // end tick that rounding puts just past the axis end. An axis from 0.7 to 2.2 ms gives ticks
    // 1.0, 1.5 and 2.0.
    for (double tick = std::ceil(g.axisFromMs / kTickStepMs - 1e-6) * kTickStepMs;
         tick <= g.axisToMs + 1e-9; tick += kTickStepMs) {
        g.ticksMs.append(tick);
        g.ticks.append(g.fractionOf(tick));
    }
    return g;
}

ThrottleChannelPoints throttleChannelPointsOf(const TObject_Quorix &q)
{
    const TObject_QuorixBaseDat &t = q.ParamTable;
    // The braced order must follow the members of ThrottleChannelPoints: full brake, neutral,
    // width, full throttle.
    return {t.GetValue(ParamId::FullBrakePoint), t.GetValue(ParamId::NeutralPoint),
            t.GetValue(ParamId::NeutralPointWidth), t.GetValue(ParamId::FullThrottle)};
}

TextPair throttleChannelName()
{
    return {QStringLiteral("Gaskanal"), QStringLiteral("Throttle channel")};
}

TextPair throttleChannelDescription(const ThrottleChannelGeometry &g)
{
    const QString brake = ms(g.fullBrakeMs, 3);
    const QString neutral = ms(g.neutralMs, 3);
    const QString width = ms(g.widthMs, 4);
    const QString from = ms(g.bandFromMs, 3);
    const QString to = ms(g.bandToMs, 3);
    const QString full = ms(g.fullThrottleMs, 3);
    // The ranges are the gaps between the band and the outer points. They show 0 rather than a
    // negative figure when the points overlap.
    const QString brakeRange = ms(qMax(0.0, g.bandFromMs - g.fullBrakeMs), 3);
    const QString throttleRange = ms(qMax(0.0, g.fullThrottleMs - g.bandToMs), 3);
    TextPair text{QStringLiteral("Vollbremspunkt %1, Neutralpunkt %2 (Breite %3: %4 bis %5), "
                                 "Vollgaspunkt %6; Bremsweg %7, Gasweg %8")
                      .arg(brake, neutral, width, from, to, full, brakeRange, throttleRange),
                  QStringLiteral("Full brake point %1, neutral point %2 (width %3: %4 to %5), "
                                 "full throttle %6; brake range %7, throttle range %8")
                      .arg(brake, neutral, width, from, to, full, brakeRange, throttleRange)};
    if (!g.inOrder) {
        text.german += QStringLiteral("; die Punkte liegen nicht in der Reihenfolge Bremse, "
                                      "Neutral, Gas");
        text.english += QStringLiteral("; the points are not in the order brake, neutral, "
                                       "throttle");
    }
    return text;
}

TextPair brakeRangeCaption()
{
    return {QStringLiteral("Bremse"), QStringLiteral("Brake")};
}

TextPair throttleRangeCaption()
{
    return {QStringLiteral("Gas"), QStringLiteral("Throttle")};
}
