#pragma once

#include <QString>
#include <QStringList>

class TObject_Quorix;
struct SettingsLoadNotes;

// Reads a settings file's lines for a command, opening it once: a path that is missing,
// not a regular file (a folder, device, FIFO or socket), unreadable or too large, and a
// file that holds nothing of a settings file, are refused. False with error set.
bool readSetupLines(const QString &path, QStringList &lines, QString &error);

// Loads a settings file for a command as the whole setup. False with error set. What the
// load changed or dropped is said on standard error, one line each, and kept in notes.
bool loadSetupFile(TObject_Quorix &data, const QString &path, QString &error,
                   SettingsLoadNotes *notes = nullptr);
// Those lines of a load, as loadSetupFile prints them and `show --json` lists them.
QStringList loadNoteLines(const QString &path, const SettingsLoadNotes &notes);

// Saves in the form of the extension (".sct" records lastPort); false with error set.
bool saveSetupFile(TObject_Quorix &data, const QString &path, QString &error, int lastPort = 1);

// Checks, before anything is waited for, that a settings file can be saved at path: not a
// folder, in an existing folder, and writable (the file itself, or the folder for a new
// file). False with error set.
bool checkSetupTarget(const QString &path, QString &error);
