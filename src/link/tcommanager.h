#pragma once

#include "link/portmap.h"
#include "link/portuser.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

// The process-wide list of available serial port numbers. It rescans when a port device
// comes or goes (noticed by polling once a second) and then calls the arrival or removal
// handler; a TSerial whose port vanished while open is closed and told.
class TCOMManager : public QObject
{
    Q_OBJECT
public:
    struct Item
    {
        QString text; // "COM" + number
        int number = 0;
        PortUser *serial = nullptr; // the user that has the port open, if any
    };

    // Details of one port for the port overview window.
    struct PortDetails
    {
        int number = 0;
        QString path;   // as recorded, e.g. a /dev/serial/by-id name
        QString target; // the device node it leads to
        QString description;
        QString manufacturer;
        QString serialNumber;
        int vendorId = -1; // -1 when unknown
        int productId = -1;
        bool available = false;
    };

    using Handler = std::function<void()>;

    // settingsFile: the program settings file whose [SerialPorts] section holds the
    // mapping (empty: in memory only). Scans up to port 4 at once. The newest manager is
    // the process-wide instance while it lives.
    explicit TCOMManager(const QString &settingsFile = QString(),
                         const PortSources &sources = PortSources(), QObject *parent = nullptr);
    ~TCOMManager() override;

    static TCOMManager *instance();

    // Probes the numbers from the highest scanned so far + 1 up to upTo (at most 20) and
    // appends those that exist.
    void ScanPorts(int upTo);
    // Probes 1 .. the highest scanned afresh. Ports that remain keep their TSerial; an
    // open port that vanished closes its TSerial (COMRemoved). True when the set of
    // ports changed.
    bool Rescan();
    bool HasPort(int n) const;
    QList<int> Ports() const;
    const QList<Item> &Items() const { return m_items; }
    int HighestScanned() const { return m_highest; }

    // Records serial as the owner of its port's item while it is open; clears it when
    // closed. TSerial calls this on every open and close.
    void Attach(PortUser *serial);
    void Detach(PortUser *serial);

    // Gives a device path (e.g. a pseudo-terminal) a port number, recorded like an
    // adapter's, and rescans; returns 0 when all numbers are taken by present devices.
    int RegisterDevice(const QString &path);
    // Forgets a registered device again (the virtual controller does so when it stops).
    int UnregisterDevice(const QString &path);
    // The user's own assignment of a device path to number n, and taking a number back;
    // both rescan. AssignDevice is false for a number out of range or an empty path.
    bool AssignDevice(int n, const QString &path);
    void ClearPort(int n);
    // The serial devices the system shows now (see PortMap::devices).
    QStringList Devices() { return m_map.devices(); }
    QString DevicePath(int n) const { return m_map.path(n); }
    // Numbers given that the settings file could not keep (see PortMap::unsaved).
    const QStringList &UnsavedPorts() const { return m_map.unsaved(); }
    PortDetails Details(int n) const;

    // Called after a rescan that found new or vanished ports. A handler that throws is
    // unhooked and not called again.
    void SetArrivalHandler(Handler handler) { m_onArrival = std::move(handler); }
    void SetRemovalHandler(Handler handler) { m_onRemoval = std::move(handler); }

    // Device watching; on by default, once a second.
    void SetWatchInterval(int ms);
    void StopWatching() { m_watch.stop(); }
    // One watch round: rescan and call the handlers for what came or went since the
    // previous round.
    void CheckDevices();

Q_SIGNALS:
    void PortsChanged();

private:
    QList<int> probe(int from, int to);
    static void callHandler(Handler &handler);

    PortMap m_map;
    QList<Item> m_items;
    int m_highest = 0;
    QList<int> m_watched;
    Handler m_onArrival;
    Handler m_onRemoval;
    QTimer m_watch;
    TCOMManager *m_previousInstance;
};
