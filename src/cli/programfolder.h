#pragma once

#include <QString>

// The desktop program's folder (zqpyrant lives beside it) and the files it shares with it.
QString programFolder();
QString programSettingsFile();
QString programDatabaseFile();
