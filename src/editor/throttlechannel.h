#pragma once

#include "base/textpair.h"

#include <QList>

class TObject_Quorix;

// The throttle channel as the receiver's pulse travels it: full brake point, neutral point
// with the neutral band around it, full throttle. Plain numbers in, positions along an axis
// in ms out, so the picture on the Transmitter page and the setup sheet draw the same thing.

// The four transmitter values as the controller stores them.
struct ThrottleChannelPoints
{
    int fullBrakePoint = 0;
    int neutralPoint = 0;
    int neutralPointWidth = 0;
    int fullThrottle = 0;

    friend bool operator==(const ThrottleChannelPoints &, const ThrottleChannelPoints &) = default;
};

// A stretch of the axis as fractions of its length (0 = axis start, 1 = axis end). Empty
// when the points lie the wrong way round, so nothing is drawn for it.
struct ChannelSpan
{
    double from = 0.0;
    double to = 0.0;
    bool isEmpty() const { return to <= from; }
};

struct ThrottleChannelGeometry
{
    // The axis in ms: 0.8 to 2.2 ms, widened in 0.1 ms steps to take in every point.
    double axisFromMs = 0.0;
    double axisToMs = 0.0;
    // The points in ms; the neutral band is centred on the neutral point and as wide as the
    // neutral point width.
    double fullBrakeMs = 0.0;
    double neutralMs = 0.0;
    double widthMs = 0.0;
    double bandFromMs = 0.0;
    double bandToMs = 0.0;
    double fullThrottleMs = 0.0;
    // The same as fractions of the axis.
    double fullBrake = 0.0;
    double neutral = 0.0;
    double fullThrottle = 0.0;
    ChannelSpan band;
    ChannelSpan brake;    // full brake point to the band
    ChannelSpan throttle; // the band to full throttle
    // Labelled ticks every 0.5 ms and their fractions.
    QList<double> ticksMs;
    QList<double> ticks;
    // Full brake point below the band, the band below full throttle.
    bool inOrder = false;

    double fractionOf(double ms) const;
};

ThrottleChannelGeometry throttleChannelGeometry(const ThrottleChannelPoints &points);

// The current transmitter values of a data object.
ThrottleChannelPoints throttleChannelPointsOf(const TObject_Quorix &q);

// The accessible name of the picture, and a description that reads its figures out.
TextPair throttleChannelName();
TextPair throttleChannelDescription(const ThrottleChannelGeometry &geometry);

// The words written into the picture: the brake and the throttle range.
TextPair brakeRangeCaption();
TextPair throttleRangeCaption();
