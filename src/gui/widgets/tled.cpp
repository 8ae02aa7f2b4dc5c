/*
 * Draws a round LED in a fixed-size widget. setOn switches between the on colour and a much darker
 * form of it. paintEvent fills the circle with a radial gradient lit from the upper left.
 */
#include "gui/widgets/tled.h"

#include <QPainter>
#include <QRadialGradient>

TLed::TLed(QWidget *parent, const QColor &onColour) : QWidget(parent), m_onColour(onColour)
{
    // Fixed to the size hint, so layouts never stretch the LED.
    setFixedSize(sizeHint());
}

void TLed::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    update();
}

QColor TLed::currentColour() const
{
    // darker(350) divides the brightness by 3.5 for the unlit look.
    return m_on ? m_onColour : m_onColour.darker(350);
}

void TLed::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    // The highlight sits a fifth of the size up and left of the middle. Its lighter stop is
    // stronger when the LED is on.
    QRadialGradient gradient(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() / 1.4);
    gradient.setColorAt(0, currentColour().lighter(m_on ? 170 : 130));
    gradient.setColorAt(1, currentColour());
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(gradient);
    p.drawEllipse(r);
}
