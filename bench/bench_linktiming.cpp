// Real-time figures of the link over a pseudo-terminal, against their floors:
//  - from the last byte of a 77-byte block to the end of AfterRead (floor: the 1.0 s
//    silence; the 100 ms poll adds at most one period),
//  - a full write at SendInterval 1 (floor: (bytes - 1) x 10 ms; no gap below 10 ms) and
//    how long the event loop waits meanwhile,
//  - how long the port watch takes to notice a vanished device (at most 2 s wanted).
// Run by hand: build/bench/bench_linktiming
#include "link/linksession.h"
#include "link/linkview.h"
#include "link/receiveprotocol.h"
#include "link/tcommanager.h"
#include "link/transmitprotocol.h"
#include "link/tserial.h"
#include "link/virtualcontroller.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Waits for signal of sender, at most timeoutMs; true when it came.
template <typename Sender, typename Signal>
bool waitFor(Sender *sender, Signal signal, int timeoutMs)
{
    // The loop ends on whichever comes first, the signal or the single-shot timeout, and came
    // tells the two apart. Both connections use loop as context, so they are dropped when loop is
    // destroyed on return and never touch the captured locals afterwards.
    QEventLoop loop;
    bool came = false;
    QObject::connect(sender, signal, &loop, [&] {
        came = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return came;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = 5;

    TCOMManager manager(QString(), PortSources{QString(), false});
    VirtualController controller;
    if (!controller.Open()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(controller.ErrorText()));
        return 1;
    }
    TObject_Quorix data;
    LinkSession link;
    data.Reset();
    data.FirmwareX10 = 100;
    data.ParamTable.SetValue(ParamId::Firmware, 100);
    controller.SetData(data);
    // RegisterDevice returns the port number that SetCOMPort then selects.
    const int port = manager.RegisterDevice(controller.DevicePath());
    TSerial serial(&manager);
    serial.SetCOMPort(port);
    LinkView view;

    std::printf("read: last byte -> AfterRead done (floor 1000 ms + poll)\n");
    for (int i = 0; i < rounds; ++i) {
        serial.SetActive(true);
        // A fresh receiver each round, so no state carries over from the previous block.
        ReceiveProtocol receiver(data, link, serial, view);
        receiver.PrepareRead();
        QElapsedTimer sinceLastByte;
        // The receiver is the connection's context, so the connection ends with the round and no
        // later Sent reaches a destroyed timer; the time runs from Sent to ReadFinished.
        QObject::connect(&controller, &VirtualController::Sent, &receiver,
                         [&] { sinceLastByte.start(); });
        controller.Send();
        // A block missing for 10 s ends the whole run with exit code 1.
        if (!waitFor(&receiver, &ReceiveProtocol::ReadFinished, 10000)) {
            std::fprintf(stderr, "no block\n");
            return 1;
        }
        std::printf("  %.1f ms (%d bytes)\n", double(sinceLastByte.nsecsElapsed()) / 1e6,
                    link.Read.RxCount);
    }

    std::printf("write at SendInterval 1 (floor: (bytes - 1) x 10 ms; no gap below 10 ms;\n"
                "  event loop latency: the longest a 5 ms timer waited beyond its period)\n");
    for (int i = 0; i < rounds; ++i) {
        link.SendInterval = 1;
        serial.SetActive(true);
        TransmitProtocol transmitter(data, link, serial, view);
        QElapsedTimer sinceTick;
        qint64 worstLateNs = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // Lateness of one tick past its 5 ms period: a tick 7.3 ms after the one before counts
            // as 2.3 ms, and only the largest is kept.
            worstLateNs = std::max(worstLateNs, sinceTick.nsecsElapsed() - 5'000'000);
            sinceTick.start();
        });
        QElapsedTimer clock;
        clock.start();
        sinceTick.start();
        ticker.start(5);
        bool ok = false;
        QObject::connect(&transmitter, &TransmitProtocol::WriteFinished,
                         [&](bool written) { ok = written; });
        transmitter.Start();
        // The return value is ignored: if the write does not finish within 10 s, ok stays false
        // and the line prints FAILED.
        waitFor(&transmitter, &TransmitProtocol::WriteFinished, 10000);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        ticker.stop();
        serial.SetActive(false);
        // Waits up to 5 s for the controller's FrameReceived before its last frame and gaps are
        // read.
        waitFor(&controller, &VirtualController::FrameReceived, 5000);
        const QList<double> gaps = controller.LastGaps();
        // One 10 ms step per gap between bytes: a 55-byte frame gives a floor of 540 ms, and 594
        // ms measured prints +10.0 %.
        const double floorMs = 10.0 * double(controller.LastFrame().size() - 1);
        // With no gaps recorded, the shortest gap prints as 0.
        const double shortest = gaps.isEmpty() ? 0 : *std::min_element(gaps.begin(), gaps.end());
        std::printf("  %s: %d bytes in %.1f ms, floor %.0f ms (+%.1f %%), shortest gap at the "
                    "controller %.2f ms, event loop latency %.2f ms\n",
                    ok ? "ok" : "FAILED", int(controller.LastFrame().size()), ms, floorMs,
                    100.0 * (ms - floorMs) / floorMs, shortest, double(worstLateNs) / 1e6);
    }

    std::printf("port watch: device gone -> removal noticed (wanted <= 2000 ms)\n");
    for (int i = 0; i < rounds; ++i) {
        // A new controller each round is registered, watched through its own TSerial and then
        // closed; the clock starts before Close, so Close's own time is counted.
        VirtualController vanishing;
        vanishing.Open();
        const int n = manager.RegisterDevice(vanishing.DevicePath());
        TSerial watched(&manager);
        watched.SetCOMPort(n);
        watched.SetActive(true);
        QElapsedTimer clock;
        clock.start();
        vanishing.Close();
        const bool noticed = waitFor(&watched, &TSerial::COMRemoved, 5000);
        std::printf("  %s after %.1f ms\n", noticed ? "noticed" : "NOT noticed",
                    double(clock.nsecsElapsed()) / 1e6);
        // Unregistered after each round so the manager does not carry the closed device into the
        // next one.
        manager.UnregisterDevice(vanishing.DevicePath());
    }
    return 0;
}
