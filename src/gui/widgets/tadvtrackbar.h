#pragma once

#include <QColor>
#include <QSlider>

// The parameter track bar: no ticks of its own, three short marks at minimum, middle and
// maximum, the slider drawn as a gradient from the button face to the value label's
// colour, a blue thumb with a light blue border, everything silver when disabled.
// Enter or F2 asks for its value to be typed; the other keys move it as any slider.
// Any mouse press and release on it is reported, on the thumb or into the groove alike.
class TAdvTrackBar : public QSlider
{
    Q_OBJECT
public:
    explicit TAdvTrackBar(QWidget *parent = nullptr);

    QColor stateColour() const { return m_stateColour; }
    void setStateColour(const QColor &colour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int TickHeight = 4;

Q_SIGNALS:
    void valueEditRequested();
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
};
