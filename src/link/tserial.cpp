#include "link/tserial.h"

#include "base/language.h"
#include "link/tcommanager.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int BaudClock = 9216000;

} // namespace

TSerial::TSerial(TCOMManager *manager, QObject *parent)
    : QObject(parent), m_manager(manager ? manager : TCOMManager::instance())
{
    if (m_manager) {
        const QList<int> ports = m_manager->Ports();
        m_comPort = ports.isEmpty() ? 0 : ports.first();
    }
    connect(&m_port, &QSerialPort::readyRead, this, &TSerial::onReadyRead);
    connect(&m_port, &QSerialPort::errorOccurred, this, &TSerial::onError);
}

TSerial::~TSerial()
{
    if (m_port.isOpen())
        closePort();
    if (m_manager)
        m_manager->Detach(this);
}

void TSerial::SetCOMPort(int n)
{
    if (n == 0 || (m_manager && m_manager->HasPort(n)))
        m_comPort = n;
}

void TSerial::SetBaudrate(int v)
{
    if (v <= 0)
        return;
    const int divisor = BaudClock / v;
    // Rates above the clock give divisor 0: the fastest rate is meant.
    const int rounded = divisor == 0 ? BaudClock : BaudClock / divisor;
    m_baudrate = qBound(50, rounded, 921600);
}

void TSerial::SetDataBits(int bits)
{
    if (bits >= 4 && bits <= 8)
        m_dataBits = bits;
}

QString TSerial::DevicePath() const
{
    return m_manager ? m_manager->DevicePath(m_comPort) : QString();
}

bool TSerial::applySettings()
{
    QSerialPort::Parity parity = QSerialPort::NoParity;
    switch (m_parity) {
    case Parity::None:
        parity = QSerialPort::NoParity;
        break;
    case Parity::Odd:
        parity = QSerialPort::OddParity;
        break;
    case Parity::Even:
        parity = QSerialPort::EvenParity;
        break;
    case Parity::Mark:
        parity = QSerialPort::MarkParity;
        break;
    case Parity::Space:
        parity = QSerialPort::SpaceParity;
        break;
    }
    QSerialPort::StopBits stop = QSerialPort::OneStop;
    if (m_stopBits == StopBits::OneAndHalf)
        stop = QSerialPort::OneAndHalfStop;
    else if (m_stopBits == StopBits::Two)
        stop = QSerialPort::TwoStop;
    QSerialPort::FlowControl flow = QSerialPort::NoFlowControl;
    if (HandshakeRtsCts)
        flow = QSerialPort::HardwareControl;
    else if (HandshakeXOnXOff)
        flow = QSerialPort::SoftwareControl;

    bool ok = m_port.setBaudRate(m_baudrate) &&
              m_port.setDataBits(QSerialPort::DataBits(qMax(5, m_dataBits))) &&
              m_port.setParity(parity) && m_port.setStopBits(stop) && m_port.setFlowControl(flow);
    // Modem lines: pseudo-terminals refuse them, which is harmless.
    if (!HandshakeRtsCts)
        m_port.setRequestToSend(RTSActive);
    m_port.setDataTerminalReady(DTRActive);
    return ok && m_dataBits >= 5;
}

void TSerial::SetActive(bool on)
{
    if (!on) {
        if (m_port.isOpen())
            closePort();
        return;
    }
    if (m_port.isOpen())
        return;
    m_openError = OpenError::None;
    if (m_comPort < 1) {
        m_openError = OpenError::NoPort;
        return;
    }
    const QString path = DevicePath();
    if (path.isEmpty()) {
        m_openError = OpenError::NotFound;
        return;
    }
    m_port.setPortName(path);
    m_port.setReadBufferSize(0);
    if (!m_port.open(QIODevice::ReadWrite)) {
        const QByteArray native = QFile::encodeName(path);
        switch (m_port.error()) {
        case QSerialPort::DeviceNotFoundError:
            m_openError = OpenError::NotFound;
            break;
        case QSerialPort::PermissionError:
            // The toolkit reports a port in use the same way as a refused one.
            m_openError = ::faccessat(AT_FDCWD, native.constData(), R_OK | W_OK, AT_EACCESS) != 0 &&
                                  errno == EACCES
                              ? OpenError::PermissionDenied
                              : OpenError::InUse;
            break;
        default:
            m_openError = OpenError::Other;
            break;
        }
        m_port.clearError();
        return;
    }
    if (!applySettings()) {
        m_openError = OpenError::Settings;
        closePort();
        return;
    }
    m_port.clear(QSerialPort::AllDirections);
    m_removing = false;
    if (m_manager)
        m_manager->Attach(this);
}

