#pragma once

#include "base/textpair.h"

#include <QByteArray>
#include <QString>

// The program reads and writes only regular files: a device, FIFO, socket or folder under a
// name it was given must neither hold it nor be replaced by a save.

// Where a save of path writes: path itself when it is a regular file or a new name, or the
// regular file a link (however many hops) leads to, so that the link stays. Empty, with
// refusal set to a sentence for the user, when path is a folder, device, FIFO or socket or a
// link to one, a link that leads nowhere, or a file its user may not write.
QString saveTargetOf(const QString &path, TextPair &refusal);

// Why a regular file could not be read, for callers that word it themselves.
struct RegularFileFailure
{
    enum Kind
    {
        None,
        Missing,
        Unreadable, // systemText says why
        Folder,
        NotRegular, // a device, FIFO or socket
        TooLarge,
    };
    Kind kind = None;
    QString systemText; // the system's words for an unreadable file
};

// Reads a whole regular file of at most maxBytes. The file is opened without blocking, so a
// FIFO or device under the name cannot hold the caller, and judged by what was opened. False
// with reason set when it is missing, not a regular file, unreadable or larger; failure (may
// be null) then says which.
bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray &bytes, TextPair &reason,
                     RegularFileFailure *failure = nullptr);
