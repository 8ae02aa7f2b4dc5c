#pragma once

#include <QLabel>

// The label that shows a parameter's reference value; a double click restores it.
// The pointer is a hand while it is over the label.
class TRefMarkerLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TRefMarkerLabel(QWidget *parent = nullptr);

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
