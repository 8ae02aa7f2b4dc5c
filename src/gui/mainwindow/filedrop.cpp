/*
 * From the URLs of dragged data, picks the first local file that exists as a regular file and has
 * one of the four suffixes, ignoring case. Null data, no URLs or no match give an empty string.
 */
#include "gui/mainwindow/filedrop.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {
const QStringList kSuffixes{QStringLiteral("qd2"), QStringLiteral("qda"), QStringLiteral("sct"),
                            QStringLiteral("tda")};
} // namespace

QString DroppedSetupFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QString();
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QFileInfo file(url.toLocalFile());
        if (kSuffixes.contains(file.suffix(), Qt::CaseInsensitive) && file.isFile())
            return file.absoluteFilePath();
    }
    return QString();
}
