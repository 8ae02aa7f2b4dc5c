#pragma once

#include <QByteArray>

// A 77-byte block of a controller (firmware 10.0 unless given) with every value in the middle
// of its range (BrakeMin 20, BrakeMax 80), as a controller that the window shows unchanged
// sends it.
QByteArray midRangeControllerBlock(int firmwareX10 = 100);
