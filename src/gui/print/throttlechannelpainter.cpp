#include "gui/print/throttlechannelpainter.h"

#include "editor/numbertext.h"
#include "editor/throttlechannel.h"

#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <utility>

namespace {

constexpr qreal kBarHeight = 14.0;
constexpr qreal kTickLength = 4.0;
constexpr qreal kGap = 2.0;

bool isDark(const QColor &colour)
{
    return colour.lightnessF() < 0.5;
}

// The text colour that reads on a filled range.
QColor textOn(const QColor &fill)
{
    return isDark(fill) ? QColor(Qt::white) : QColor(Qt::black);
}

// Draws text centred on x unless it would overlap a text already drawn on its line (the
// spans in taken); keeps it inside the rect.
void centredText(QPainter &painter, const QRectF &rect, qreal x, qreal top, const QString &text,
                 QList<std::pair<qreal, qreal>> &taken)
{
    const QFontMetricsF metrics(painter.font());
    const qreal width = metrics.horizontalAdvance(text);
    const qreal left = qBound(rect.left(), x - width / 2.0, rect.right() - width);
    for (const auto &[from, to] : std::as_const(taken))
        if (left < to + 2.0 && left + width + 2.0 > from)
            return;
    painter.drawText(QPointF(left, top + metrics.ascent()), text);
    taken.append({left, left + width});
}

} // namespace

ThrottleChannelColours throttleChannelColours(const QPalette &palette)
{
    ThrottleChannelColours c;
    c.text = palette.color(QPalette::WindowText);
    c.axis = palette.color(QPalette::WindowText);
    c.band = palette.color(QPalette::Mid);
    const bool darkPage = isDark(palette.color(QPalette::Window));
    c.brake = darkPage ? QColor(200, 70, 60) : QColor(235, 110, 95);
    c.throttle = darkPage ? QColor(50, 150, 60) : QColor(110, 200, 100);
    return c;
}

int throttleChannelHeight(const QFont &font)
{
    const QFontMetricsF metrics(font);
    return int(std::ceil(2 * metrics.height() + kBarHeight + kTickLength + 3 * kGap));
}

int throttleChannelMinimumWidth(const QFont &font)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("0.000")) * 7));
}

void paintThrottleChannel(QPainter &painter, const QRectF &rect, const ThrottleChannelGeometry &g,
                          const ThrottleChannelColours &colours)
{
    painter.save();
    const QFontMetricsF metrics(painter.font());
    // Room for half a point value on either side, so values at the ends stay whole.
    const qreal margin = metrics.horizontalAdvance(QStringLiteral("0.000")) / 2.0 + 1.0;
    const qreal left = rect.left() + margin;
    const qreal width = qMax(1.0, rect.width() - 2 * margin);
    const qreal barTop = rect.top() + metrics.height() + kGap;
    const QRectF bar(left, barTop, width, kBarHeight);
    const auto xOf = [&](double fraction) { return left + fraction * width; };
    const auto spanRect = [&](const ChannelSpan &span) {
        return QRectF(xOf(span.from), barTop, xOf(span.to) - xOf(span.from), kBarHeight);
    };

    painter.setPen(Qt::NoPen);
    const auto fillRange = [&](const ChannelSpan &span, const QColor &fill,
                               const QString &caption) {
        if (span.isEmpty())
            return;
        const QRectF r = spanRect(span);
        painter.setBrush(fill);
        painter.drawRect(r);
        if (metrics.horizontalAdvance(caption) + 4 <= r.width() &&
            metrics.height() <= kBarHeight + 2) {
            painter.setPen(textOn(fill));
            painter.drawText(r, Qt::AlignCenter, caption);
            painter.setPen(Qt::NoPen);
        }
    };
    fillRange(g.brake, colours.brake, brakeRangeCaption().picked());
    fillRange(g.throttle, colours.throttle, throttleRangeCaption().picked());
    if (!g.band.isEmpty()) {
        painter.setBrush(colours.band);
        // A band narrower than a pixel still shows.
        QRectF r = spanRect(g.band);
        if (r.width() < 2.0)
            r.adjust(-(2.0 - r.width()) / 2.0, 0, (2.0 - r.width()) / 2.0, 0);
        painter.drawRect(r);
    }

    painter.setBrush(Qt::NoBrush);
    QColor outline = colours.axis;
    outline.setAlphaF(0.6f);
    painter.setPen(QPen(outline, 1.0));
    painter.drawRect(bar);

    // The three points: a line through the bar for each.
    painter.setPen(QPen(colours.axis, 2.0));
    for (double fraction : {g.fullBrake, g.neutral, g.fullThrottle})
        painter.drawLine(QPointF(xOf(fraction), barTop - kGap),
                         QPointF(xOf(fraction), barTop + kBarHeight + kGap));
    // Full brake and full throttle above the bar (the distance rule keeps them apart),
    // neutral below it, before the axis values, which give way to it.
    painter.setPen(colours.text);
    const qreal tickTop = barTop + kBarHeight;
    const qreal labelTop = tickTop + kTickLength + kGap;
    QList<std::pair<qreal, qreal>> above;
    for (const auto &[fraction, ms] :
         {std::pair{g.fullBrake, g.fullBrakeMs}, std::pair{g.fullThrottle, g.fullThrottleMs}})
        centredText(painter, rect, xOf(fraction), rect.top(), formatFixed(ms, 3), above);
    QList<std::pair<qreal, qreal>> below;
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    centredText(painter, rect, xOf(g.neutral), labelTop, formatFixed(g.neutralMs, 3), below);
    painter.restore();
    painter.save();

    // The axis: ticks every half millisecond and their values, the last with the unit.
    painter.setPen(QPen(outline, 1.0));
    for (double fraction : g.ticks)
        painter.drawLine(QPointF(xOf(fraction), tickTop),
                         QPointF(xOf(fraction), tickTop + kTickLength));
    painter.setPen(colours.text);
    for (int i = 0; i < g.ticks.size(); ++i) {
        QString text = formatFixed(g.ticksMs.at(i), 1);
        if (i == g.ticks.size() - 1)
            text += QStringLiteral(" ms");
        centredText(painter, rect, xOf(g.ticks.at(i)), labelTop, text, below);
    }
    painter.restore();
}
