#pragma once

#include <QString>

// The help topic of the data log window and its settings window.
inline const QString kLogDataHelpTopic = QStringLiteral("Logdaten_anzeigen");
