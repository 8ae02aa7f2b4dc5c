/*
 * Keeps the number-to-path table in memory and mirrors it to the settings file. Each public change
 * calls load first, so edits made to the file from outside are picked up, and calls store
 * afterwards to write the one changed key. refresh joins the stable adapter names with the
 * system's unnamed ports and gives numbers to those not yet recorded. Numbers run from 1 to
 * MaxPort, and index 0 of m_paths stays unused.
 */
#include "link/portmap.h"

#include "files/atomicfile.h"
#include "files/profilefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>

#include <sys/stat.h>

namespace {

const QString Section = QStringLiteral("SerialPorts");

QString keyOf(int n)
{
    return QStringLiteral("COM") + QString::number(n);
}

} // namespace

PortMap::PortMap(const QString &settingsFile, const PortSources &sources)
    : m_file(settingsFile), m_sources(sources)
{
    load();
}

bool PortMap::isCharacterDevice(const QString &path)
{
    if (path.isEmpty())
        return false;
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

void PortMap::load()
{
    if (m_file.isEmpty())
        return;
    const QFileInfo info(m_file);
    // The file is re-read only when its time or size differs from the last read or write. A
    // missing file counts as an invalid time with size -1, so it is not re-read on every call
    // while it stays absent.
    const QDateTime stamp = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (stamp == m_loadedStamp && size == m_loadedSize)
        return;
    m_loadedStamp = stamp;
    m_loadedSize = size;
    for (int n = 1; n <= MaxPort; ++n) {
        QString value;
        ProfileFile::readString(m_file, Section, keyOf(n), QString(), value);
        m_paths[n] = value;
    }
}

void PortMap::store(int n)
{
    if (m_file.isEmpty())
        return;
    // A failed write is recorded as for example "COM3: reason", but the in-memory mapping keeps
    // the new path.
    if (!ProfileFile::writeString(m_file, Section, keyOf(n), m_paths[n])) {
        const QString reason = lastSaveError();
        m_unsaved << keyOf(n) + (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason);
    }
    // Our own write must not count as an outside change that forces a reload.
    const QFileInfo info(m_file);
    m_loadedStamp = info.exists() ? info.lastModified() : QDateTime();
    m_loadedSize = info.exists() ? info.size() : -1;
}

const QStringList &PortMap::systemPorts()
{
    const QDateTime stamp = QFileInfo(QStringLiteral("/dev")).lastModified();
    // An invalid time for /dev forces a fresh enumeration on every call.
    if (!stamp.isValid() || stamp != m_systemStamp) {
        m_systemStamp = stamp;
        m_systemPorts.clear();
        const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
        for (const QSerialPortInfo &info : ports)
            m_systemPorts.append(info.systemLocation());
    }
    return m_systemPorts;
}

QStringList PortMap::adapters()
{
    QStringList found;
    QStringList targets;
    const QDir byId(m_sources.byIdFolder);
    const QFileInfoList links =
        byId.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &link : links) {
        if (!isCharacterDevice(link.absoluteFilePath()))
            continue;
        found.append(link.absoluteFilePath());
        // canonicalFilePath resolves the by-id link to its device node, so the system-port pass
        // below skips nodes already listed under a stable name.
        targets.append(link.canonicalFilePath());
    }
    if (m_sources.systemPorts) {
        for (const QString &location : systemPorts())
            if (!targets.contains(QFileInfo(location).canonicalFilePath()))
                found.append(location);
    }
    return found;
}

QList<int> PortMap::refresh()
{
    load();
    const QStringList seen = adapters();
    for (const QString &path : seen)
        if (number(path) == 0)
            assign(path);
    QList<int> available;
    for (int n = 1; n <= MaxPort; ++n)
        if (isAvailable(n))
            available.append(n);
    return available;
}

int PortMap::assign(const QString &path)
{
    if (path.isEmpty())
        return 0;
    load();
    if (const int known = number(path))
        return known;
    int chosen = 0;
    for (int n = 1; n <= MaxPort && chosen == 0; ++n)
        if (m_paths[n].isEmpty())
            chosen = n;
    // This second pass runs only when every number holds a path. It overwrites the lowest number
    // whose device is absent, which takes that number from the unplugged adapter.
    for (int n = 1; n <= MaxPort && chosen == 0; ++n)
        if (!isAvailable(n))
            chosen = n;
    if (chosen == 0)
        return 0;
    m_paths[chosen] = path;
    store(chosen);
    return chosen;
}

bool PortMap::assignTo(int n, const QString &path)
{
    if (n < 1 || n > MaxPort || path.isEmpty())
        return false;
    load();
    // The path moves: its old number is cleared and saved first, so no two numbers hold the same
    // path.
    if (const int old = number(path); old != 0 && old != n) {
        m_paths[old].clear();
        store(old);
    }
    m_paths[n] = path;
    store(n);
    return true;
}

void PortMap::clear(int n)
{
    if (n < 1 || n > MaxPort)
        return;
    load();
    m_paths[n].clear();
    store(n);
}

int PortMap::release(const QString &path)
{
    load();
    const int n = number(path);
    if (n != 0) {
        m_paths[n].clear();
        store(n);
    }
    return n;
}

QString PortMap::path(int n) const
{
    return n >= 1 && n <= MaxPort ? m_paths[n] : QString();
}

int PortMap::number(const QString &path) const
{
    for (int n = 1; n <= MaxPort; ++n)
        if (!m_paths[n].isEmpty() && m_paths[n] == path)
            return n;
    return 0;
}

bool PortMap::isAvailable(int n) const
{
    return isCharacterDevice(path(n));
}
