#pragma once

#include <QString>

// File-system checks used by start-up, the INI store and the file dialogs.
namespace NKR_Filesystem {

struct FileAccess
{
    bool exists = false;
    bool readable = false;
    bool writable = false;
    bool existsAgain = false; // repeats exists
};

// Opens an existing file for reading and for writing (closing it at once, content
// unchanged); all flags false for a missing file.
FileAccess GetFileAccess(const QString &name);

// True when the file cannot be opened for writing; a missing file counts as protected.
bool IsFileWriteProtected(const QString &name, bool showMessage);

// True when a probe file cannot be created in the directory.
bool IsDirWriteProtected(const QString &directory, bool showMessage);

// base + extension, or the first free base_1, base_2, ... (name without directory).
QString MakeUniqueFileName(const QString &directory, const QString &base, const QString &extension);

// True when the name is a regular file or a link to one: a folder, device, FIFO or socket
// is no file the program can read or replace.
bool IsPlainFile(const QString &name);

// directory with a trailing '/'.
QString withTrailingSlash(const QString &directory);

} // namespace NKR_Filesystem
