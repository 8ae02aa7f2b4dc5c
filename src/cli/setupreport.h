#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

class TObject_Quorix;
struct ReadState;

// What a read adds to a setup: the data bytes received, the checksum verdict and the
// warnings it gave.
struct ReadOutcome
{
    int count = 0;
    QString checksum = QStringLiteral("none"); // "ok", "bad" or "none"
    QStringList warnings;
};

// A block the controller sends: 17, 43 or 77 bytes, and a 77-byte one with its checksum.
bool blockIsWhole(const ReadOutcome &outcome);

// The checksum verdict of the block the link received: "ok" or "bad" for a full block,
// "none" for the short ones that carry no checksum.
QString checksumVerdict(const ReadState &read);

// A checksum verdict ("ok", "bad", "none") in the words of the current language.
QString checksumText(const QString &verdict);

// The setup as one JSON object: firmware, checksum, warnings, fixed, table, derived, and
// count (with a read) or add (without one).
QJsonObject setupJson(const TObject_Quorix &data, const ReadOutcome *read);

// The setup as readable text with converted values and units.
QString setupText(const TObject_Quorix &data, const ReadOutcome *read);
