/*
 * Builds one widget from a caption, a marker picture with a clickable overlay on top, and a
 * QCheckBox inside a rounded frame at the right edge, laid out right to left. The frame colour
 * comes from comparing the box with the reference state and the undefined flag; it is rechecked on
 * every toggle and reference change. The marker is drawn from the reference state, enabled state
 * and colours, and only when they differ from the last drawing. A double click on the overlay sets
 * the box to the reference state through the normal toggled path.
 */
#include "gui/widgets/tquorixcheckbox.h"

#include "gui/widgets/trefmarkerlabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int kPart = 19; // marker and frame are 19 x 19 pixels
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(75, 213, 30);
} // namespace

TQuorixCheckBox::TQuorixCheckBox(QWidget *parent)
    : QWidget(parent), m_caption(new QLabel(this)), m_markerPicture(new QLabel(this)),
      m_overlay(new TRefMarkerLabel(this)), m_box(new QCheckBox(this)),
      m_face(palette().color(QPalette::Button))
{
    resize(120, kPart);
    m_box->setFixedSize(13, 13);
    m_box->setFocusPolicy(Qt::StrongFocus);
    // The transparent overlay is raised above the picture so it takes the double clicks while the
    // picture shows through.
    m_overlay->setAttribute(Qt::WA_TranslucentBackground);
    m_overlay->raise();
    // Focus given to the widget goes to the check box.
    setFocusProxy(m_box);
    connect(m_box, &QCheckBox::toggled, this, &TQuorixCheckBox::boxToggled);
    connect(m_overlay, &TRefMarkerLabel::doubleClicked, this,
            &TQuorixCheckBox::markerDoubleClicked);
    // m_frameColour starts invalid, so this first check always stores a colour.
    updateFrame();
    redrawMarker();
    layoutParts();
}

void TQuorixCheckBox::setUndefined(bool undefined)
{
    m_undefined = undefined;
    updateFrame();
}

// A new reference can make a matching box differ, so the frame is rechecked as well as the marker.
void TQuorixCheckBox::setSaveDatState(bool state)
{
    m_saveDatState = state;
    redrawMarker();
    updateFrame();
}

void TQuorixCheckBox::setLabelPosTop(int top)
{
    m_labelPosTop = top;
    layoutParts();
}

void TQuorixCheckBox::setDistanceCheckBox(int distance)
{
    m_distance = distance;
    layoutParts();
}

QString TQuorixCheckBox::Caption() const
{
    return m_caption->text();
}

void TQuorixCheckBox::setCaption(const QString &caption)
{
    // An unchanged caption skips relayout. The text also becomes the tool tip and the accessible
    // name, so a cut caption stays readable.
    if (caption == m_caption->text())
        return;
    m_caption->setText(caption);
    m_caption->setToolTip(caption);
    m_box->setAccessibleName(caption);
    layoutParts();
    updateGeometry();
}

QFont TQuorixCheckBox::LabelFont() const
{
    return m_caption->font();
}

void TQuorixCheckBox::setLabelFont(const QFont &font)
{
    m_caption->setFont(font);
    layoutParts();
}

bool TQuorixCheckBox::Checked() const
{
    return m_box->isChecked();
}

void TQuorixCheckBox::setChecked(bool checked)
{
    m_box->setChecked(checked);
}

bool TQuorixCheckBox::checkEnabled() const
{
    return m_box->isEnabled();
}

void TQuorixCheckBox::setCheckEnabled(bool enabled)
{
    m_box->setEnabled(enabled);
}

// Unlike setCheckEnabled, this covers the caption, box and overlay, and changes the frame outline,
// but not the widget's own enabled state.
void TQuorixCheckBox::setEnabled_All(bool enabled)
{
    m_enabledAll = enabled;
    m_caption->setEnabled(enabled);
    m_box->setEnabled(enabled);
    m_overlay->setEnabled(enabled);
    redrawMarker();
    update();
}

QColor TQuorixCheckBox::frameOutline() const
{
    return m_enabledAll ? QColor(Qt::black) : QColor(128, 128, 128);
}

// The frame changes before the signal, so handlers see the new colour. m_silent suppresses only
// the signal.
void TQuorixCheckBox::boxToggled()
{
    updateFrame();
    if (!m_silent)
        Q_EMIT checkBoxClick();
}

void TQuorixCheckBox::markerDoubleClicked()
{
    // setChecked emits toggled only on a change, so on a box that already matches only
    // dblClickSaveDat follows.
    setChecked(m_saveDatState);
    Q_EMIT dblClickSaveDat();
}

