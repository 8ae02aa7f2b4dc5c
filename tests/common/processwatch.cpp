/*
 * Waits until a started process, or any process below it, holds a given device open while its main
 * thread sleeps in an event-loop wait. family gathers the process tree from /proc, holds checks
 * each member's open descriptors, and waitsInItsEventLoop reads the system call the main thread is
 * blocked in.
 */
#include "processwatch.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QTest>

#include <sys/syscall.h>

namespace {

// The process and all processes below it.
QList<qint64> family(qint64 root)
{
    QList<qint64> members{root};
    const QStringList all =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    bool grown = true;
    // Passes repeat until one adds nothing, since /proc may list a child before its parent has
    // joined the members.
    while (grown) {
        grown = false;
        for (const QString &name : all) {
            bool number = false;
            const qint64 pid = name.toLongLong(&number);
            if (!number || members.contains(pid))
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // pid (name) state ppid ...: the name may hold blanks and parentheses.
            const QByteArray line = stat.readAll();
            // Skipping ") " leaves the state first and the parent pid second; "42 (a b) S 7 ..."
            // gives fields "S", "7", ...
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && members.contains(fields.at(1).toLongLong())) {
                members.append(pid);
                grown = true;
            }
        }
    }
    return members;
}

bool holds(qint64 pid, const QString &device)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == device)
            return true;
    return false;
}

// The main thread sleeps in one of the calls an event loop waits in.
bool waitsInItsEventLoop(qint64 pid)
{
    QFile call(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!call.open(QIODevice::ReadOnly))
        return false;
    bool number = false;
    // The file starts with the call number while blocked, or with "running", which fails to parse.
    const long nr = call.readAll().split(' ').value(0).toLong(&number);
    if (!number)
        return false; // running
    for (const long waiting : {long(SYS_ppoll), long(SYS_pselect6), long(SYS_epoll_pwait)})
        if (nr == waiting)
            return true;
#ifdef SYS_poll
    // These older calls exist only on architectures that define SYS_poll.
    for (const long waiting : {long(SYS_poll), long(SYS_select), long(SYS_epoll_wait)})
        if (nr == waiting)
            return true;
#endif
    return false;
}

} // namespace

bool waitUntilReading(const QProcess &process, const QString &device, int ms)
{
    return QTest::qWaitFor(
               [&] {
                   // An ended process stops the wait at once, and the check after qWaitFor turns
                   // that into false.
                   if (process.state() == QProcess::NotRunning)
                       return true;
                   for (const qint64 pid : family(process.processId()))
                       if (holds(pid, device) && waitsInItsEventLoop(pid))
                           return true;
                   return false;
               },
               ms) &&
           process.state() != QProcess::NotRunning;
}
