#pragma once

#include "files/programfolders.h"

#include <QString>

// Names another data folder for the whole run; main calls it before any command runs.
void chooseDataFolder(const QString &folder);

// The folders the desktop program uses (zqpyrant lives beside it), as they would be, without
// making or copying anything: for texts that only name them.
ProgramFolders decidedProgramFolders();

// The folders the desktop program uses (zqpyrant lives beside it), prepared on first use,
// and the files it shares with it.
const ProgramFolders &programFolders();
QString programSettingsFile();
QString programDatabaseFile();
// Why the settings file, which keeps the port numbers, cannot be written, in the desktop
// program's words on one line; empty when it can. A command that numbers ports stops then,
// as the desktop program does not start.
QString settingsWriteProtection();
