#include "files/atomicfile.h"

#include "files/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#ifdef Q_OS_UNIX
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Temporary files of a save are named "<target>.zqsave-XXXXXX" and locked while the save
// runs; one left behind by a killed save (whose lock went with the process) is removed on
// the next save of the same file, while a save running in another process keeps its file.
constexpr auto kTempInfix = ".zqsave-";

QString &lastError()
{
    static thread_local QString text;
    return text;
}

// Keeps the system's reason of a failure; true on success, so it wraps a step's result.
bool noting(bool ok, const QString &reason)
{
    if (!ok)
        lastError() = reason;
    return ok;
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Takes the lock that marks a temporary file as in use; false when another save holds it.
bool lockTemporary(int fd)
{
#ifdef Q_OS_UNIX
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
#else
    Q_UNUSED(fd);
    return true;
#endif
}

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
    errno = 0;
    if (!temp.open()) {
        folderRefused = true;
        // The temporary file's own text is often "Unknown error"; the call's errno is not.
        return noting(false, errno != 0 ? systemReason() : temp.errorString());
    }
    lockTemporary(temp.handle());
    if (!noting(temp.write(bytes) == bytes.size(), temp.errorString()) ||
        !noting(syncToDisk(temp), systemReason()))
        return false;
    // The temporary file is private; the saved one gets the old file's permissions, as a
    // save in place would keep them, or those of any new file.
    temp.setPermissions(QFileInfo::exists(path) ? QFile::permissions(path) : newFilePermissions());
    temp.close();
    if (!noting(replaceFile(temp.fileName(), path), systemReason()))
        return false;
    temp.setAutoRemove(false);
    return true;
}

// The folder refuses new files, but the file itself may be writable: write it in place,
// read it back, and put the old content back when anything went wrong.
bool writeInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // No file to write in place: the reason the folder gave stands.
    if (!QFileInfo(path).isFile())
        return false;
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return noting(false, file.errorString());
    const QByteArray old = file.readAll();
    const auto writeAll = [&file](const QByteArray &content) {
        return file.seek(0) && file.write(content) == content.size() &&
               file.resize(content.size()) && syncToDisk(file);
    };
    if (writeAll(bytes) && file.seek(0) && file.readAll() == bytes)
        return true;
    const QString reason = file.errorString();
    writeAll(old);
    return noting(false, reason);
}

} // namespace

QFileDevice::Permissions newFilePermissions()
{
    mode_t mask = 022;
#ifdef Q_OS_UNIX
    // The umask can only be read by setting it; no other thread makes files meanwhile.
    static std::mutex guard;
    {
        const std::lock_guard lock(guard);
        mask = ::umask(077);
        ::umask(mask);
    }
#endif
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const std::pair<mode_t, QFileDevice::Permissions> bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IWOTH, QFileDevice::WriteOther},
    };
    for (const auto &[bit, permission] : bits)
        if (mode & bit)
            permissions |= permission;
    return permissions;
}

void removeStaleSaveFiles(const QString &path)
{
    const QFileInfo target(path);
    const QString pattern =
        target.fileName() + QLatin1String(kTempInfix) + QStringLiteral("??????");
    const QFileInfoList found =
        target.absoluteDir().entryInfoList({pattern}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &info : found) {
        if (info.isSymLink() || !info.isFile())
            continue;
        QFile temp(info.absoluteFilePath());
        if (temp.open(QIODevice::ReadOnly) && lockTemporary(temp.handle()))
            QFile::remove(info.absoluteFilePath());
    }
}

bool writeFileAtomically(const QString &target, const QByteArray &bytes)
{
    // A link stays a link: the regular file it leads to is replaced. Anything else under the
    // name (a device, FIFO, socket or folder) is left untouched.
    lastError().clear();
    TextPair refusal;
    const QString path = saveTargetOf(target, refusal);
    if (path.isEmpty())
        return noting(false, refusal.picked());
    removeStaleSaveFiles(path);
    bool folderRefused = false;
    if (writeThroughTemporary(path, bytes, folderRefused))
        return true;
    return folderRefused && writeInPlace(path, bytes);
}

QString lastSaveError()
{
    return lastError();
}

bool readSmallFile(const QString &path, QByteArray &bytes, qint64 maxBytes)
{
    TextPair reason;
    return readRegularFile(path, maxBytes, bytes, reason);
}
