#pragma once

#include <QMargins>
#include <QRect>

// Where a window goes inside the work area of its screen (the screen minus task bars and
// panels). The rectangles are the window's inside (what QWidget::geometry() gives); `frame`
// is what the window system adds around it (title bar and borders, nothing before the
// window system has told), and the whole frame stays inside the area.

// The window at its size, centred, a half pixel rounded to even; a window too large for the
// area fills it in that direction.
QRect CentredInWorkArea(QSize size, QMargins frame, const QRect &area);

// A kept rectangle made whole on the area: no larger than the area, moved in where it
// reached out.
QRect KeptInWorkArea(const QRect &inside, QMargins frame, const QRect &area);
