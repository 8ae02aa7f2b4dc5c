#pragma once

#include <QColor>
#include <QFont>

class QPainter;
class QPalette;
class QRectF;
struct ThrottleChannelGeometry;

// Draws the throttle channel: point values above a bar from full brake to full throttle, the
// brake and throttle ranges coloured, the neutral band, the axis in ms below. The same drawing
// serves the Transmitter page (any painter on a widget) and the setup sheet (an image).

struct ThrottleChannelColours
{
    QColor text;
    QColor axis;
    QColor band;
    QColor brake;
    QColor throttle;
};

// Text and axis in the palette's text colour, the band in its mid tone; the two ranges keep
// their hues and take a lightness that stands out against the palette's window.
ThrottleChannelColours throttleChannelColours(const QPalette &palette);

// The height the drawing needs with a font: a text line above and below the bar.
int throttleChannelHeight(const QFont &font);
// The narrowest width in which the point values can still be told apart.
int throttleChannelMinimumWidth(const QFont &font);

// Draws into rect with the painter's font; leaves the painter as it found it.
void paintThrottleChannel(QPainter &painter, const QRectF &rect,
                          const ThrottleChannelGeometry &geometry,
                          const ThrottleChannelColours &colours);
