#pragma once

#include <QString>
#include <QStringList>

class TDbConnection;

// The schema version that this program expects; older files are upgraded when opened.
inline constexpr qint64 kDbVersionCode = 10000000;

// The statements that bring an older file up to kDbVersionCode, in order.
const QStringList &DbUpgradeStatements();

// Connects to the data log file at filePath once per connection and upgrades an older
// schema. True when the database was connected by this call and can be used. A missing
// file gives false silently (start-up lists missing files); a file that cannot be used
// (damaged, not a database, locked by another program) gives false after one message.
// The upgrade runs in one transaction: it is either applied with its version row or not
// at all.
bool OpenDatabase(TDbConnection &connection, const QString &filePath);
