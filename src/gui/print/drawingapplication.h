#pragma once

#include <QCoreApplication>

#include <memory>

// The application of a program that draws sheets without a window: fonts and painting work,
// on the offscreen platform unless QT_QPA_PLATFORM names another.
std::unique_ptr<QCoreApplication> MakeDrawingApplication(int &argc, char **argv);
