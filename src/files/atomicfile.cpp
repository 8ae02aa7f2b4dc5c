#include "files/atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered: a buffered QSaveFile can commit an empty file when the disk is full.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool readSmallFile(const QString &path, QByteArray &bytes, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir() || info.size() > maxBytes)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.read(maxBytes + 1);
    return bytes.size() <= maxBytes && file.error() == QFileDevice::NoError;
}
