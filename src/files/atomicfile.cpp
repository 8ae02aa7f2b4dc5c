#include "files/atomicfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Temporary files of a save are named "<target>.zqsave-XXXXXX"; one left behind by a killed
// save is removed on the next save of the same file once it is this old, so that a save
// running at the same time in another process keeps its file.
constexpr auto kTempInfix = ".zqsave-";
constexpr qint64 kStaleTempSeconds = 60;

bool syncToDisk(QFile &file)
{
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

bool replaceFile(const QString &from, const QString &to)
{
    // std::rename replaces the target in one step on POSIX systems.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool writeThroughTemporary(const QString &path, const QByteArray &bytes, bool &folderRefused)
{
    folderRefused = false;
    QTemporaryFile temp(path + QLatin1String(kTempInfix) + QStringLiteral("XXXXXX"));
    if (!temp.open()) {
        folderRefused = true;
        return false;
    }
    if (temp.write(bytes) != bytes.size() || !syncToDisk(temp))
        return false;
    // The new file gets the old one's permissions, as a save in place would keep them.
    temp.setPermissions(QFileInfo::exists(path)
                            ? QFile::permissions(path)
                            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                  QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    temp.close();
    if (!replaceFile(temp.fileName(), path))
        return false;
    temp.setAutoRemove(false);
    return true;
}

// The folder refuses new files, but the file itself may be writable: write it in place,
// read it back, and put the old content back when anything went wrong.
bool writeInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    const QByteArray old = file.readAll();
    const auto writeAll = [&file](const QByteArray &content) {
        return file.seek(0) && file.write(content) == content.size() &&
               file.resize(content.size()) && syncToDisk(file);
    };
    if (writeAll(bytes) && file.seek(0) && file.readAll() == bytes)
        return true;
    writeAll(old);
    return false;
}

} // namespace

void removeStaleSaveFiles(const QString &path)
{
    const QFileInfo target(path);
    const QString pattern =
        target.fileName() + QLatin1String(kTempInfix) + QStringLiteral("??????");
    const QDateTime staleBefore = QDateTime::currentDateTime().addSecs(-kStaleTempSeconds);
    const QFileInfoList found =
        target.absoluteDir().entryInfoList({pattern}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : found)
        if (info.lastModified() < staleBefore)
            QFile::remove(info.absoluteFilePath());
}

bool writeFileAtomically(const QString &target, const QByteArray &bytes)
{
    // A link stays a link: its target is replaced.
    const QFileInfo info(target);
    const QString path = info.isSymLink() ? info.symLinkTarget() : target;
    removeStaleSaveFiles(path);
    bool folderRefused = false;
    if (writeThroughTemporary(path, bytes, folderRefused))
        return true;
    return folderRefused && writeInPlace(path, bytes);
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
