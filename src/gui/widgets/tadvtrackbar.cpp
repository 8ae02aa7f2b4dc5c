#include "gui/widgets/tadvtrackbar.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionSlider>

namespace {
const QColor kThumb(0, 0, 255);
const QColor kThumbBorder(166, 202, 240);
const QColor kSilver(192, 192, 192);
} // namespace

TAdvTrackBar::TAdvTrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::StrongFocus);
    m_stateColour = palette().color(QPalette::Button);
}

void TAdvTrackBar::setStateColour(const QColor &colour)
{
    if (colour == m_stateColour)
        return;
    m_stateColour = colour;
    update();
}

QSize TAdvTrackBar::sizeHint() const
{
    return {160, 24};
}

QSize TAdvTrackBar::minimumSizeHint() const
{
    return {60, 24};
}

void TAdvTrackBar::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool enabled = isEnabled();
    const int half = handle.width() / 2;
    const int left = half;
    const int right = width() - half - 1;
    const int middleY = height() / 2 - 2;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The slider channel.
    const QRectF channel(left, middleY - 3, right - left, 6);
    if (enabled) {
        QLinearGradient gradient(channel.topLeft(), channel.topRight());
        gradient.setColorAt(0, palette().color(QPalette::Button));
        gradient.setColorAt(1, m_stateColour);
        p.setBrush(gradient);
    } else {
        p.setBrush(kSilver);
    }
    p.setPen(QColor(128, 128, 128));
    p.drawRoundedRect(channel, 2, 2);

    // Marks at minimum, middle and maximum.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::black);
    const int tickTop = height() - TickHeight - 1;
    for (int x : {left, (left + right) / 2, right})
        p.drawLine(x, tickTop, x, tickTop + TickHeight - 1);

    // The thumb.
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF thumb(handle.center().x() - 5.5, middleY - 8, 11, 16);
    p.setPen(QPen(enabled ? kThumbBorder : kSilver.darker(120), 1.5));
    p.setBrush(enabled ? kThumb : kSilver);
    p.drawRoundedRect(thumb, 2, 2);
    if (hasFocus()) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
