#pragma once

#include <QString>
#include <QStringList>

// Lines of the program settings file that look like port mappings ("COM5=/dev/...") but
// stand outside section [SerialPorts], where nothing reads them: a file written by hand
// without the section header.
QStringList strayPortLines(const QString &settingsFile);
