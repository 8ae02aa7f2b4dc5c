#pragma once

#include <QMargins>
#include <QRect>
#include <QString>

class QWidget;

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

// A window's place kept in a section of the settings file: its normal rectangle and whether
// it was maximized. Every window that keeps its place goes through these two.
void SaveWindowPlace(const QWidget &window, const QString &settingsFile, const QString &section);
// Puts the window where the section keeps it, made whole on the work area (for a null area,
// that of the screen the kept place is on), and maximized again when it was. False, leaving
// the window where it is, when the section keeps no whole place.
bool RestoreWindowPlace(QWidget &window, const QString &settingsFile, const QString &section,
                        QMargins frame = {}, QRect area = {});
// The work area of the screen a point is on, the primary screen's when it is on none.
QRect WorkAreaAt(QPoint point);
