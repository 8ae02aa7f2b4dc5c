#include "cli/command.h"
#include "cli/commands.h"
#include "cli/programfolder.h"
#include "link/tcommanager.h"

int runPorts(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("ports"),
                          QStringLiteral("Lists the port numbers 1 to 20 with their device path, "
                                         "availability and description. Numbers are shared with "
                                         "the desktop program (section [SerialPorts] of "
                                         "\"ZQ Tool.ini\")."));
    int status = kExitOk;
    if (!command.parse(arguments, status) || !command.expectPositional(0, status))
        return status;

    TCOMManager manager(programSettingsFile());
    manager.StopWatching();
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
