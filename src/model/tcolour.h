#pragma once

#include <QtGlobal>

// A state colour without a widget dependency; the window turns it into a QColor.
// ButtonFace stands for the system's button-face colour, whatever the channels say.
struct TColour
{
    quint8 Red = 0;
    quint8 Green = 0;
    quint8 Blue = 0;
    bool ButtonFace = false;

    static constexpr TColour rgb(quint8 r, quint8 g, quint8 b) { return {r, g, b, false}; }
    static constexpr TColour buttonFace() { return {0, 0, 0, true}; }

    friend bool operator==(const TColour &, const TColour &) = default;
};

namespace StateColours {
// Value equal to its reference.
inline constexpr TColour Unchanged = TColour::rgb(75, 213, 30);
// Value differing from its reference.
inline constexpr TColour Changed = TColour::rgb(255, 74, 74);
// No data yet (source none).
inline constexpr TColour NoData = TColour::rgb(255, 255, 0);
} // namespace StateColours
