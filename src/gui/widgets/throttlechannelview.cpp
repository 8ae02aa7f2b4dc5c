/*
 * Shows the throttle channel drawing in a widget and keeps its accessible texts current. setPoints
 * recomputes m_geometry only when the points differ. applyTexts renews the name, description and
 * tooltip, and repaints when the language letter changed. paintEvent hands the geometry and the
 * palette's colours to paintThrottleChannel.
 */
#include "gui/widgets/throttlechannelview.h"

#include "base/language.h"
#include "gui/print/throttlechannelpainter.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QPainter>

namespace {

// Screen readers announce the picture as a graphic, with its name and description.
QAccessibleInterface *accessibleChannel(const QString &key, QObject *object)
{
    // Matches this class's name. Returning nullptr for every other object lets Qt look elsewhere
    // for an interface.
    if (key == QLatin1String("ThrottleChannelView") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

ThrottleChannelView::ThrottleChannelView(QWidget *parent)
    : QWidget(parent), m_geometry(throttleChannelGeometry(m_points))
{
    // A function-local static, so only the first view constructed installs the factory.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleChannel);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Gives the view its name and description before any setPoints call.
    applyTexts();
}

void ThrottleChannelView::setPoints(const ThrottleChannelPoints &points)
{
    // Nothing to do when neither the points nor the language changed since the texts were last
    // set.
    if (points == m_points && m_textLanguage == Language::letter())
        return;
    if (points != m_points) {
        m_points = points;
        m_geometry = throttleChannelGeometry(points);
        update();
    }
    // Also runs when only the language changed, so the texts follow it.
    applyTexts();
}

void ThrottleChannelView::applyTexts()
{
    const QString name = throttleChannelName().picked();
    const QString description = throttleChannelDescription(m_geometry).picked();
    if (accessibleName() != name)
        setAccessibleName(name);
    if (accessibleDescription() != description) {
        setAccessibleDescription(description);
        // The tooltip mirrors the description and changes only with it.
        setToolTip(description);
    }
    if (m_textLanguage != Language::letter()) {
        m_textLanguage = Language::letter();
        update(); // the range captions inside the bar
    }
}

QSize ThrottleChannelView::sizeHint() const
{
    // Seven widths of "0.000" in the current font wide, and two text lines plus the bar high.
    return {throttleChannelMinimumWidth(font()), throttleChannelHeight(font())};
}

QSize ThrottleChannelView::minimumSizeHint() const
{
    // Layouts cannot shrink the view below the size hint.
    return sizeHint();
}

void ThrottleChannelView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintThrottleChannel(painter, QRectF(rect()), m_geometry, throttleChannelColours(palette()));
}

void ThrottleChannelView::changeEvent(QEvent *event)
{
    // A font change alters the size hints, hence updateGeometry. A palette change only needs a
    // repaint.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}
