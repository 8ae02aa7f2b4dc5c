#pragma once

#include "link/linksession.h"
#include "link/linkview.h"
#include "link/receiveprotocol.h"
#include "link/tcommanager.h"
#include "link/transmitprotocol.h"
#include "link/tserial.h"
#include "link/virtualcontroller.h"
#include "manualstopwatch.h"
#include "model/tobject_quorix.h"

#include <QStringList>

#include <memory>

// Records what the link tells the window.
class RecordingView final : public LinkView
{
public:
    void setReadAllowed(bool enabled) override { receiveEnabled = enabled; }
    void setPortFixAllowed(bool enabled) override { fixPortEnabled = enabled; }
    void setTransferActive(bool on) override { led = on; }
    void pulseTransfer() override
    {
        led = !led;
        ++ledToggles;
    }
    void setReadPhase(ReadPhase c) override { caption = c; }
    void setWriteAllowed(bool enabled) override { sendEnabled = enabled; }
    void setPortOpen(bool on) override { portLed = on; }
    void logLine(const QString &line) override { log.append(line); }
    void startLog() override { log.clear(); }
    void setLogFirmware(const QString &text) override { logFirmware = text; }
    void showLog() override { ++logWindowShown; }
    void setTemperatureExceeded(bool exceeded) override { temperature = exceeded ? 1 : 0; }
    void dataChanged() override { ++refreshes; }
    void setFirmware(const QString &text) override { firmware = text; }
    void showStatus(const QString &html) override { status = html; }
    void controllerAnswered() override { ++hintsClosed; }
    void portsChanged(bool rescan) override { portListRescans += rescan ? 1 : 0; }

    bool receiveEnabled = true;
    bool fixPortEnabled = true;
    bool led = false;
    int ledToggles = 0;
    ReadPhase caption = ReadPhase::Idle;
    bool sendEnabled = false;
    bool portLed = false;
    QStringList log;
    QString logFirmware;
    int logWindowShown = 0;
    int temperature = -1;
    int refreshes = 0;
    QString firmware;
    QString status;
    int hintsClosed = 0;
    int portListRescans = 0;
};

// A controller block with distinct values, firmware fw, the given Switch byte, and its
// checksum. Byte values stay below 251.
QByteArray sampleBlock(int fw, quint8 switchByte = 5);

// The silence after which the rig's virtual controller takes a written frame as ended.
inline constexpr int RigFrameSilenceMs = 50;

// The program's side of the link wired to a virtual controller on a pseudo-terminal.
struct LinkRig
{
    explicit LinkRig(bool manualClock = true);
    ~LinkRig();

    bool ok() const { return m_ok; }
    // Opens the port and prepares a read, as the receive button does.
    bool startRead();
    // Waits until count data bytes have been handled (or the time is up).
    bool waitForBytes(int count, int ms = 3000);
    // Ends the block by silence with the manual clock.
    void silence(double seconds);
    // A whole read through the protocol; returns after AfterRead.
    bool read(const VirtualController::Transmission &t, double silenceSeconds = 1.1);

    std::unique_ptr<TCOMManager> manager;
    VirtualController controller;
    std::unique_ptr<TSerial> serial;
    TObject_Quorix data;
    TObject_Quorix backup;
    LinkSession link;
    RecordingView view;
    ManualStopwatch *clock = nullptr; // owned by the receive protocol; null for the real one
    std::unique_ptr<ReceiveProtocol> receiver;
    std::unique_ptr<TransmitProtocol> transmitter;
    int port = 0;

private:
    bool m_ok = false;
};
