#pragma once

#include <QLocale>
#include <QString>

#include <memory>

class GlobalConfig;
class TMain;

struct StartupOptions
{
    QLocale systemLocale = QLocale::system();
    int splashWaitMs = 1000; // pause after "Creating Main Form..."
    // The settings file beside the executable that preparing the per-user folders took
    // over; the user is told once the language is known.
    QString settingsTakenOverFrom;
};

// Runs the start-up checks and creates and shows the main window. Returns no window
// when the program must stop (the user has been told why).
std::unique_ptr<TMain> StartProgram(GlobalConfig &config, const StartupOptions &options);
