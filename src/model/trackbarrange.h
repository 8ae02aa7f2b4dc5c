#pragma once

#include <QString>

// The look every parameter track bar shares.
struct TrackBarLook
{
    bool ShowFocusFrame = true;
    int SliderOffset = 4;
    int DisabledRed = 192; // disabled slider and thumb are drawn in silver
    int DisabledGreen = 192;
    int DisabledBlue = 192;
    int ThumbSize = 20;
    int ThumbWidth = 12;
    int TickSpacing = 7;
};

// What binding a parameter's range needs of an editor track bar and its two range labels.
// The editor's track bar widget implements it; tests use a plain recorder.
class TrackBarRangeTarget
{
public:
    virtual ~TrackBarRangeTarget() = default;

    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setMinLabelText(const QString &text) = 0;
    virtual void setMaxLabelText(const QString &text) = 0;
    // StyleTrackBar: the common look.
    virtual void applyLook(const TrackBarLook &look) = 0;
};
