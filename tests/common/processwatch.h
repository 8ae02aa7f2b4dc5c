#pragma once

#include <QString>

class QProcess;

// True once process, or a process it started (runuser's child), holds device open and its
// main thread waits in its event loop: a program that opened the device to read is ready
// for the bytes then. False when the process ended or after ms.
bool waitUntilReading(const QProcess &process, const QString &device, int ms = 10000);
