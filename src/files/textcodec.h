#pragma once

#include <QByteArray>
#include <QString>

// The program's text files are single-byte Windows-1252 where they come from; files
// written here may be UTF-8 when a character has no Windows-1252 form.

// Line by line: UTF-8 where a line is valid UTF-8, otherwise Windows-1252 (a leading
// byte-order mark is dropped).
QString decodeFileText(const QByteArray &bytes);

// Windows-1252 when every character fits, otherwise UTF-8, so nothing is lost.
QByteArray encodeFileText(const QString &text);
