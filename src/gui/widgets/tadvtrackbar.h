#pragma once

#include <QColor>
#include <QSlider>

// The parameter track bar: no ticks of its own, three short marks at minimum, middle and
// maximum, the slider drawn as a gradient from the button face to the value label's
// colour, a blue thumb with a light blue border, everything silver when disabled.
// Enter or F2 asks for its value to be typed, and so does a digit, which starts the typed
// number; the other keys move it as any slider.
// Any mouse press and release on it is reported, on the thumb or into the groove alike.
class TAdvTrackBar : public QSlider
{
    Q_OBJECT
public:
    explicit TAdvTrackBar(QWidget *parent = nullptr);

    QColor stateColour() const { return m_stateColour; }
    void setStateColour(const QColor &colour);

    // A lower bar for the small layout: the same marks and thumb, less room around them.
    void setCompact(bool compact);
    bool compact() const { return m_compact; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int TickHeight = 4;

Q_SIGNALS:
    // `typed` is the start of the number when a digit opened the box, else empty.
    void valueEditRequested(const QString &typed);
    void mousePressed();  // before the press moves the value
    void mouseReleased(); // after the slider's own release handling

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_stateColour;
    bool m_mouseHeld = false;
    bool m_compact = false;
};