// A difference from the reference outranks undefined, so an undefined box that differs is red.
// Only the frame's area is repainted, and only when the colour changes.
void TQuorixCheckBox::updateFrame()
{
    QColor colour = kGreen;
    if (m_box->isChecked() != m_saveDatState)
        colour = kRed;
    else if (m_undefined)
        colour = kYellow;
    if (colour != m_frameColour) {
        m_frameColour = colour;
        update(frameRect());
    }
}

void TQuorixCheckBox::redrawMarker()
{
    // The window colour is read here, so a palette change shows only at the next call.
    const MarkerLook look{m_saveDatState, m_box->isEnabled(), m_face,
                          palette().color(QPalette::Window)};
    if (m_drawnLook == look)
        return;
    m_drawnLook = look;
    m_markerImage = drawMarker(look.saveDatState, look.enabled, look.face, look.window);
    m_markerPicture->setPixmap(QPixmap::fromImage(m_markerImage));
}

QImage TQuorixCheckBox::drawMarker(bool saveDatState, bool enabled, const QColor &face,
                                   const QColor &controlColour)
{
    // RGB888 has no alpha, so the corner pixels are painted in the control colour to round the
    // square into its background.
    QImage image(kPart, kPart, QImage::Format_RGB888);
    QPainter p(&image);
    p.setPen(enabled ? QColor(Qt::black) : QColor(128, 128, 128));
    p.setBrush(QColor(200, 200, 200)); // the scroll-bar colour
    p.drawRect(0, 0, kPart - 1, kPart - 1);
    for (const QPoint corner : {QPoint(0, 0), QPoint(18, 0), QPoint(0, 18), QPoint(18, 18)}) {
        p.setPen(controlColour);
        p.drawPoint(corner);
    }
    // A 9 x 9 face: QRect built from two points includes both of them.
    p.fillRect(QRect(QPoint(5, 5), QPoint(13, 13)), face);
    const auto polyline = [&p](const QColor &colour, QPoint a, QPoint b, QPoint c) {
        p.setPen(colour);
        p.drawLine(a, b);
        p.drawLine(b, c);
    };
    // Two L-shaped pairs at 3/15 and 4/14, each a top-left and a bottom-right edge, frame the
    // face.
    polyline(QColor(172, 168, 153), {14, 3}, {3, 3}, {3, 15});
    polyline(Qt::white, {15, 3}, {15, 15}, {2, 15});
    polyline(QColor(113, 111, 100), {13, 4}, {4, 4}, {4, 14});
    polyline(QColor(241, 239, 226), {14, 4}, {14, 14}, {3, 14});
    if (saveDatState) {
        p.setPen(Qt::black);
        // Each r moves both strokes one pixel down, giving a tick three pixels thick.
        for (int r = 0; r < 3; ++r) {
            p.drawLine(6, 8 + r, 9, 11 + r);
            p.drawLine(9, 9 + r, 13, 5 + r);
        }
    }
    return image;
}

QRect TQuorixCheckBox::frameRect() const
{
    return {width() - kPart, 0, kPart, kPart};
}

void TQuorixCheckBox::layoutParts()
{
    const int w = width();
    m_box->move(w - m_box->width() - 3, 3);
    // At width 120 and distance 4 the marker starts at 120 - 19 - 19 - 4 = 78, and the caption,
    // ending 4 px earlier, is 74 wide. A narrow widget gives the caption width 0.
    const int markerLeft = w - kPart - kPart - m_distance;
    m_markerPicture->setGeometry(markerLeft, 0, kPart, kPart);
    m_overlay->setGeometry(markerLeft, 0, kPart, kPart);
    m_caption->setGeometry(0, m_labelPosTop - 3, std::max(0, markerLeft - 4), kPart);
}

QSize TQuorixCheckBox::sizeHint() const
{
    // A 60 px caption at distance 4 asks for 60 + 8 + 19 + 4 + 19 = 110.
    const int captionWidth = m_caption->fontMetrics().horizontalAdvance(m_caption->text());
    return {captionWidth + 8 + kPart + m_distance + kPart, kPart};
}

QSize TQuorixCheckBox::minimumSizeHint() const
{
    // A narrow window cuts the caption rather than the box; the tool tip keeps it readable.
    return {120, kPart};
}

void TQuorixCheckBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void TQuorixCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(frameOutline());
    p.setBrush(m_frameColour);
    // The half-pixel inset puts the 1 px antialiased outline on pixel centres.
    p.drawRoundedRect(QRectF(frameRect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}
