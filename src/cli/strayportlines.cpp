/*
 * Finds lines shaped like COMn= that sit outside section [SerialPorts]: the decoded file is split
 * on any line-break style and walked line by line while the current section is tracked.
 */
#include "cli/strayportlines.h"

#include "files/atomicfile.h"
#include "files/textcodec.h"

#include <QRegularExpression>

QStringList strayPortLines(const QString &settingsFile)
{
    QByteArray bytes;
    if (!readSmallFile(settingsFile, bytes))
        return {};
    static const QRegularExpression mapping(QStringLiteral("^COM\\d+\\s*="),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n|\\r"));
    QStringList stray;
    // Starts false, so mapping lines above any section header count as stray; each later header
    // sets it again, matched case-insensitively with its inner spaces trimmed.
    bool inPortSection = false;
    for (const QString &raw : decodeFileText(bytes).split(lineBreak)) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            inPortSection = line.mid(1, line.size() - 2)
                                .trimmed()
                                .compare(QLatin1String("SerialPorts"), Qt::CaseInsensitive) == 0;
        else if (!inPortSection && mapping.match(line).hasMatch())
            stray << line;
    }
    return stray;
}
