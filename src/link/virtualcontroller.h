#pragma once

#include "link/pseudoterminal.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>

class QThread;
class TObject_Quorix;

// A speed controller on a pseudo-terminal that behaves like the real one on the wire:
// on request it sends the optional firmware preamble, 251 and a 17-, 43- or 77-byte
// block; it takes a written frame, checks its checksum (firmware 10.0 and later), records
// the gaps between its bytes and answers the next read with what was written. Faults can
// be injected for tests.
class VirtualController : public QObject
{
    Q_OBJECT
public:
    enum class ChecksumVerdict
    {
        NoFrame,
        NotExpected,
        Good,
        Bad
    };

    // One transmission and the faults to put into it.
    struct Transmission
    {
        int length = 77;      // data bytes of the block: 17, 43 or 77
        bool preamble = true; // 253, 252, firmware × 10 before the start byte
        QByteArray garbage;   // bytes sent before everything else
        bool wrongChecksum = false;
        int stray251At = -1; // a 251 inserted before this data byte
        int pauseAt = -1;    // pause before this data byte ...
        int pauseMs = 0;     // ... for this long
        QByteArray extra;    // bytes appended after the block
        int vanishAt = -1;   // the device disappears before this data byte
    };

    explicit VirtualController(QObject *parent = nullptr);
    ~VirtualController() override;

    // Creates the pseudo-terminal; false with ErrorText() when the system refuses.
    bool Open();
    // The device disappears, like an adapter pulled out.
    void Close();
    bool IsOpen() const { return m_pty.isOpen(); }
    QString DevicePath() const { return m_pty.devicePath(); }
    QString ErrorText() const { return m_pty.errorText(); }

    // The controller's parameter block (77 bytes, checksum included).
    QByteArray Block() const { return m_block; }
    void SetBlock(const QByteArray &block);
    void SetData(const TObject_Quorix &data);
    // Firmware × 10 as the block's Firmware byte says.
    int FirmwareX10() const;

    // A run on the track between two reads: the drive data the controller measures change
    // and its EEPROM counter counts up; the setup stays. The runs follow a race day of
    // RunsPerDay heats, each warmer, harder on the pack and faster than the one before;
    // then the day begins again. The absolute maxima keep the highest values ever measured.
    static constexpr int RunsPerDay = 8;
    void SimulateRun();
    int RunsSimulated() const { return m_runs; }

    // Sends a transmission; returns at once, Sent() follows when the last byte is out.
    void Send(const Transmission &t);
    void Send() { Send(Transmission()); }

    // The last written frame as received (start byte and checksum included).
    QByteArray LastFrame() const { return m_lastFrame; }
    // Milliseconds between consecutive bytes of the last frame.
    QList<double> LastGaps() const { return m_lastGaps; }
    ChecksumVerdict LastVerdict() const { return m_lastVerdict; }
    int FramesReceived() const { return m_frames; }
    // Bytes of a written frame wait at the device or have arrived, and the silence that ends
    // the frame has not passed yet.
    bool FrameArriving();
    // The device disappears once this many bytes of a written frame arrived (-1: never).
    void VanishWhileReceiving(int afterBytes) { m_vanishAfter = afterBytes; }
    // Silence that ends a written frame.
    void SetFrameSilence(int ms) { m_frameSilenceMs = ms; }

Q_SIGNALS:
    void Sent();
    void FrameReceived();
    void Vanished();

private:
    struct Arrival
    {
        quint8 byte;
        qint64 nsecs;
    };
    void startReader();
    void stopReader();
    void takeArrivals();
    void checkFrameEnd();
    void finishFrame();
    void sendStep();
    void writeNow(const QByteArray &bytes);

    PseudoTerminal m_pty;
    QByteArray m_block;
    int m_runs = 0;
    QElapsedTimer m_clock;

    // Reader thread: collects arrivals with their time.
    std::unique_ptr<QThread> m_reader;
    int m_wakePipe[2] = {-1, -1};
    QMutex m_mutex;
    QList<Arrival> m_arrivals;
    std::atomic<bool> m_stop = false;

    // Frame being received.
    QList<Arrival> m_frame;
    QTimer m_frameTimer;
    int m_frameSilenceMs = 300;
    int m_vanishAfter = -1;
    QByteArray m_lastFrame;
    QList<double> m_lastGaps;
    ChecksumVerdict m_lastVerdict = ChecksumVerdict::NoFrame;
    int m_frames = 0;

    // Transmission being sent: chunks separated by pauses.
    struct Chunk
    {
        QByteArray bytes;
        int pauseAfterMs = 0;
        bool vanishAfter = false;
    };
    QList<Chunk> m_chunks;
    QTimer m_sendTimer;
};
