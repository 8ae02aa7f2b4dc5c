#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class TRefMarkerLabel;

// A check box for one option bit that also shows the bit's reference state (the marker
// left of the box) and colours the frame around the box: red while the state differs from
// the reference, yellow while no data are shown, green otherwise. A double click on the
// marker restores the reference state through the normal click path.
class TQuorixCheckBox : public QWidget
{
    Q_OBJECT
public:
    explicit TQuorixCheckBox(QWidget *parent = nullptr);

    bool Undefined() const { return m_undefined; }
    void setUndefined(bool undefined);
    bool SaveDatState() const { return m_saveDatState; }
    void setSaveDatState(bool state);
    int LabelPosTop() const { return m_labelPosTop; }
    void setLabelPosTop(int top);
    int DistanceCheckBox() const { return m_distance; }
    void setDistanceCheckBox(int distance);
    QString Caption() const;
    void setCaption(const QString &caption);
    QFont LabelFont() const;
    void setLabelFont(const QFont &font);
    bool Checked() const;
    // Runs the click handling (frame colour, then checkBoxClick) when the state changes.
    void setChecked(bool checked);
    bool checkEnabled() const;
    void setCheckEnabled(bool enabled); // the check box alone
    bool Enabled_All() const { return m_enabledAll; }
    void setEnabled_All(bool enabled);

    QColor frameColour() const { return m_frameColour; }
    QColor frameOutline() const;
    const QImage &markerImage() const { return m_markerImage; }
    TRefMarkerLabel *marker() const { return m_overlay; }
    QCheckBox *checkBox() const { return m_box; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The reference marker picture, 19 x 19 pixels.
    static QImage drawMarker(bool saveDatState, bool enabled, const QColor &face,
                             const QColor &controlColour);

Q_SIGNALS:
    void checkBoxClick();   // OnCheckBoxClick
    void dblClickSaveDat(); // OnDblClickSaveDat

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend void JustSetQuorixCheckBox(TQuorixCheckBox *box, bool checked);
    void boxToggled();
    void markerDoubleClicked();
    void updateFrame();
    void redrawMarker();
    void layoutParts();
    QRect frameRect() const;

    QLabel *m_caption;
    QLabel *m_markerPicture;
    TRefMarkerLabel *m_overlay;
    QCheckBox *m_box;
    QImage m_markerImage;
    // What the marker was last drawn from: a refresh that changes none of it keeps the picture.
    struct MarkerLook
    {
        bool saveDatState;
        bool enabled;
        QColor face;
        QColor window;
        bool operator==(const MarkerLook &) const = default;
    };
    std::optional<MarkerLook> m_drawnLook;
    QColor m_frameColour;
    QColor m_face;
    bool m_undefined = true;
    bool m_saveDatState = false;
    bool m_enabledAll = true;
    bool m_silent = false;
    int m_labelPosTop = 3;
    int m_distance = 4;
};
