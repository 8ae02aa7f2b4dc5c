#pragma once

#include "base/textpair.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDbConnection;

// The schema version that this program expects; older files are upgraded when opened.
inline constexpr qint64 kDbVersionCode = 10000002;

// One schema version and the statements that bring the version before it up to it.
struct DbSchemaStep
{
    QString version;
    qint64 versionCode = 0;
    QStringList statements;
};
// The versions in order; the last one is kDbVersionCode.
const QList<DbSchemaStep> &DbSchemaSteps();

// Connects to the data log file at filePath once per connection and upgrades an older
// schema. True when the database was connected by this call and can be used. A missing
// file gives false silently (start-up lists missing files); a file that cannot be used
// (damaged, not a database, locked by another program) gives false after one message.
// The upgrade runs in one transaction: it is either applied with its version row or not
// at all; it is not tried on a write-protected file (see DatabaseWriteProtection).
bool OpenDatabase(TDbConnection &connection, const QString &filePath);

// Why no record can be added to the data log at filePath although it opens and reads: the
// file is write-protected, or its folder is (the database makes its journal there for every
// write). The whole message, naming the file and that writes to the controller will not be
// recorded; empty when both may be written, and for a file that is missing or no regular
// file, which counts as missing.
TextPair DatabaseWriteProtection(const QString &filePath);
