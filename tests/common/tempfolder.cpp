/*
 * Gives tests a temporary folder with an awkward name, plus POSIX helpers. The helpers switch the
 * process or a child to the nobody user, open folder permissions to others, make a device node,
 * tell what a path holds, and run a thread that unblocks code stuck on a FIFO. Root ignores file
 * permissions, so the user switches are what let write protection take effect. makeDeviceNode and
 * the child modifier take root back when the real user is root.
 */
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        return;
    const QString sub = QStringLiteral("Rennen Müller #1");
    QDir(m_dir.path()).mkpath(sub);
    m_path = m_dir.path() + QLatin1Char('/') + sub + QLatin1Char('/');
}

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = file(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

#include <chrono>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

bool actAsOrdinaryUser()
{
    if (geteuid() != 0)
        return true;
    const uid_t nobody = 65534;
    // The group goes first, because once seteuid has dropped root, setegid would no longer be
    // permitted.
    return setegid(nobody) == 0 && seteuid(nobody) == 0;
}

void startAsOrdinaryUser(QProcess &process)
{
    if (getuid() != 0 && geteuid() != 0)
        return;
    // Runs in the child before exec. The groups are set before the user, since after setuid they
    // can no longer change. Exit code 127 marks a failed switch.
    process.setChildProcessModifier([] {
        const gid_t nobody = 65534;
        // Root again first, should the test act as an ordinary user already.
        if ((::geteuid() != 0 && ::seteuid(0) != 0) || ::setgroups(0, nullptr) != 0 ||
            ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(127);
    });
}

void openToEveryone(const TempFolder &folder)
{
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup;
    QFile::setPermissions(folder.path(), open);
    QDir up(folder.path());
    up.cdUp();
    QFile::setPermissions(up.path(), open);
}

bool makeDeviceNode(const QString &path)
{
    const uid_t user = geteuid();
    // Needs a root real user for seteuid(0). After mknod the effective user is dropped again, and
    // if that fails the result is false even though the node exists.
    if (user != 0 && (getuid() != 0 || seteuid(0) != 0))
        return false;
    const bool made =
        ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (user != 0 && seteuid(user) != 0)
        return false;
    return made;
}

char entryKind(const QString &path)
{
    struct stat info
    {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return '-';
    if (S_ISLNK(info.st_mode))
        return 'l';
    if (S_ISREG(info.st_mode))
        return 'f';
    if (S_ISCHR(info.st_mode))
        return 'c';
    if (S_ISFIFO(info.st_mode))
        return 'p';
    if (S_ISDIR(info.st_mode))
        return 'd';
    return '?';
}

FifoGuard::FifoGuard(const QString &fifo, int limitMs)
{
    const QByteArray path = QFile::encodeName(fifo);
    m_thread = std::thread([this, path, limitMs] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            struct stat info
            {
            };
            // Until the deadline, or while no FIFO is there, the thread only sleeps. After that it
            // opens and closes the write end every 20 ms until it is stopped.
            if (std::chrono::steady_clock::now() < deadline ||
                ::stat(path.constData(), &info) != 0 || !S_ISFIFO(info.st_mode))
                continue;
            // Succeeds only while a reader has the FIFO open.
            const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_released = true;
                ::close(fd);
            }
        }
    });
}

FifoGuard::~FifoGuard()
{
    m_stop = true;
    m_thread.join();
}
