#pragma once

#include <QString>

class QMimeData;

// The settings or transmitter file (.qd2, .qda, .sct, .tda) among what is dragged onto the
// window: the first such local file, or empty when there is none, so that anything else is
// refused before it is dropped.
QString DroppedSetupFile(const QMimeData *data);
