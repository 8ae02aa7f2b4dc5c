/*
 * Turns a left-button double click into doubleClicked, then passes the event on to QLabel as
 * usual.
 */
#include "gui/widgets/trefmarkerlabel.h"

#include <QMouseEvent>

TRefMarkerLabel::TRefMarkerLabel(QWidget *parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
}

void TRefMarkerLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}
