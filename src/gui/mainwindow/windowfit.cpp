/*
 * Computes where a window's inside goes in a work area, one axis at a time. CentredInWorkArea and
 * KeptInWorkArea each run one Span helper once for x and once for y, then join the two results.
 * The directions never affect each other, and in both of them the frame margins stay inside the
 * area.
 */
#include "gui/mainwindow/windowfit.h"

#include <QtGlobal>

#include <cmath>

namespace {

// One direction: the start and length of the window's inside.
struct Span
{
    int start;
    int length;
};

// Example: length 800, frame 1 and 1, area from 0 and 1000 long: outer is 802, the offset is
// round(99.0) = 99, and the start is 100. A window with its frame as large as the area or larger
// takes the area's whole inside.
Span centred(int length, int before, int after, int areaStart, int areaLength)
{
    const int outer = length + before + after;
    if (outer >= areaLength)
        return {areaStart + before, qMax(0, areaLength - before - after)};
    // Half to even, as the placement of the window has always been rounded.
    const int offset = int(std::nearbyint((areaLength - outer) / 2.0));
    return {areaStart + offset + before, length};
}

Span kept(int start, int length, int before, int after, int areaStart, int areaLength)
{
    const int inner = qMax(0, areaLength - before - after);
    length = qMin(length, inner);
    const int lowest = areaStart + before;
    // Length was cut to inner, so highest is never below lowest and qBound gets a valid range; a
    // start too far out moves back to the nearer edge.
    const int highest = areaStart + areaLength - after - length;
    return {qBound(lowest, start, highest), length};
}

} // namespace

QRect CentredInWorkArea(QSize size, QMargins frame, const QRect &area)
{
    const Span x = centred(size.width(), frame.left(), frame.right(), area.left(), area.width());
    const Span y = centred(size.height(), frame.top(), frame.bottom(), area.top(), area.height());
    return {x.start, y.start, x.length, y.length};
}

QRect KeptInWorkArea(const QRect &inside, QMargins frame, const QRect &area)
{
    const Span x =
        kept(inside.left(), inside.width(), frame.left(), frame.right(), area.left(), area.width());
    const Span y =
        kept(inside.top(), inside.height(), frame.top(), frame.bottom(), area.top(), area.height());
    return {x.start, y.start, x.length, y.length};
}
