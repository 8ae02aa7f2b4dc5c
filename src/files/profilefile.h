#pragma once

#include <QString>

// Reads and writes single values directly in an INI file, leaving every other line
// (comments, order, other sections) as it stands. Section and key names compare
// without case; values are trimmed.
namespace ProfileFile {

// The value, or defaultValue when the file, section or key is missing. Returns false
// only when the file exists but cannot be read (value is then defaultValue too).
bool readString(const QString &file, const QString &section, const QString &key,
                const QString &defaultValue, QString &value);

// Sets key = value in section, adding the key or section when missing and creating the
// file when needed. The file is replaced atomically; false when it cannot be written. A
// file of which nothing can be read is first kept as a dated copy and then written anew
// (KeepUnreadableSettings); false when no copy can be made.
bool writeString(const QString &file, const QString &section, const QString &key,
                 const QString &value);

} // namespace ProfileFile
