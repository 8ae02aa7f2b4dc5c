/*
 * A horizontal slider that paints itself and turns some keys into requests to type a value.
 * event() claims Enter, Return and F2 before window shortcuts see them. keyPressEvent then emits
 * valueEditRequested for those keys, or for a digit, sign or separator, and passes every other key
 * to QSlider. The mouse handlers share m_mouseHeld, so one press-release pair gives one
 * mousePressed and one mouseReleased however many buttons take part. paintEvent asks the style
 * only for the handle rectangle, and draws its own channel, marks and thumb around it.
 */
#include "gui/widgets/tadvtrackbar.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionSlider>

namespace {
const QColor kThumb(0, 0, 255);
const QColor kThumbBorder(166, 202, 240);
const QColor kSilver(192, 192, 192);

bool isEditKey(const QKeyEvent *event)
{
    // The keypad flag is masked out so keypad Enter counts. Any other modifier, such as
    // Ctrl+Enter, leaves the key to the slider.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    const int key = event->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2;
}

// A key that starts a typed number: a digit, a sign or a decimal separator.
QString typedStart(const QKeyEvent *event)
{
    // Shift is masked out too, so a digit or sign typed with Shift still starts a number.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::NoModifier || event->text().size() != 1)
        return {};
    const QChar c = event->text().front();
    // Both '.' and ',' are accepted as the separator; the text is passed on exactly as typed.
    return c.isDigit() || c == u'-' || c == u'.' || c == u',' ? event->text() : QString();
}
} // namespace

TAdvTrackBar::TAdvTrackBar(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::NoTicks);
    setFocusPolicy(Qt::StrongFocus);
    // Starts at the button colour, so until setStateColour is called the gradient is one flat
    // tone.
    m_stateColour = palette().color(QPalette::Button);
}

void TAdvTrackBar::setStateColour(const QColor &colour)
{
    // An unchanged colour skips the repaint.
    if (colour == m_stateColour)
        return;
    m_stateColour = colour;
    update();
}

bool TAdvTrackBar::event(QEvent *event)
{
    // F2 is also the window's shortcut for the options; on a focused bar it types the value.
    if (event->type() == QEvent::ShortcutOverride && isEditKey(static_cast<QKeyEvent *>(event))) {
        // Accepting the override makes Qt deliver the key to this bar as a KeyPress instead of
        // firing the window's shortcut.
        event->accept();
        return true;
    }
    return QSlider::event(event);
}

void TAdvTrackBar::keyPressEvent(QKeyEvent *event)
{
    if (isEditKey(event)) {
        // Empty text means the box opens with nothing typed yet.
        Q_EMIT valueEditRequested(QString());
        event->accept();
        return;
    }
    if (const QString typed = typedStart(event); !typed.isEmpty()) {
        Q_EMIT valueEditRequested(typed);
        event->accept();
        return;
    }
    // Arrows, page keys and the rest keep QSlider's behaviour.
    QSlider::keyPressEvent(event);
}

void TAdvTrackBar::mousePressEvent(QMouseEvent *event)
{
    // A second button pressed while one is held belongs to the same press.
    if (!m_mouseHeld && isEnabled()) {
        // Emitted before QSlider handles the press, so listeners still see the value from before
        // the press.
        m_mouseHeld = true;
        Q_EMIT mousePressed();
    }
    QSlider::mousePressEvent(event);
}

void TAdvTrackBar::mouseReleaseEvent(QMouseEvent *event)
{
    // QSlider handles the release first, so the final value is in place when mouseReleased fires.
    QSlider::mouseReleaseEvent(event);
    // buttons() lists the buttons still held after this release. With left down, then right down,
    // then right up, the press does not end; the later left up ends it.
    if (m_mouseHeld && event->buttons() == Qt::NoButton) {
        m_mouseHeld = false;
        Q_EMIT mouseReleased();
    }
}

void TAdvTrackBar::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    // The size hints depend on compact, so the layout is told to ask again.
    updateGeometry();
    update();
}

QSize TAdvTrackBar::sizeHint() const
{
    // Width 160 in both modes; the height is 24 normally and 20 when compact.
    return {160, m_compact ? 20 : 24};
}

QSize TAdvTrackBar::minimumSizeHint() const
{
    return {m_compact ? 40 : 60, m_compact ? 20 : 24};
}

void TAdvTrackBar::paintEvent(QPaintEvent *)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool enabled = isEnabled();
    // The channel starts half a handle width in from each side, so the thumb centre can reach both
    // ends. A 20-pixel handle in a 160-wide bar gives left 10 and right 149.
    const int half = handle.width() / 2;
    const int left = half;
    const int right = width() - half - 1;
    // At height 24, middleY is 10 and the channel spans rows 7 to 13.
    const int middleY = height() / 2 - 2;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);

    // The slider channel.
    const QRectF channel(left, middleY - 3, right - left, 6);
    if (enabled) {
        // Runs left to right, from the button face at the minimum to the state colour at the
        // maximum.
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
    // Antialiasing is off for these lines so the one-pixel marks fall on whole pixels.
    p.setPen(Qt::black);
    // At height 24, tickTop is 19 and each mark runs from row 19 to row 22.
    const int tickTop = height() - TickHeight - 1;
    for (int x : {left, (left + right) / 2, right})
        p.drawLine(x, tickTop, x, tickTop + TickHeight - 1);

    // The thumb.
    p.setRenderHint(QPainter::Antialiasing, true);
    const int thumbHalf = m_compact ? 7 : 8;
    // The thumb is always 11 wide, centred on the style's handle centre, whatever the style's
    // handle width. It is 16 high, or 14 when compact, around middleY.
    const QRectF thumb(handle.center().x() - 5.5, middleY - thumbHalf, 11, 2 * thumbHalf);
    p.setPen(QPen(enabled ? kThumbBorder : kSilver.darker(120), 1.5));
    p.setBrush(enabled ? kThumb : kSilver);
    p.drawRoundedRect(thumb, 2, 2);
}
