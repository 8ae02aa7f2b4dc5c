#include "commands/singleinstance.h"

#include "files/atomicfile.h"

#include <QFile>

namespace {
const QString kLockName = QStringLiteral("zqpyrant-setup.lock");
const QString kRequestName = QStringLiteral("zqpyrant-setup.show");
} // namespace

SingleInstance::SingleInstance(const QString &programFolder, QObject *parent)
    : QObject(parent), m_folder(programFolder), m_lock(programFolder + kLockName)
{
    // Never stale by age: only a lock whose program has ended is taken over.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::TryLock()
{
    if (!m_lock.tryLock(0))
        return false;
    QFile::remove(m_folder + kRequestName);
    m_watcher.addPath(m_folder);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &SingleInstance::checkRequest);
    return true;
}

bool SingleInstance::AskRunningToShow() const
{
    return writeFileAtomically(m_folder + kRequestName, QByteArray("show\n"));
}

void SingleInstance::checkRequest()
{
    if (QFile::remove(m_folder + kRequestName))
        Q_EMIT ShowRequested();
}
