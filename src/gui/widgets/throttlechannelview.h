#pragma once

#include "editor/throttlechannel.h"

#include <QString>
#include <QWidget>

// The throttle channel picture of the Transmitter page: as wide as its group gives it, as
// high as two text lines and the bar. Screen readers get its figures as the description.
class ThrottleChannelView : public QWidget
{
    Q_OBJECT
public:
    explicit ThrottleChannelView(QWidget *parent = nullptr);

    // Shows the points; repaints and renews the accessible texts only when they, or the
    // language, changed.
    void setPoints(const ThrottleChannelPoints &points);
    const ThrottleChannelGeometry &channelGeometry() const { return m_geometry; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyTexts();

    ThrottleChannelPoints m_points;
    ThrottleChannelGeometry m_geometry;
    QString m_textLanguage; // the language the accessible texts are in
};
