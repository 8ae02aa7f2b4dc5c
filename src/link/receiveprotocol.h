#pragma once

#include "link/stopwatch.h"

#include <QObject>
#include <QTimer>

#include <memory>

class LinkView;
struct LinkSession;
struct ReadState;
class TObject_Quorix;
class TSerial;

// Receives one parameter block from the controller: the optional firmware preamble
// (253, 252, firmware × 10), the start byte 251 and 17, 43 or 77 data bytes, ended by
// silence. Each byte is stored into the data object and the link's read state as it
// arrives; a 100 ms poll sees the silence and AfterRead unpacks, checks and reports the
// block. Everything runs on the main thread.
class ReceiveProtocol : public QObject
{
    Q_OBJECT
public:
    static constexpr quint8 StartByte = 251;
    // A start byte after this much silence begins the block anew.
    static constexpr double RestartSeconds = 1.5;
    // Silence that ends a block of at most ControllerBlock::ShortLength bytes: the short
    // form of old controllers waits the longer silence too.
    static constexpr double ShortSilenceSeconds = 2.5;
    static constexpr int PollMs = 100;
    // The live log window opens this long after the first byte of a block.
    static constexpr int ShowLogDelayMs = 10;

    // stopwatch: the clock of the silences; null uses the real one.
    ReceiveProtocol(TObject_Quorix &data, LinkSession &link, TSerial &serial, LinkView &view,
                    std::unique_ptr<Stopwatch> stopwatch = nullptr, QObject *parent = nullptr);
    ~ReceiveProtocol() override;

    // The copy of the data taken before the read. When the port vanishes during a read,
    // the data are put back from it so that no half-read block stays.
    void SetBackup(TObject_Quorix *backup) { m_backup = backup; }
    // Replaces the clock of the silences between reads; null takes the real one.
    void SetStopwatch(std::unique_ptr<Stopwatch> stopwatch);

    // Clears the receive state for a new block; called after the port was opened.
    bool PrepareRead();
    // Reads everything waiting at the port and handles it byte by byte.
    void HandleReceived();
    // One received byte.
    void HandleByte(quint8 b);
    // The silence after the last byte ends the block.
    bool IsBlockComplete() const;
    // Unpacks, shows, closes the port, logs and judges the block.
    void AfterRead();
    // One poll: AfterRead once the block is complete.
    void PollTimerTick();
    // Stops waiting for a block (the user cancelled or unticked "Fix Port").
    void CancelRead();
    // A read is prepared and not yet complete.
    bool IsActive() const { return m_active; }

    // The read part of the read/write log.
    void LogByte(int position, int entry, bool logRaw, bool isHigh);
    void LogAllBytes();

    QTimer &PollTimer() { return m_pollTimer; }
    Stopwatch &Clock() { return *m_stopwatch; }

Q_SIGNALS:
    // The start byte of a block arrived.
    void BlockStarted();
    // AfterRead has run.
    void ReadFinished();
    // The port vanished during the read before a whole block had arrived; the data were
    // put back.
    void ReadAborted();

private:
    void startBlock(bool restart);
    void portRemoved();
    bool takeResendPreamble(quint8 b);
    void handleDataByte(quint8 b);
    QString logLine(int position, int entry, quint16 value, const QString &ending) const;
    void judgeBlock();

    TObject_Quorix &m_data;
    LinkSession &m_link;
    ReadState &m_read;
    TSerial &m_serial;
    LinkView &m_view;
    std::unique_ptr<Stopwatch> m_stopwatch;
    TObject_Quorix *m_backup = nullptr;
    QTimer m_pollTimer;
    QTimer m_showLogTimer;
    bool m_active = false;
    // A 253 after a pause during a block: the start of a resend's preamble if 252 follows.
    bool m_held253 = false;
    // The preamble of a resend is running; its 251 starts the block afresh.
    bool m_resendPreamble = false;
};
