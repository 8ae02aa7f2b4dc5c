#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

// Replaces path with bytes through a temporary file in the same folder, so the old
// content stays whole when anything fails. A link to a regular file saves that file and
// stays a link; anything but a regular file its user may write, or a new name, is refused
// before anything is written (saveTargetOf tells why). When the folder refuses new files
// but the file itself is writable, the file is written in place, read back, and restored
// on failure. A replaced file keeps its permissions; a new one gets newFilePermissions().
// Returns false (and leaves the old file) on any failure.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);

// Why the last writeFileAtomically of this thread failed, in the system's words ("No space
// left on device"); empty after a success.
QString lastSaveError();

// The permissions of a file the program makes: read and write for everyone, less the
// umask (0644 under umask 022, 0600 under 077), as any program's new files.
QFileDevice::Permissions newFilePermissions();

// Removes temporary files that a killed save of path left beside it.
void removeStaleSaveFiles(const QString &path);

// Reads a whole regular file that is at most maxBytes long, without blocking on a FIFO or
// device; false when it is missing, not a regular file, unreadable or larger.
inline constexpr qint64 kMaxTextFileBytes = 1024 * 1024;
bool readSmallFile(const QString &path, QByteArray &bytes, qint64 maxBytes = kMaxTextFileBytes);
