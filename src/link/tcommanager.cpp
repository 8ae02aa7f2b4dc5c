/*
 * Keeps the list of port numbers the PortMap reports as present, each with the PortUser that has
 * it open, and keeps that list current by polling. ScanPorts widens the scanned range, while
 * Rescan replaces the list within it, carrying owners over and closing the owners of vanished
 * ports. CheckDevices compares each rescan with m_watched to call the arrival and removal
 * handlers. The methods that change the mapping reset m_watched, so their own changes are not
 * reported as arrivals.
 */
#include "link/tcommanager.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace {

// Holds the process-wide instance; each constructor installs itself here and keeps the one it
// replaced in m_previousInstance.
TCOMManager *&current()
{
    static TCOMManager *manager = nullptr;
    return manager;
}

} // namespace

TCOMManager::TCOMManager(const QString &settingsFile, const PortSources &sources, QObject *parent)
    : QObject(parent), m_map(settingsFile, sources), m_previousInstance(current())
{
    current() = this;
    // The first scan is taken as already seen, so the first watch round reports no arrival.
    ScanPorts(4);
    m_watched = Ports();
    connect(&m_watch, &QTimer::timeout, this, &TCOMManager::CheckDevices);
    m_watch.start(1000);
}

TCOMManager::~TCOMManager()
{
    for (Item &item : m_items)
        item.serial = nullptr;
    if (current() == this)
        current() = m_previousInstance;
}

TCOMManager *TCOMManager::instance()
{
    return current();
}

QList<int> TCOMManager::probe(int from, int to)
{
    // Refreshes the map once, then keeps only the numbers within from..to.
    const QList<int> available = m_map.refresh();
    QList<int> found;
    for (int n : available)
        if (n >= from && n <= to)
            found.append(n);
    return found;
}

void TCOMManager::ScanPorts(int upTo)
{
    upTo = qMin(upTo, PortMap::MaxPort);
    // The range only grows: with m_highest 4, ScanPorts(7) probes 5..7 and ScanPorts(3) does
    // nothing.
    if (upTo <= m_highest)
        return;
    const QList<int> found = probe(m_highest + 1, upTo);
    for (int n : found)
        m_items.append({QStringLiteral("COM") + QString::number(n), n, nullptr});
    // Ports found by widening the scan are not arrivals.
    m_watched.append(found);
    m_highest = upTo;
    if (!found.isEmpty())
        Q_EMIT PortsChanged();
}

bool TCOMManager::Rescan()
{
    const QList<int> found = probe(1, m_highest);
    QList<Item> fresh;
    QList<PortUser *> lost;
    for (int n : found)
        fresh.append({QStringLiteral("COM") + QString::number(n), n, nullptr});
    // With equal sizes and every old number kept, the set is unchanged, so this size check and the
    // missing-number check below also catch arrivals.
    bool changed = fresh.size() != m_items.size();
    for (const Item &old : std::as_const(m_items)) {
        bool kept = false;
        for (Item &item : fresh)
            if (item.number == old.number) {
                item.serial = old.serial;
                kept = true;
            }
        if (!kept) {
            changed = true;
            if (old.serial)
                lost.append(old.serial);
        }
    }
    m_items = fresh;
    // Closing happens after the list is consistent: COMRemoved handlers may ask it.
    for (PortUser *serial : lost)
        serial->HandleRemoval();
    if (changed)
        Q_EMIT PortsChanged();
    return changed;
}

bool TCOMManager::HasPort(int n) const
{
    for (const Item &item : m_items)
        if (item.number == n)
            return true;
    return false;
}

QList<int> TCOMManager::Ports() const
{
    QList<int> numbers;
    for (const Item &item : m_items)
        numbers.append(item.number);
    return numbers;
}

void TCOMManager::Attach(PortUser *serial)
{
    for (Item &item : m_items) {
        if (item.serial == serial)
            item.serial = nullptr;
        // Clearing first means a user that moved to another number owns only its new item, and a
        // closed user owns none.
        if (serial->Active() && item.number == serial->COMPort())
            item.serial = serial;
    }
}

void TCOMManager::Detach(PortUser *serial)
{
    for (Item &item : m_items)
        if (item.serial == serial)
            item.serial = nullptr;
}

int TCOMManager::RegisterDevice(const QString &path)
{
    const int n = m_map.assign(path);
    // Widening first brings n into the range Rescan probes; for n 0 the scan does nothing.
    ScanPorts(qMax(n, m_highest));
    Rescan();
    return n;
}

int TCOMManager::UnregisterDevice(const QString &path)
{
    const int n = m_map.release(path);
    if (n != 0)
        Rescan();
    return n;
}

bool TCOMManager::AssignDevice(int n, const QString &path)
{
    if (!m_map.assignTo(n, path))
        return false;
    ScanPorts(qMax(n, m_highest));
    Rescan();
    // The user's own choice is no arrival to ask about.
    m_watched = Ports();
    return true;
}

void TCOMManager::ClearPort(int n)
{
    m_map.clear(n);
    Rescan();
    m_watched = Ports();
}

TCOMManager::PortDetails TCOMManager::Details(int n) const
{
    PortDetails details;
    details.number = n;
    details.path = m_map.path(n);
    details.available = m_map.isAvailable(n);
    if (details.path.isEmpty())
        return details;
    // Matching on the canonical target lets a by-id link meet the node it resolves to; when
    // several ports match, the last one's facts remain.
    details.target = QFileInfo(details.path).canonicalFilePath();
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        if (QFileInfo(info.systemLocation()).canonicalFilePath() != details.target)
            continue;
        details.description = info.description();
        details.manufacturer = info.manufacturer();
        details.serialNumber = info.serialNumber();
        if (info.hasVendorIdentifier())
            details.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            details.productId = info.productIdentifier();
    }
    return details;
}

void TCOMManager::SetWatchInterval(int ms)
{
    m_watch.start(ms);
}

void TCOMManager::callHandler(Handler &handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (...) {
        // The throwing handler is cleared so later rounds skip it, and the exception goes no
        // further.
        handler = nullptr;
    }
}

void TCOMManager::CheckDevices()
{
    Rescan();
    const QList<int> now = Ports();
    bool arrived = false;
    bool removed = false;
    for (int n : now)
        arrived = arrived || !m_watched.contains(n);
    for (int n : std::as_const(m_watched))
        removed = removed || !now.contains(n);
    m_watched = now;
    if (arrived)
        callHandler(m_onArrival);
    if (removed)
        callHandler(m_onRemoval);
}
