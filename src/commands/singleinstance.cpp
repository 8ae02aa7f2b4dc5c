#include "commands/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
const QString kLockName = QStringLiteral("zqpyrant-setup.lock");
constexpr int kConnectMs = 5000;
} // namespace

SingleInstance::SingleInstance(const QString &settingsFolder, QObject *parent)
    : QObject(parent), m_folder(settingsFolder), m_lock(settingsFolder + kLockName)
{
    // Never stale by age: only a lock whose program has ended is taken over.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { takeRequests(*socket); });
            takeRequests(*socket);
        }
    });
}

QString SingleInstance::ServerName(const QString &settingsFolder)
{
#ifdef Q_OS_UNIX
    const QString user = QString::number(::getuid());
#else
    const QString user = qEnvironmentVariable("USERNAME");
#endif
    // The folder as the system finds it, however a start spelled it.
    const QFileInfo info(settingsFolder);
    const QString canonical = info.canonicalFilePath();
    const QByteArray folder = (canonical.isEmpty() ? info.absoluteFilePath() : canonical).toUtf8();
    return QStringLiteral("zqpyrant-setup-") + user + QLatin1Char('-') +
           QString::fromLatin1(
               QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
}

bool SingleInstance::TryLock()
{
    if (!m_lock.tryLock(0))
        return false;
    // Requests earlier versions left in the folder for a program that has ended.
    QFile::remove(m_folder + QStringLiteral("zqpyrant-setup.show"));
    const QStringList stale =
        QDir(m_folder).entryList({QStringLiteral("zqpyrant-setup-*.open")}, QDir::Files);
    for (const QString &name : stale)
        QFile::remove(m_folder + name);
    // Holding the lock, a socket of that name can only be one left by a program that ended.
    const QString name = ServerName(m_folder);
    QLocalServer::removeServer(name);
    // Without the socket a second start finds no one to ask and ends with its failure; this
    // program runs on all the same.
    m_server.listen(name);
    return true;
}

bool SingleInstance::AskRunningToShow(const QString &fileName) const
{
    QLocalSocket socket;
    socket.connectToServer(ServerName(m_folder));
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(fileName.toUtf8() + '\n');
    const bool sent = socket.waitForBytesWritten(kConnectMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::takeRequests(QLocalSocket &socket)
{
    while (socket.canReadLine()) {
        const QString fileName = QString::fromUtf8(socket.readLine()).trimmed();
        Q_EMIT ShowRequested();
        if (!fileName.isEmpty())
            Q_EMIT OpenRequested(fileName);
    }
}
