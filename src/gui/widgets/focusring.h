#pragma once

#include <QPointer>
#include <QWidget>

// A frame drawn around whichever control of a window has the keyboard focus: bars, bit
// boxes, lists, buttons and text fields alike, outside the control so it never hides the
// state colour the control shows. It is drawn in two tones, so it stands out on a light and
// on a dark or coloured background.
class FocusRing : public QWidget
{
    Q_OBJECT
public:
    // Follows the focus inside `window` (and the windows it owns) from now on.
    static FocusRing *install(QWidget *window);

    // The control the frame is drawn around, or nullptr.
    QWidget *target() const { return m_target; }

    static constexpr int Width = 3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit FocusRing(QWidget *window);
    void follow(QWidget *focused);
    void place();

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_target;
};
