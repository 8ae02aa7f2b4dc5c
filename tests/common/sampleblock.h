#pragma once

#include <QByteArray>

// A 77-byte block of a firmware 10.0 controller with every value in the middle of its
// range (BrakeMin 20, BrakeMax 80), as a controller that the window shows unchanged sends it.
QByteArray midRangeControllerBlock();
