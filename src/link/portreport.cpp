#include "link/portreport.h"

#include "link/portmap.h"
#include "link/tcommanager.h"

#include <QFile>
#include <QSerialPort>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString groupOf(const QString &path)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    const group *g = ::getgrgid(info.st_gid);
    return g ? QString::fromLocal8Bit(g->gr_name) : QString::number(info.st_gid);
}

bool heldHere(const TCOMManager &manager, int number)
{
    for (const TCOMManager::Item &item : manager.Items())
        if (item.number == number && item.serial)
            return true;
    return false;
}

PortReport::State probe(const QString &path)
{
    if (::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), R_OK | W_OK, AT_EACCESS) != 0)
        return errno == EACCES ? PortReport::State::NoPermission : PortReport::State::Unusable;
    QSerialPort port(path);
    if (port.open(QIODevice::ReadWrite)) {
        port.close();
        return PortReport::State::Available;
    }
    // Access is granted, so a refused open means another program holds the port.
    if (port.error() == QSerialPort::PermissionError)
        return PortReport::State::Busy;
    return PortReport::State::Unusable;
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
        if (d.path.isEmpty())
            r.state = PortReport::State::Unassigned;
        else if (!d.available)
            r.state = PortReport::State::Absent;
        else if (heldHere(manager, n))
            r.state = PortReport::State::InUseHere;
        else
            r.state = probe(d.path);
        if (r.state == PortReport::State::NoPermission)
            r.group = groupOf(d.target.isEmpty() ? d.path : d.target);
        reports.append(r);
    }
    return reports;
}

QString PortReport::UsbIds() const
{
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
    case State::Absent:
        return {QStringLiteral("Der Adapter mit dieser Nummer ist nicht eingesteckt. Stecken Sie "
                               "ihn ein: er behält seine Nummer."),
                QStringLiteral("The adapter with this number is not plugged in. Plug it in: it "
                               "keeps its number.")};
    case State::NoPermission: {
        const QString g = group.isEmpty() ? QStringLiteral("dialout") : group;
        return {QStringLiteral("Ihr Benutzer darf %1 nicht öffnen. Nehmen Sie ihn in die Gruppe "
                               "\"%2\" auf (sudo adduser $USER %2) und melden Sie sich neu an.")
                    .arg(target.isEmpty() ? path : target, g),
                QStringLiteral("Your user may not open %1. Add it to the group \"%2\" (sudo "
                               "adduser $USER %2) and log in again.")
                    .arg(target.isEmpty() ? path : target, g)};
    }
    case State::Busy:
        return {QStringLiteral("Ein anderes Programm hat die Schnittstelle geöffnet. Beenden Sie "
                               "es (oder schließen Sie dort die Verbindung)."),
                QStringLiteral("Another program has the port open. Quit it (or close the "
                               "connection there).")};
    case State::Unusable:
        return {QStringLiteral("Das Gerät ist vorhanden, lässt sich aber nicht als serielle "
                               "Schnittstelle öffnen."),
                QStringLiteral("The device is there but cannot be opened as a serial port.")};
    default:
        return {};
    }
}
