/*
 * Prints the port numbers either as a table with one line per number or, with --explain, as a
 * block per port built from PortReport entries. Before either, it stops when the settings file is
 * write-protected, and it notes on standard error each mapping line that stands outside the
 * [SerialPorts] section. Both outputs come from a TCOMManager opened on the program's settings
 * file. Both end through unsavedPorts, so the exit status tells whether every number given during
 * the run was kept.
 */
#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/programfolder.h"
#include "cli/strayportlines.h"
#include "link/portreport.h"
#include "link/tcommanager.h"

#include <cstdio>

namespace {

// The port overview as text: one block per port that has a device.
QString portReportText(const QList<PortReport> &reports)
{
    QString text;
    for (const PortReport &r : reports) {
        // A negative field width left-aligns the number in six characters, so the state text lines
        // up across rows: "COM3     " and "COM12    " are both nine characters before it.
        text +=
            QStringLiteral("COM%1").arg(r.number, -6) + r.StateText().picked() + QLatin1Char('\n');
        // An unassigned port gets only its header line and none of the detail lines below.
        if (r.state == PortReport::State::Unassigned)
            continue;
        // Empty values are skipped, so a port with no known maker prints no "maker:" line at all.
        const auto line = [&text](const QString &label, const QString &value) {
            if (!value.isEmpty())
                text += QStringLiteral("      ") + label + QStringLiteral(": ") + value +
                        QLatin1Char('\n');
        };
        line(pickText(QStringLiteral("Gerät"), QStringLiteral("device")), r.target);
        // The stable name is shown only when it differs from the device path, so the same path is
        // not printed twice.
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

// A number given now that the settings file did not keep may be another one next time.
int unsavedPorts(const TCOMManager &manager)
{
    const QStringList unsaved = manager.UnsavedPorts();
    for (const QString &port : unsaved)
        warnWith(pickText(QStringLiteral("eine neue Portnummer konnte nicht in \"%1\" "
                                         "gespeichert werden: %2"),
                          QStringLiteral("a new port number could not be saved in \"%1\": %2"))
                     .arg(programSettingsFile(), port));
    // Every unsaved port is warned about before the status is chosen. A single one makes the
    // command fail, even though its listing was already printed.
    return unsaved.isEmpty() ? kExitOk : kExitFailure;
}

} // namespace

int runPorts(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("ports"),
        pickText(QStringLiteral("Zeigt die Portnummern 1 bis 20 mit Gerätepfad, Verfügbarkeit und "
                                "Beschreibung. Die Nummern gelten auch im Desktop-Programm "
                                "(Abschnitt [SerialPorts] der \"ZQ Tool.ini\")."),
                 QStringLiteral("Lists the port numbers 1 to 20 with their device path, "
                                "availability and description. Numbers are shared with "
                                "the desktop program (section [SerialPorts] of "
                                "\"ZQ Tool.ini\").")));
    const QCommandLineOption explain(
        QStringLiteral("explain"),
        pickText(QStringLiteral("Auch zeigen, was hinter jedem Port steckt und warum ein Port "
                                "nicht nutzbar ist."),
                 QStringLiteral("Also tell what is behind each port and why a port cannot be "
                                "used.")));
    command.parser().addOption(explain);
    int status = kExitOk;
    if (!command.parse(arguments, status) || !command.expectPositional(0, status))
        return status;

    // This check comes first, so a protected settings file fails the command before any port is
    // scanned or listed.
    if (const QString protection = settingsWriteProtection(); !protection.isEmpty())
        return failWith(protection);

    // A mapping written by hand outside its section is not used; say so, or the user
    // wonders why the number stays empty.
    for (const QString &line : strayPortLines(programSettingsFile())) {
        const QString note =
            pickText(QStringLiteral("Hinweis: \"%1\" steht außerhalb des Abschnitts "
                                    "[SerialPorts] von \"%2\" und wird nicht verwendet"),
                     QStringLiteral("note: \"%1\" is outside section [SerialPorts] of \"%2\" "
                                    "and is not used"))
                .arg(line, programSettingsFile());
        // These notes go to standard error and leave the exit status unchanged, which keeps
        // standard output for the listing alone.
        std::fprintf(stderr, "zqpyrant: %s\n", note.toLocal8Bit().constData());
    }

    TCOMManager manager(programSettingsFile());
    manager.StopWatching();
    // With --explain the detailed report takes the place of the table, and the scan and loop below
    // are not run.
    if (command.parser().isSet(explain)) {
        printOut(portReportText(ExplainPorts(manager)));
        return unsavedPorts(manager);
    }
    // The table covers every number from 1 to PortMap::MaxPort, including numbers with no device,
    // which print "-".
    manager.ScanPorts(PortMap::MaxPort);
    for (int n = 1; n <= PortMap::MaxPort; ++n) {
        const TCOMManager::PortDetails details = manager.Details(n);
        QString line = QStringLiteral("COM%1").arg(n, -6);
        line += details.path.isEmpty() ? QStringLiteral("-") : details.path;
        if (!details.path.isEmpty()) {
            // A port that is there but cannot be opened is not called available, and a file
            // standing where the device should be is not called absent.
            const PortReport brief = ExplainPortBriefly(manager, n);
            // Only the Absent state gets its own fixed word here. Every other state prints its
            // StateText after two spaces.
            line += brief.state == PortReport::State::Absent
                        ? pickText(QStringLiteral("  fehlt"), QStringLiteral("  absent"))
                        : QStringLiteral("  ") + brief.StateText().picked();
            // Blank or whitespace-only parts are dropped before joining. An empty description with
            // maker "X" gives "  (X)", and both blank adds nothing.
            const QString about = QStringList{details.description, details.manufacturer}
                                      .filter(QRegularExpression(QStringLiteral("\\S")))
                                      .join(QStringLiteral(", "));
            if (!about.isEmpty())
                line += QStringLiteral("  (") + about + QLatin1Char(')');
        }
        printOut(line + QLatin1Char('\n'));
    }
    return unsavedPorts(manager);
}
