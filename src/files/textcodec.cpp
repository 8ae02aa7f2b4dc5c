#include "files/textcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString decodeFileText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text; // a byte-order mark is skipped by the decoder
    QStringDecoder cp1252("windows-1252");
    return cp1252.decode(bytes);
}

QByteArray encodeFileText(const QString &text)
{
    QStringEncoder cp1252("windows-1252");
    QByteArray bytes = cp1252.encode(text);
    if (!cp1252.hasError())
        return bytes;
    return text.toUtf8();
}
