#pragma once

#include <QString>

// A window's normal rectangle in screen pixels and whether it was maximized, kept in one
// section of the program settings file under Left, Top, Right, Bottom and Maximized.
struct WindowPlacement
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Maximized = false;
    // False when a value was missing or unreadable: the window then takes its own place.
    bool Complete = false;
};

WindowPlacement LoadWindowPlacement(const QString &settingsFile, const QString &section);
// False when the file cannot be written.
bool SaveWindowPlacement(const QString &settingsFile, const QString &section,
                         const WindowPlacement &placement);
