/*
 * Fits a window's inside plus its frame margins into a work area one axis at a time: centred for
 * new windows, kept for remembered places. Saving stores the normal rectangle with exclusive right
 * and bottom edges. Restoring clamps that rectangle to the current work area.
 */
#include "gui/widgets/windowfit.h"

#include "files/windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtGlobal>

#include <cmath>

namespace {

// One direction: the start and length of the window's inside.
struct Span
{
    int start;
    int length;
};

Span centred(int length, int before, int after, int areaStart, int areaLength)
{
    const int outer = length + before + after;
    // A framed window as large as the area or larger fills it, and its inside shrinks by the
    // frame.
    if (outer >= areaLength)
        return {areaStart + before, qMax(0, areaLength - before - after)};
    // Half to even, as the placement of the window has always been rounded.
    const int offset = int(std::nearbyint((areaLength - outer) / 2.0));
    return {areaStart + offset + before, length};
}

Span kept(int start, int length, int before, int after, int areaStart, int areaLength)
{
    // The length is cut to what fits first, so for an area at least as large as the frame, highest
    // is not below lowest.
    const int inner = qMax(0, areaLength - before - after);
    length = qMin(length, inner);
    const int lowest = areaStart + before;
    const int highest = areaStart + areaLength - after - length;
    // Area 0 to 1000, frame 5 and 25, inside at 900 with length 200: highest is 775, so the start
    // becomes 775.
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

void SaveWindowPlace(const QWidget &window, const QString &settingsFile, const QString &section)
{
    // A maximized window's geometry is the maximized one, so the normal geometry is stored. The +1
    // turns QRect's inclusive edges into exclusive ones.
    const QRect r = window.isMaximized() ? window.normalGeometry() : window.geometry();
    SaveWindowPlacement(
        settingsFile, section,
        {r.left(), r.top(), r.right() + 1, r.bottom() + 1, window.isMaximized(), true});
}

bool RestoreWindowPlace(QWidget &window, const QString &settingsFile, const QString &section,
                        QMargins frame, QRect area)
{
    const WindowPlacement kept = LoadWindowPlacement(settingsFile, section);
    if (!kept.Complete)
        return false;
    // Takes the 1 back off the stored exclusive edges.
    const QRect place(QPoint(kept.Left, kept.Top), QPoint(kept.Right - 1, kept.Bottom - 1));
    // A null area uses the screen under the place's centre, which falls back to the primary screen
    // when that screen is gone.
    const QRect inside =
        KeptInWorkArea(place, frame, area.isNull() ? WorkAreaAt(place.center()) : area);
    // The minimum is lowered first, since setGeometry can't go below it.
    window.setMinimumSize(window.minimumSize().boundedTo(inside.size()));
    window.setGeometry(inside);
    // The normal geometry is set before maximizing, so un-maximizing returns to it.
    if (kept.Maximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}

QRect WorkAreaAt(QPoint point)
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // An empty rectangle when there is no screen at all.
    return screen ? screen->availableGeometry() : QRect();
}
