#pragma once

#include "link/portuser.h"
#include "link/serialaccess.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QString>

class TCOMManager;

// A serial port opened by port number (1 to 20, see PortMap) with fixed line settings.
// Bytes arriving raise RxChar on the main thread; a port whose device vanishes while open
// is closed and raises COMRemoved.
class TSerial : public QObject, public PortUser
{
    Q_OBJECT
public:
    // Why the last open failed.
    enum class OpenError
    {
        None,
        NoPort,
        NotFound,
        NotADevice, // the path leads to a file, a folder or a pipe
        PermissionDenied,
        InUse,
        Settings,
        Other
    };

    // Why the last write did not go out whole.
    enum class WriteFailure
    {
        None,
        NotOpen,    // the port was not open
        DeviceGone, // the device vanished while the port was open (an adapter pulled out)
        TimedOut,   // the device did not take the bytes in time
        PortError,  // the port reported an error; LastWriteError says which
    };

    // manager null: the process-wide TCOMManager::instance().
    explicit TSerial(TCOMManager *manager = nullptr, QObject *parent = nullptr);
    ~TSerial() override;

    // Settings, all taking effect at the next open. The defaults are the link's own:
    // 19200 baud, 8 data bits, no parity, 1 stop bit, no flow control, DTR and RTS off.
    int COMPort() const override { return m_comPort; }
    // Accepts 0 or a number the manager lists; anything else keeps the old number.
    void SetCOMPort(int n);
    int Baudrate() const { return m_baudrate; }
    // Rounds to 9216000 div (9216000 div v), clamped to 50 .. 921600; v <= 0 is ignored.
    void SetBaudrate(int v);
    int DataBits() const { return m_dataBits; }
    void SetDataBits(int bits); // 4 to 8, others ignored
    QSerialPort::Parity ParityBit() const { return m_parity; }
    void SetParityBit(QSerialPort::Parity p) { m_parity = p; }
    QSerialPort::StopBits StopBitCount() const { return m_stopBits; }
    void SetStopBits(QSerialPort::StopBits s) { m_stopBits = s; }
    int BufSizeRec() const { return m_bufSizeRec; }
    void SetBufSizeRec(int size) { m_bufSizeRec = qMax(4096, size); }
    int BufSizeTrm() const { return m_bufSizeTrm; }
    void SetBufSizeTrm(int size) { m_bufSizeTrm = qMax(4096, size); }
    QSerialPort::FlowControl Handshake = QSerialPort::NoFlowControl;
    bool RTSActive = false;
    bool DTRActive = false;
    // Events are delivered at all.
    bool EnableEvents = true;
    // WriteString returns only when the bytes have gone out.
    bool SyncWait = true;

    // Opens (true) or closes (false) the port. Opening does nothing when already open or
    // COMPort < 1; whether it worked reads back from Active().
    void SetActive(bool on);
    bool Active() const override { return m_port.isOpen(); }
    OpenError LastOpenError() const { return m_openError; }
    // What was known of the device when the last open failed.
    const SerialAccessFacts &LastOpenFacts() const { return m_openFacts; }
    // The reason of the last failed open with what to do about it (the port overview's
    // words), or "".
    QString OpenFailureHint() const;
    // "Not Connected Port" + the number, followed by OpenFailureHint on its own line.
    QString NotConnectedMessage() const;
    // The device path behind COMPort.
    QString DevicePath() const;

    WriteFailure LastWriteFailure() const { return m_writeFailure; }
    // The port's own words for a PortError, or "".
    QString LastWriteError() const { return m_writeError; }

    // Everything waiting in the receive queue; empty when closed.
    QByteArray ReadString();
    // Writes s; returns the count written, 0 when closed, -1 when the port failed.
    qint64 WriteString(const QByteArray &s);
    // Discards what the queues hold in both directions; only when open.
    void Purge();
    qint64 InQueue() const;
    qint64 OutQueue() const;

    // Called by the manager when the port's device vanished while open.
    void HandleRemoval() override;

Q_SIGNALS:
    // Bytes arrived (OnRxChar); count is what waits now.
    void RxChar(qint64 count);
    // The port's device disappeared while the port was open (OnCOMRemoved).
    void COMRemoved();

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    bool applySettings();
    void closePort();

    QPointer<TCOMManager> m_manager;
    QSerialPort m_port;
    int m_comPort = 0;
    int m_baudrate = 19200;
    int m_dataBits = 8;
    QSerialPort::Parity m_parity = QSerialPort::NoParity;
    QSerialPort::StopBits m_stopBits = QSerialPort::OneStop;
    int m_bufSizeRec = 16384;
    int m_bufSizeTrm = 16384;
    OpenError m_openError = OpenError::None;
    SerialAccessFacts m_openFacts;
    bool m_removing = false;
    bool m_removed = false; // the device vanished since the port was last opened
    WriteFailure m_writeFailure = WriteFailure::None;
    QString m_writeError;
};
