#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <stdexcept>

class LinkView;
struct LinkSession;
class TObject_Quorix;
class TSerial;

// Raised inside a write when a byte cannot be sent; ends the write.
class EWriteInvalid : public std::runtime_error
{
public:
    EWriteInvalid() : std::runtime_error("Write not possible!") {}
};

// Writes the edited settings to the controller: 251, bytes 0 to 16 packed from the fixed
// fields, Reserved1, then the writable table entries while fewer data bytes have gone out
// than the last read received, and from firmware 10.0 a checksum byte. The bytes are
// paced by a timer on the calling thread: no byte follows the previous one sooner than
// SendInterval x 10 ms, and the event loop keeps running in between, so the window stays
// responsive and its LED and live log move while the frame goes out.
class TransmitProtocol : public QObject
{
    Q_OBJECT
public:
    static constexpr quint8 StartByte = 251;

    TransmitProtocol(TObject_Quorix &data, LinkSession &link, TSerial &serial, LinkView &view,
                     QObject *parent = nullptr);
    ~TransmitProtocol() override;

    // Replaces the wait between two bytes: the hook is called with the interval in ms
    // after each counted byte and the next byte follows at once (tests use it).
    void SetPause(std::function<void(int ms)> pause) { m_pause = std::move(pause); }

    // Starts the write with the port already open and returns at once; WriteFinished
    // tells the end. On failure the message has been shown and the reference is left
    // as it was.
    void Start();
    // Whether a failed write tells the user itself (the default); a caller that tells it in
    // its own box with the next steps turns it off.
    void SetReportFailure(bool report) { m_reportFailure = report; }
    // After a failed write: "Data could not write!", the cause, and what the controller may
    // hold now, one line each.
    QString FailureText() const;
    // After a failed write: whether any byte of the frame went out.
    bool AnyByteSent() const { return m_next > 0; }

    // Start, then waits in a local event loop until the write has ended. True when every
    // byte went out.
    bool WriteBlock();
    bool IsRunning() const { return m_running; }

    int SentCount() const { return m_sent; }
    // The table positions of the writable entries the last frame did not carry.
    const QList<int> &UnsentPositions() const { return m_unsent; }
    quint16 Sum() const { return m_sum; }

Q_SIGNALS:
    void WriteFinished(bool ok);

private:
    // One byte of the frame and the log lines that follow it once it went out.
    struct Step
    {
        quint8 byte = 0;
        bool counted = true; // the checksum is not a data byte
        QStringList log;
    };

    QList<Step> buildFrame() const;
    void appendEntry(QList<Step> &frame, int position, int &counted) const;
    void sendNext();
    // Starts the timer for what is left of the pause after the last byte; false when
    // nothing is left.
    bool waitRestOfInterval();
    bool sendStep(const Step &step);
    void finish(bool ok);

    TObject_Quorix &m_data;
    LinkSession &m_link;
    TSerial &m_serial;
    LinkView &m_view;
    std::function<void(int ms)> m_pause;
    QList<Step> m_frame;
    QList<int> m_unsent;
    int m_next = 0;
    QTimer m_timer;
    QElapsedTimer m_sinceLastByte;
    bool m_running = false;
    bool m_reportFailure = true;
    int m_failure = 0; // TSerial::WriteFailure of the byte that failed
    QString m_failureError;
    int m_sent = -1;
    quint16 m_sum = 0;
};
