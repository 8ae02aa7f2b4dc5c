#pragma once

#include <QString>

// What a writer of the program settings file may do with the file it finds.
enum class UnreadableSettings
{
    None,       // missing, empty or read: write into it as usual
    KeptAsCopy, // could not be read; kept beside as a dated copy, to be written anew
    NotKept     // could not be read nor copied; it must stay as it is
};

// "ZQ Tool.ini" holds the user's language, port numbers and recent files. One that holds
// something of which nothing can be read (unreadable, too large, not text) is kept beside
// as a dated copy before any writer replaces it, and the user is told; when no copy can be
// made, the user is told that and the file is left alone.
UnreadableSettings KeepUnreadableSettings(const QString &path);
