#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/programfolder.h"
#include "link/portreport.h"
#include "link/tcommanager.h"

namespace {

// The port overview as text: one block per port that has a device.
QString portReportText(const QList<PortReport> &reports)
{
    QString text;
    for (const PortReport &r : reports) {
        text +=
            QStringLiteral("COM%1").arg(r.number, -6) + r.StateText().picked() + QLatin1Char('\n');
        if (r.state == PortReport::State::Unassigned)
            continue;
        const auto line = [&text](const QString &label, const QString &value) {
            if (!value.isEmpty())
                text += QStringLiteral("      ") + label + QStringLiteral(": ") + value +
                        QLatin1Char('\n');
        };
        line(pickText(QStringLiteral("Gerät"), QStringLiteral("device")), r.target);
        if (r.path != r.target)
            line(pickText(QStringLiteral("fester Name"), QStringLiteral("stable name")), r.path);
        line(pickText(QStringLiteral("Beschreibung"), QStringLiteral("description")),
             r.description);
        line(pickText(QStringLiteral("Hersteller"), QStringLiteral("maker")), r.manufacturer);
        line(QStringLiteral("USB"), r.UsbIds());
        line(pickText(QStringLiteral("Grund"), QStringLiteral("why")), r.Reason().picked());
    }
    return text;
}

} // namespace

int runPorts(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("ports"),
                          QStringLiteral("Lists the port numbers 1 to 20 with their device path, "
                                         "availability and description. Numbers are shared with "
                                         "the desktop program (section [SerialPorts] of "
                                         "\"ZQ Tool.ini\")."));
    const QCommandLineOption explain(
        QStringLiteral("explain"),
        QStringLiteral("Also tell what is behind each port and why a port cannot be used."));
    command.parser().addOption(explain);
    int status = kExitOk;
    if (!command.parse(arguments, status) || !command.expectPositional(0, status))
        return status;

    TCOMManager manager(programSettingsFile());
    manager.StopWatching();
    if (command.parser().isSet(explain)) {
        printOut(portReportText(ExplainPorts(manager)));
        return kExitOk;
    }
    manager.ScanPorts(PortMap::MaxPort);
    for (int n = 1; n <= PortMap::MaxPort; ++n) {
        const TCOMManager::PortDetails details = manager.Details(n);
        QString line = QStringLiteral("COM%1").arg(n, -6);
        line += details.path.isEmpty() ? QStringLiteral("-") : details.path;
        if (!details.path.isEmpty()) {
            line += details.available ? QStringLiteral("  available") : QStringLiteral("  absent");
            const QString about = QStringList{details.description, details.manufacturer}
                                      .filter(QRegularExpression(QStringLiteral("\\S")))
                                      .join(QStringLiteral(", "));
            if (!about.isEmpty())
                line += QStringLiteral("  (") + about + QLatin1Char(')');
        }
        printOut(line + QLatin1Char('\n'));
    }
    return kExitOk;
}
