#include "cli/controllersession.h"

#include "base/language.h"
#include "cli/collectingprompt.h"
#include "cli/command.h"
#include "cli/programfolder.h"
#include "cli/setupreport.h"
#include "link/receiveprotocol.h"
#include "link/transmitprotocol.h"
#include "model/tobject_quorix.h"

#include <QEventLoop>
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
        status = failWith(QStringLiteral("give either --port N or --device PATH"), kExitUsage);
        return false;
    }
    bool isNumber = false;
    timeoutSeconds = parser.value(m_timeout).toInt(&isNumber);
    if (!isNumber || timeoutSeconds < 1 || timeoutSeconds > 24 * 3600) {
        status = failWith(QStringLiteral("--timeout takes a number of seconds from 1 to 86400"),
                          kExitUsage);
        return false;
    }
    if (parser.isSet(m_device)) {
        device = parser.value(m_device);
        return true;
    }
    port = parser.value(m_port).toInt(&isNumber);
    if (!isNumber || port < 1 || port > PortMap::MaxPort) {
        status = failWith(QStringLiteral("--port takes a number from 1 to 20, not '") +
                              parser.value(m_port) + QLatin1Char('\''),
                          kExitUsage);
        return false;
    }
    return true;
}

// A device given by path is numbered in memory only, so it does not take a number in
// the desktop program's settings.
ControllerSession::ControllerSession(const LinkOptions &choice)
    : m_choice(choice), m_manager(choice.device.isEmpty() ? programSettingsFile() : QString()),
      m_serial(&m_manager)
{}

bool ControllerSession::openPort(QString &error)
{
    int port = m_choice.port;
    if (!m_choice.device.isEmpty()) {
        port = m_manager.RegisterDevice(m_choice.device);
        if (port == 0 || !m_manager.HasPort(port)) {
            error = m_choice.device + QStringLiteral(" is not an available serial device");
            return false;
        }
    } else {
        m_manager.ScanPorts(PortMap::MaxPort);
    }
    if (!m_manager.HasPort(port)) {
        error = pickText(QStringLiteral("COM%1 Schnittstelle momentan nicht verfügbar!"),
                         QStringLiteral("COM%1 port not available at the moment"))
                    .arg(port);
        return false;
    }
    m_serial.SetCOMPort(port);
    m_serial.SetActive(true);
    if (!m_serial.Active()) {
        error = QStringLiteral("Not Connected Port %1").arg(port);
        const QString hint = m_serial.OpenFailureHint();
        if (!hint.isEmpty())
            error +=
                QStringLiteral(": ") + QString(hint).replace(QLatin1Char('\n'), QLatin1Char(' '));
        return false;
    }
    return true;
}

bool ControllerSession::receive(TObject_Quorix &data, ReadOutcome &outcome, QString &error)
{
    const int timeoutSeconds = m_choice.timeoutSeconds;
    TObject_Quorix backup;
    backup.CopyFrom(data);
    data.Reset();
    if (!openPort(error))
        return false;

    CollectingPrompt warnings;
    ScopedPrompt collect(warnings);
    ReceiveProtocol receiver(data, m_serial, m_view);
    receiver.SetBackup(&backup);
    receiver.PrepareRead();

    QEventLoop loop;
    bool finished = false;
    QObject::connect(&receiver, &ReceiveProtocol::ReadFinished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QObject::connect(&receiver, &ReceiveProtocol::ReadAborted, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutSeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();

    if (!finished) {
        const bool vanished = !m_serial.Active();
        receiver.CancelRead();
        m_serial.SetActive(false);
        error =
            vanished
                ? QStringLiteral("the port disappeared while waiting for the controller")
                : QStringLiteral("no block from the controller within %1 s").arg(timeoutSeconds);
        return false;
    }
    outcome.count = data.RxCount;
    outcome.checksum = checksumVerdict(data);
    outcome.warnings = warnings.texts();
    return true;
}

bool ControllerSession::write(TObject_Quorix &data, QString &error)
{
    if (!openPort(error))
        return false;
    TransmitProtocol transmitter(data, m_serial, m_view);
    const bool written = transmitter.WriteBlock();
    m_serial.SetActive(false);
    if (!written)
        error = QStringLiteral("the frame could not be written to the controller");
    return written;
}
