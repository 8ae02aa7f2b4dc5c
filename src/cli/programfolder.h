#pragma once

#include "files/programfolders.h"

#include <QString>

// Names another data folder for the whole run; main calls it before any command runs.
void chooseDataFolder(const QString &folder);

// The folders the desktop program uses (zqpyrant lives beside it), prepared on first use,
// and the files it shares with it.
const ProgramFolders &programFolders();
QString programSettingsFile();
QString programDatabaseFile();
