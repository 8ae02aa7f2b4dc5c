#include "cli/controllersession.h"

#include "base/language.h"
#include "cli/collectingprompt.h"
#include "cli/command.h"
#include "cli/programfolder.h"
#include "cli/setupreport.h"
#include "link/portreport.h"
#include "link/tserial.h"
#include "model/tobject_quorix.h"
#include "version.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

void LinkOptions::addTo(QCommandLineParser &parser) const
{
    parser.addOption(m_port);
    parser.addOption(m_device);
    parser.addOption(m_timeout);
}

bool LinkOptions::read(const QCommandLineParser &parser, int &status)
{
    if (parser.isSet(m_port) == parser.isSet(m_device)) {
        status = failWith(pickText(QStringLiteral("entweder --port N oder --device PATH angeben"),
                                   QStringLiteral("give either --port N or --device PATH")),
                          kExitUsage);
        return false;
    }
    bool isNumber = false;
    timeoutSeconds = parser.value(m_timeout).toInt(&isNumber);
    if (!isNumber || timeoutSeconds < 1 || timeoutSeconds > 24 * 3600) {
        status = failWith(
            pickText(QStringLiteral("--timeout erwartet 1 bis 86400 Sekunden"),
                     QStringLiteral("--timeout takes a number of seconds from 1 to 86400")),
            kExitUsage);
        return false;
    }
    if (parser.isSet(m_device)) {
        device = parser.value(m_device);
        if (device.isEmpty()) {
            status = failWith(
                pickText(QStringLiteral("--device erwartet den Pfad eines seriellen Geräts"),
                         QStringLiteral("--device takes the path of a serial device")),
                kExitUsage);
            return false;
        }
        // The serial layer takes a bare name as one below /dev ("ttyUSB0"); a relative path
        // ("dev/s3") or a file of the current folder is meant as a path.
        if (device.contains(QLatin1Char('/')) || QFileInfo::exists(device))
            device = QFileInfo(device).absoluteFilePath();
        return true;
    }
    port = parser.value(m_port).toInt(&isNumber);
    if (!isNumber || port < 1 || port > PortMap::MaxPort) {
        status =
            failWith(pickText(QStringLiteral("--port erwartet eine Zahl von 1 bis 20, nicht '"),
                              QStringLiteral("--port takes a number from 1 to 20, not '")) +
                         parser.value(m_port) + QLatin1Char('\''),
                     kExitUsage);
        return false;
    }
    return true;
}

// A device given by path is numbered in memory only, so it does not take a number in
// the desktop program's settings.
ControllerSession::ControllerSession(const LinkOptions &choice)
    : m_choice(choice), m_config(programFolders(), QStringLiteral(ZQ_FILE_VERSION)),
      m_setup(m_config), m_manager(choice.device.isEmpty() ? programSettingsFile() : QString()),
      m_backups(programFolders().dataFolder), m_commands(m_setup, m_manager, m_view)
{
    m_commands.setBackups(&m_backups);
    // write refuses a faulty block itself, and --force means to send after one.
    m_commands.setAskAfterFaultyBlock(false);
    // The user named the file and the port: no hint to plug in, no second question.
    m_setup.Settings.Settings.ShowConnectMessage = false;
    m_setup.Settings.Settings.ShowTempOffWarning = false;
}

ControllerSession::~ControllerSession() = default;

bool ControllerSession::choosePort(QString &error)
{
    int port = m_choice.port;
    if (!m_choice.device.isEmpty()) {
        port = m_manager.RegisterDevice(m_choice.device);
        if (port == 0 || !m_manager.HasPort(port)) {
            error =
                m_choice.device + pickText(QStringLiteral(" ist kein verfügbares serielles Gerät"),
                                           QStringLiteral(" is not an available serial device"));
            if (port != 0)
                error += missingPortReason(port);
            return false;
        }
    } else {
        // The numbers live in the settings file, which records the adapters it sees.
        error = settingsWriteProtection();
        if (!error.isEmpty())
            return false;
        m_manager.ScanPorts(PortMap::MaxPort);
    }
    link().ComPort = port;
    return true;
}

QString ControllerSession::portMissing()
{
    const QString port = m_choice.device.isEmpty()
                             ? QStringLiteral("COM") + QString::number(link().ComPort)
                             : m_choice.device;
    return pickText(QStringLiteral("%1 Schnittstelle momentan nicht verfügbar!"),
                    QStringLiteral("%1 port not available at the moment"))
        .arg(port);
}