void TSerial::closePort()
{
    m_port.close();
    m_port.clearError();
    if (m_manager)
        m_manager->Attach(this);
}

QString TSerial::OpenFailureHint() const
{
    switch (m_openError) {
    case OpenError::PermissionDenied:
        return PermissionHint(DevicePath());
    case OpenError::InUse:
        return pickText(
            QStringLiteral("Die Schnittstelle %1 wird von einem anderen Programm "
                           "benutzt.")
                .arg(DevicePath()),
            QStringLiteral("The port %1 is in use by another program.").arg(DevicePath()));
    case OpenError::NotFound:
        return pickText(QStringLiteral("Die Schnittstelle ist nicht vorhanden."),
                        QStringLiteral("The port does not exist."));
    default:
        return QString();
    }
}

QString TSerial::PermissionHint(const QString &devicePath)
{
    return pickText(QStringLiteral("Keine Berechtigung für die serielle Schnittstelle %1.\n"
                                   "Der Benutzer muss Mitglied der Gruppe \"dialout\" sein "
                                   "(danach neu anmelden).")
                        .arg(devicePath),
                    QStringLiteral("No permission to open the serial device %1.\n"
                                   "The user needs to be a member of the group \"dialout\" "
                                   "(log in again afterwards).")
                        .arg(devicePath));
}

QString TSerial::NotConnectedMessage() const
{
    const QString hint = OpenFailureHint();
    return QStringLiteral("Not Connected Port") + QString::number(m_comPort) +
           (hint.isEmpty() ? QString() : QStringLiteral("\n") + hint);
}

QByteArray TSerial::ReadString()
{
    return m_port.isOpen() ? m_port.readAll() : QByteArray();
}

qint64 TSerial::WriteString(const QByteArray &s)
{
    if (!m_port.isOpen())
        return 0;
    const qint64 written = m_port.write(s);
    if (written < 0)
        return -1;
    if (SyncWait) {
        // 19200 baud moves about 2 bytes per ms; allow generously for a slow driver.
        const int timeout = 1000 + int(s.size());
        while (m_port.isOpen() && m_port.bytesToWrite() > 0)
            if (!m_port.waitForBytesWritten(timeout))
                return -1;
        if (!m_port.isOpen())
            return -1;
    }
    return written;
}

void TSerial::Purge()
{
    if (m_port.isOpen())
        m_port.clear(QSerialPort::AllDirections);
}

qint64 TSerial::InQueue() const
{
    return m_port.isOpen() ? m_port.bytesAvailable() : 0;
}

qint64 TSerial::OutQueue() const
{
    return m_port.isOpen() ? m_port.bytesToWrite() : 0;
}

void TSerial::onReadyRead()
{
    if (EnableEvents)
        Q_EMIT RxChar(m_port.bytesAvailable());
}

void TSerial::onError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
    case QSerialPort::WriteError:
        // The device is gone: the toolkit would keep reporting the error until the port
        // is closed.
        if (m_port.isOpen())
            HandleRemoval();
        break;
    default:
        // UnsupportedOperationError comes from the modem-line ioctl on pseudo-terminals.
        break;
    }
}

void TSerial::HandleRemoval()
{
    if (m_removing || !m_port.isOpen())
        return;
    m_removing = true;
    closePort();
    Q_EMIT COMRemoved();
    m_removing = false;
}
