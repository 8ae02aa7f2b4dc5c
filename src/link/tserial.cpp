/*
 * Wraps one QSerialPort, opened through a port number that the manager resolves to a device path.
 * Settings are only stored until SetActive(true) checks the number and path, opens the port,
 * applies them and attaches to the manager. A failed open leaves an OpenError and the facts that
 * OpenFailureHint turns into advice. A vanishing device, seen by the port's error signal or by the
 * manager's rescan, goes through HandleRemoval, which closes the port, marks it removed and emits
 * COMRemoved.
 */
#include "link/tserial.h"

#include "base/language.h"
#include "link/tcommanager.h"

#include <QFileInfo>
#include <QScopedValueRollback>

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
    // m_manager is a QPointer, so a manager destroyed first is skipped here.
    if (m_manager)
        m_manager->Detach(this);
}

void TSerial::SetCOMPort(int n)
{
    // HasPort checks the current list, so a number not yet scanned is refused.
    if (n == 0 || (m_manager && m_manager->HasPort(n)))
        m_comPort = n;
}

void TSerial::SetBaudrate(int v)
{
    if (v <= 0)
        return;
    // Rates snap to the divisor: 20000 gives divisor 460 and a rate of 20034, while 19200 gives
    // 480 and stays 19200. Above 9216000 the divisor is 0, so the rate is taken as 9216000 and
    // then clamped to 921600.
    const int divisor = BaudClock / v;
    // Rates above the clock give divisor 0: the fastest rate is meant.
    const int rounded = divisor == 0 ? BaudClock : BaudClock / divisor;
    m_baudrate = qBound(50, rounded, 921600);
}

void TSerial::SetDataBits(int bits)
{
    // 4 is stored, but applySettings rejects it, so the next open fails with Settings.
    if (bits >= 4 && bits <= 8)
        m_dataBits = bits;
}

QString TSerial::DevicePath() const
{
    return m_manager ? m_manager->DevicePath(m_comPort) : QString();
}

bool TSerial::applySettings()
{
    // The && chain stops at the first setter that fails; the modem lines below do not affect the
    // result.
    bool ok = m_port.setBaudRate(m_baudrate) &&
              m_port.setDataBits(QSerialPort::DataBits(qMax(5, m_dataBits))) &&
              m_port.setParity(m_parity) && m_port.setStopBits(m_stopBits) &&
              m_port.setFlowControl(Handshake);
    // Modem lines: pseudo-terminals refuse them, which is harmless.
    if (Handshake != QSerialPort::HardwareControl)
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
    // Cleared so the removal mark and the failure details describe only this attempt.
    m_removed = false;
    m_openError = OpenError::None;
    m_openFacts = SerialAccessFacts();
    if (m_comPort < 1) {
        m_openError = OpenError::NoPort;
        return;
    }
    const QString path = DevicePath();
    if (path.isEmpty()) {
        m_openError = OpenError::NotFound;
        m_openFacts.open = SerialAccessFacts::Open::Missing;
        return;
    }
    // A file, a folder or a pipe mapped by mistake is never opened, and the reason names the
    // path as mapped, which is what the user has to correct.
    if (const SerialAccessFacts::Open presence = PresenceOutcome(path);
        presence != SerialAccessFacts::Open::Opened) {
        m_openError = presence == SerialAccessFacts::Open::NotADevice ? OpenError::NotADevice
                                                                      : OpenError::NotFound;
        m_openFacts = ReadSerialAccessFacts(path, presence);
        return;
    }
    m_port.setPortName(path);
    // Size 0 leaves the read buffer unbounded, so bytes wait there until ReadString takes them.
    m_port.setReadBufferSize(0);
    if (!m_port.open(QIODevice::ReadWrite)) {
        const SerialAccessFacts::Open outcome = OpenOutcome(m_port.error(), path);
        // The error is cleared after classifying so it does not carry into the next open; the
        // facts come from the resolved node when the path resolves.
        m_port.clearError();
        const QString node = QFileInfo(path).canonicalFilePath();
        m_openFacts = ReadSerialAccessFacts(node.isEmpty() ? path : node, outcome);
        switch (outcome) {
        case SerialAccessFacts::Open::Missing:
            m_openError = OpenError::NotFound;
            break;
        case SerialAccessFacts::Open::Refused:
            m_openError = OpenError::PermissionDenied;
            break;
        case SerialAccessFacts::Open::Busy:
            m_openError = OpenError::InUse;
            break;
        default:
            m_openError = OpenError::Other;
            break;
        }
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
    // With the port now closed, Attach only clears this user's item in the manager.
    if (m_manager)
        m_manager->Attach(this);
}

QString TSerial::OpenFailureHint() const
{
    switch (m_openError) {
    case OpenError::PermissionDenied:
    case OpenError::InUse:
    case OpenError::NotFound:
    case OpenError::NotADevice:
    case OpenError::Other:
        return SerialAccessAdvice(m_openFacts).picked();
    default:
        return QString();
    }
}

QString TSerial::NotConnectedMessage() const
{
    const QString hint = OpenFailureHint();
    // For port 3 with no hint this is "Not Connected Port3".
    return QStringLiteral("Not Connected Port") + QString::number(m_comPort) +
           (hint.isEmpty() ? QString() : QStringLiteral("\n") + hint);
}

QByteArray TSerial::ReadString()
{
    return m_port.isOpen() ? m_port.readAll() : QByteArray();
}

qint64 TSerial::WriteString(const QByteArray &s)
{
    m_writeFailure = WriteFailure::None;
    m_writeError.clear();
    const auto failed = [this](WriteFailure why) {
        // A port closed under the write was closed by the removal of its device.
        m_writeFailure = m_removed || !m_port.isOpen() ? WriteFailure::DeviceGone : why;
        if (m_writeFailure == WriteFailure::PortError)
            m_writeError = m_port.errorString();
    };
    if (!m_port.isOpen()) {
        m_writeFailure = m_removed ? WriteFailure::DeviceGone : WriteFailure::NotOpen;
        return 0;
    }
    const qint64 written = m_port.write(s);
    if (written < 0) {
        failed(WriteFailure::PortError);
        return -1;
    }
    if (SyncWait) {
        // 19200 baud moves about 2 bytes per ms; allow generously for a slow driver.
        const int timeout = 1000 + int(s.size());
        // Each wait allows 1000 ms plus one per byte, so 1001 for a single byte. An error signal
        // during a wait may close the port through HandleRemoval; the loop condition and the check
        // after it then report DeviceGone.
        while (m_port.isOpen() && m_port.bytesToWrite() > 0) {
            if (!m_port.waitForBytesWritten(timeout)) {
                failed(m_port.error() == QSerialPort::TimeoutError ? WriteFailure::TimedOut
                                                                   : WriteFailure::PortError);
                return -1;
            }
        }
        if (!m_port.isOpen()) {
            failed(WriteFailure::DeviceGone);
            return -1;
        }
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
    // With EnableEvents off, nothing is raised and the bytes stay queued for ReadString.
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
    // The guard stops re-entry while the port is closing and while COMRemoved handlers run; the
    // rollback clears it on every exit.
    if (m_removing || !m_port.isOpen())
        return;
    const QScopedValueRollback removing(m_removing, true);
    // Stays set until the next open, so writes in between report DeviceGone rather than NotOpen.
    m_removed = true;
    closePort();
    Q_EMIT COMRemoved();
}
