/*
 * Builds the port overview. For each number the manager supplies path and device details, and
 * probe decides the state. probe checks in this order: no path, device absent (a missing node told
 * apart from a path to something that is not a device), held by this program, then a brief open
 * and close whose outcome, together with the node's access facts, is judged into a state. The
 * state texts, reasons and short device names for list entries are made here too.
 */
#include "link/portreport.h"

#include "link/portmap.h"
#include "link/tcommanager.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSerialPort>

namespace {

bool heldHere(const TCOMManager &manager, int number)
{
    // A port is held here only when the manager lists an item with this number whose serial member
    // is set.
    for (const TCOMManager::Item &item : manager.Items())
        if (item.number == number && item.serial)
            return true;
    return false;
}

PortReport::State stateOf(SerialAccess access)
{
    switch (access) {
    case SerialAccess::Ready:
        return PortReport::State::Available;
    case SerialAccess::NotInGroup:
    case SerialAccess::NotLoggedInAgain:
    case SerialAccess::Refused:
        return PortReport::State::NoPermission;
    case SerialAccess::Busy:
        return PortReport::State::Busy;
    case SerialAccess::Gone:
        return PortReport::State::Absent;
    case SerialAccess::NotADevice:
        return PortReport::State::NotADevice;
    // Unusable falls through to the return after the switch, which also covers values outside the
    // enumeration.
    case SerialAccess::Unusable:
        break;
    }
    return PortReport::State::Unusable;
}

// Fills in state and access of a report whose path is set.
void probe(PortReport &r, bool available, bool held)
{
    if (r.path.isEmpty()) {
        r.state = PortReport::State::Unassigned;
        return;
    }
    if (!available) {
        // Something that is there but is no device is a slip in the mapping, not an adapter
        // waiting to be plugged in.
        const SerialAccessFacts::Open presence = PresenceOutcome(r.path);
        // Access facts are read only for a path that leads to something that is not a device, so
        // that Reason can describe it. For a missing node they stay at their defaults.
        if (presence == SerialAccessFacts::Open::NotADevice)
            r.access = ReadSerialAccessFacts(r.path, presence);
        r.state = presence == SerialAccessFacts::Open::NotADevice ? PortReport::State::NotADevice
                                                                  : PortReport::State::Absent;
        return;
    }
    // A port this program holds is not opened a second time for the probe.
    if (held) {
        r.state = PortReport::State::InUseHere;
        return;
    }
    // Opening and closing at once tells a free port from one another program holds. On success the
    // outcome stays Opened.
    QSerialPort port(r.path);
    SerialAccessFacts::Open outcome = SerialAccessFacts::Open::Opened;
    if (port.open(QIODevice::ReadWrite))
        port.close();
    else
        outcome = OpenOutcome(port.error(), r.path);
    // Facts come from the resolved node when it is known, because a by-id path is a link.
    const QString node = r.target.isEmpty() ? r.path : r.target;
    r.access = ReadSerialAccessFacts(node, outcome);
    r.state = stateOf(JudgeSerialAccess(r.access));
    // The group's name is shown when known, else its numeric id.
    if (r.state == PortReport::State::NoPermission)
        r.group =
            r.access.groupName.isEmpty() ? QString::number(r.access.groupId) : r.access.groupName;
}

} // namespace

QList<PortReport> ExplainPorts(TCOMManager &manager)
{
    manager.ScanPorts(PortMap::MaxPort);
    QList<PortReport> reports;
    for (int n = 1; n <= PortMap::MaxPort; ++n) {
        const TCOMManager::PortDetails d = manager.Details(n);
        PortReport r;
        r.number = n;
        r.path = d.path;
        r.target = d.target;
        r.description = d.description;
        r.manufacturer = d.manufacturer;
        r.vendorId = d.vendorId;
        r.productId = d.productId;
        probe(r, d.available, heldHere(manager, n));
        reports.append(r);
    }
    return reports;
}

PortReport ExplainPortBriefly(const TCOMManager &manager, int n)
{
    PortReport r;
    r.number = n;
    r.path = manager.DevicePath(n);
    if (!r.path.isEmpty())
        r.target = QFileInfo(r.path).canonicalFilePath();
    probe(r, manager.HasPort(n), heldHere(manager, n));
    return r;
}

QString ShortDeviceName(const QString &path)
{
    static const QString byId = QStringLiteral("/dev/serial/by-id/");
    if (path.startsWith(byId)) {
        // Example: /dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0 loses "usb-" and
        // "-if00-port0", and its underscores become spaces, giving "FTDI FT232R USB UART
        // A50285BI".
        static const QRegularExpression bus(QStringLiteral("^(usb|pci|platform)-"));
        static const QRegularExpression iface(QStringLiteral("(-if[0-9A-Fa-f]+)?(-port[0-9]+)?$"));
        QString name = path.mid(byId.size());
        name.remove(bus);
        name.remove(iface);
        name.replace(QLatin1Char('_'), QLatin1Char(' '));
        return name.simplified();
    }
    static const QString dev = QStringLiteral("/dev/");
    if (path.startsWith(dev))
        return path.mid(dev.size());
    // A path outside /dev keeps only its file name.
    return QFileInfo(path).fileName();
}

QString PortReport::ShortName() const
{
    return ShortDeviceName(path);
}

QString PortReport::UsbIds() const
{
    // Example: ids 1027 and 24577 format as "0403:6001".
    if (vendorId < 0 || productId < 0)
        return QString();
    return QStringLiteral("%1:%2")
        .arg(vendorId, 4, 16, QLatin1Char('0'))
        .arg(productId, 4, 16, QLatin1Char('0'));
}

TextPair PortReport::StateText() const
{
    switch (state) {
    case State::Unassigned:
        return {QStringLiteral("frei"), QStringLiteral("unassigned")};
    case State::Absent:
        return {QStringLiteral("nicht angeschlossen"), QStringLiteral("not plugged in")};
    case State::NotADevice:
        return {QStringLiteral("kein Gerät"), QStringLiteral("not a device")};
    case State::Available:
        return {QStringLiteral("verfügbar"), QStringLiteral("available")};
    case State::InUseHere:
        return {QStringLiteral("in Benutzung (dieses Programm)"),
                QStringLiteral("in use (this program)")};
    case State::NoPermission:
        return {QStringLiteral("keine Berechtigung"), QStringLiteral("no permission")};
    case State::Busy:
        return {QStringLiteral("belegt"), QStringLiteral("busy")};
    case State::Unusable:
        return {QStringLiteral("nicht benutzbar"), QStringLiteral("cannot be opened")};
    }
    return {};
}

TextPair PortReport::Reason() const
{
    switch (state) {
    // An absent port was never probed, so Missing facts are built here to get the advice.
    case State::Absent: {
        SerialAccessFacts gone;
        gone.open = SerialAccessFacts::Open::Missing;
        return SerialAccessAdvice(gone);
    }
    case State::NotADevice:
    case State::NoPermission:
    case State::Busy:
    case State::Unusable:
        return SerialAccessAdvice(access);
    // Unassigned, Available and InUseHere need no reason and get an empty pair.
    default:
        return {};
    }
}
