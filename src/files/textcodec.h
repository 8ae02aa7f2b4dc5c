#pragma once

#include <QByteArray>
#include <QString>

// The program's text files are single-byte Windows-1252 where they come from; files
// written here may be UTF-8 when a character has no Windows-1252 form.

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is dropped),
// otherwise Windows-1252.
QString decodeFileText(const QByteArray &bytes);

// Windows-1252 when every character fits, otherwise UTF-8, so nothing is lost.
QByteArray encodeFileText(const QString &text);