namespace {

QString onSameLine(const QString &reason)
{
    return reason.isEmpty() ? QString()
                            : QStringLiteral(": ") +
                                  QString(reason).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// A message followed by its reason on the same line; an exclamation mark gives way to the
// colon before the reason.
QString withReason(QString message, const QString &reasonOnSameLine)
{
    if (!reasonOnSameLine.isEmpty() && message.endsWith(QLatin1Char('!')))
        message.chop(1);
    return message + reasonOnSameLine;
}

} // namespace

// The port overview's reason: what stands at the path instead of a device, or for a number
// an adapter that is not plugged in (a path given by hand has no adapter to wait for).
QString ControllerSession::missingPortReason(int port)
{
    const PortReport report = ExplainPortBriefly(m_manager, port);
    if (report.state != PortReport::State::NotADevice && !m_choice.device.isEmpty())
        return QString();
    return onSameLine(report.Reason().picked());
}

// The port overview's reason for the failed open.
QString ControllerSession::openFailureReason()
{
    return onSameLine(m_commands.Serial().OpenFailureHint());
}

bool ControllerSession::receive(ReadOutcome &outcome, QString &error, TDbConnection *history)
{
    if (!choosePort(error))
        return false;
    // The commands keep the run when the block has arrived whole.
    m_setup.Log = history;
    const auto forget = qScopeGuard([this] { m_setup.Log = nullptr; });
    ControllerCommands::Start start;
    {
        // The commands' own boxes are replaced by the messages below.
        QuietPrompt quiet;
        ScopedPrompt silence(quiet);
        start = m_commands.Read();
    }
    if (start == ControllerCommands::Start::PortMissing) {
        error = withReason(portMissing(), missingPortReason(link().ComPort));
        return false;
    }
    if (start != ControllerCommands::Start::Started) {
        // A device given by path is named by it, not by the number it got in memory.
        error = pickText(QStringLiteral("Schnittstelle nicht verbunden: "),
                         QStringLiteral("Not Connected Port ")) +
                (m_choice.device.isEmpty() ? QString::number(link().ComPort) : m_choice.device);
        error += openFailureReason();
        return false;
    }

    CollectingPrompt warnings;
    ScopedPrompt collect(warnings);
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&m_commands, &ControllerCommands::ReadFinished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QObject::connect(&m_commands, &ControllerCommands::ReadAborted, &loop, &QEventLoop::quit);
    QTimer::singleShot(m_choice.timeoutSeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();

    if (!finished) {
        const bool vanished = m_commands.State() == LinkState::Idle;
        // Counted before the cancel puts the data back.
        const int arrived = link().Read.RxCount;
        if (!vanished)
            m_commands.Cancel();
        error =
            vanished
                ? pickText(QStringLiteral(
                               "die Schnittstelle ist beim Warten auf den Regler verschwunden"),
                           QStringLiteral("the port disappeared while waiting for the controller"))
            : arrived > 0 ? pickText(QStringLiteral("der Block des Reglers blieb nach %1 Bytes "
                                                    "unvollständig (Wartezeit %2 s)"),
                                     QStringLiteral("the controller's block stopped after %1 bytes "
                                                    "(waited %2 s)"))
                                .arg(arrived)
                                .arg(m_choice.timeoutSeconds)
                          : pickText(QStringLiteral("kein Block vom Regler innerhalb von %1 s"),
                                     QStringLiteral("no block from the controller within %1 s"))
                                .arg(m_choice.timeoutSeconds);
        return false;
    }
    outcome.count = link().Read.RxCount;
    outcome.checksum = checksumVerdict(link().Read);
    outcome.warnings = warnings.texts();
    return true;
}

bool ControllerSession::write(TDbConnection *log, bool &logged, QString &error)
{
    m_setup.Log = log;
    bool written = false;
    logged = false;
    QEventLoop loop;
    QObject::connect(&m_commands, &ControllerCommands::WriteFinished, &loop,
                     [&](bool ok, bool recorded) {
                         written = ok;
                         logged = recorded;
                         loop.quit();
                     });
    ControllerCommands::Start start;
    QuietPrompt quiet;
    {
        ScopedPrompt silence(quiet);
        start = m_commands.SendClicked();
        if (start == ControllerCommands::Start::Started)
            loop.exec();
    }
    m_setup.Log = nullptr;
    if (start == ControllerCommands::Start::BackupFailed) {
        error = QString(quiet.lastText()).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return false;
    }
    if (start == ControllerCommands::Start::Refused) {
        error = pickText(QStringLiteral("BrakeMin liegt über BrakeMax; nichts wurde geschrieben"),
                         QStringLiteral("BrakeMin is above BrakeMax; nothing was written"));
        return false;
    }
    if (start != ControllerCommands::Start::Started) {
        error = withReason(portMissing(), start == ControllerCommands::Start::OpenFailed
                                              ? openFailureReason()
                                              : QString());
        return false;
    }
    if (!written)
        error = pickText(QStringLiteral("die Daten konnten nicht an den Regler geschrieben werden"),
                         QStringLiteral("the frame could not be written to the controller")) +
                (logged ? pickText(QStringLiteral("; der Versuch steht im Datenlog als "
                                                  "fehlgeschlagen"),
                                   QStringLiteral("; the attempt is in the data log, marked as "
                                                  "failed"))
                        : QString());
    return written;
}
