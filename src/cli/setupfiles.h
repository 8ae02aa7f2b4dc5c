#pragma once

#include <QString>

class TObject_Quorix;

// Loads a settings file for a command: a file that is missing, not a plain file,
// unreadable or too large is refused before it is parsed. False with error set.
bool loadSetupFile(TObject_Quorix &data, const QString &path, QString &error);

// Saves in the form of the extension; false with error set.
bool saveSetupFile(TObject_Quorix &data, const QString &path, QString &error);
