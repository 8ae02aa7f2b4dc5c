#include "files/textcodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <utility>

namespace {

// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
QString decodeLine(QByteArrayView line)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(line);
    if (!utf8.hasError())
        return text;
    QStringDecoder cp1252("windows-1252");
    return cp1252.decode(line);
}

} // namespace

QString decodeFileText(const QByteArray &bytes)
{
    // Some editors save UTF-16, always with its byte-order mark.
    for (const auto &[mark, encoding] :
         {std::pair{QByteArrayView("\xff\xfe"), QStringDecoder::Utf16LE},
          std::pair{QByteArrayView("\xfe\xff"), QStringDecoder::Utf16BE}}) {
        if (bytes.startsWith(mark))
            return QStringDecoder(encoding).decode(QByteArrayView(bytes).sliced(2));
    }
    // Files edited by hand may mix both encodings, so each line is decided on its own.
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xef\xbb\xbf"))
        rest = rest.sliced(3);
    QString text;
    text.reserve(rest.size());
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        const qsizetype length = end < 0 ? rest.size() : end + 1;
        text += decodeLine(rest.first(length));
        rest = rest.sliced(length);
    }
    return text;
}

QByteArray encodeFileText(const QString &text)
{
    QStringEncoder cp1252("windows-1252");
    QByteArray bytes = cp1252.encode(text);
    if (!cp1252.hasError())
        return bytes;
    return text.toUtf8();
}
