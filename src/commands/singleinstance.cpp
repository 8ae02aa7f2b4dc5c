#include "commands/singleinstance.h"

#include "files/atomicfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kLockName = QStringLiteral("zqpyrant-setup.lock");
const QString kRequestName = QStringLiteral("zqpyrant-setup.show");
// One file per second start that hands over a file, so that quick starts do not overwrite
// one another's request.
// The pattern leaves out the temporary file of a request still being written.
const QString kOpenPrefix = QStringLiteral("zqpyrant-setup-");
const QString kOpenSuffix = QStringLiteral(".open");
} // namespace

SingleInstance::SingleInstance(const QString &settingsFolder, QObject *parent)
    : QObject(parent), m_folder(settingsFolder), m_lock(settingsFolder + kLockName)
{
    // Never stale by age: only a lock whose program has ended is taken over.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::TryLock()
{
    if (!m_lock.tryLock(0))
        return false;
    QFile::remove(m_folder + kRequestName);
    // Files handed over to a program that has ended are not opened by the next one.
    const QStringList stale =
        QDir(m_folder).entryList({kOpenPrefix + QLatin1Char('*') + kOpenSuffix}, QDir::Files);
    for (const QString &name : stale)
        QFile::remove(m_folder + name);
    m_watcher.addPath(m_folder);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &SingleInstance::checkRequest);
    return true;
}

bool SingleInstance::AskRunningToShow(const QString &fileName) const
{
    if (fileName.isEmpty())
        return writeFileAtomically(m_folder + kRequestName, QByteArray("show\n"));
    return writeFileAtomically(
        m_folder + kOpenPrefix + QString::number(QCoreApplication::applicationPid()) + kOpenSuffix,
        fileName.toUtf8() + '\n');
}

void SingleInstance::checkRequest()
{
    if (QFile::remove(m_folder + kRequestName))
        Q_EMIT ShowRequested();
    // Oldest first, so that the file named last stays open.
    QFileInfoList requests = QDir(m_folder).entryInfoList(
        {kOpenPrefix + QLatin1Char('*') + kOpenSuffix}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo &request : requests) {
        QFile file(request.absoluteFilePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString fileName = QString::fromUtf8(file.readAll()).trimmed();
        file.close();
        if (!file.remove() || fileName.isEmpty())
            continue;
        Q_EMIT ShowRequested();
        Q_EMIT OpenRequested(fileName);
    }
}
