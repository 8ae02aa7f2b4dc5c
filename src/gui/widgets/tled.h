#pragma once

#include <QColor>
#include <QWidget>

// A round indicator lamp: the port LED and the read/write LED.
class TLed : public QWidget
{
    Q_OBJECT
public:
    explicit TLed(QWidget *parent = nullptr, const QColor &onColour = QColor(0, 200, 0));

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void toggle() { setOn(!m_on); }
    QColor onColour() const { return m_onColour; }
    // The colour drawn now: the on colour, or a dark shade of it.
    QColor currentColour() const;

    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_onColour;
    bool m_on = false;
};
