/*
 * Builds the program's link stack around a virtual controller and drives receives through it. The
 * constructor wires a port manager, a serial port and both protocols to the shared data, session
 * and view. read() then sends a transmission, waits for its bytes and ends the block by silence.
 */
#include "linkrig.h"

#include "link/controllerblock.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

QByteArray sampleBlock(int fw, quint8 switchByte)
{
    // Each byte is 10 + (i*3) % 200, e.g. 10 at i 0 and 20 at i 70, before the fixed bytes below
    // overwrite some of them.
    QByteArray block(ControllerBlock::Length, '\0');
    for (int i = 0; i < ControllerBlock::Length; ++i)
        block[i] = char(10 + (i * 3) % 200);
    block[11] = char(switchByte);
    block[12] = 1; // ABS on
    block[15] = fw >= 90 ? 0x02 : 0x1B;
    block[19] = char(0x80); // FullThrottle 33000
    block[20] = char(0xE8);
    block[40] = char(fw);
    // Set last, because any byte changed afterwards would no longer match the checksum.
    ControllerBlock::setChecksum(block);
    return block;
}

LinkRig::LinkRig(bool manualClock)
{
    manager = std::make_unique<TCOMManager>(QString(), PortSources{QString(), false});
    manager->StopWatching();
    // Frames of the rig come in one piece: a short silence ends them without slowing the tests.
    controller.SetFrameSilence(RigFrameSilenceMs);
    // On failure the rig stays half built with ok() false and serial and the protocols null, so
    // callers must check ok() first.
    if (!controller.Open())
        return;
    port = manager->RegisterDevice(controller.DevicePath());
    serial = std::make_unique<TSerial>(manager.get());
    serial->SetCOMPort(port);
    std::unique_ptr<Stopwatch> stopwatch;
    if (manualClock) {
        // The receiver takes ownership of the stopwatch; clock keeps a plain pointer so the rig
        // can advance it.
        auto manual = std::make_unique<ManualStopwatch>();
        clock = manual.get();
        stopwatch = std::move(manual);
    }
    receiver = std::make_unique<ReceiveProtocol>(data, link, *serial, view, std::move(stopwatch));
    receiver->SetBackup(&backup);
    transmitter = std::make_unique<TransmitProtocol>(data, link, *serial, view);
    transmitter->SetPause([](int) {});
    link.SendInterval = 1;
    m_ok = port > 0 && serial->COMPort() == port;
}

LinkRig::~LinkRig()
{
    // The receiver holds a reference to *serial, so it is released before the serial port.
    receiver.reset();
    serial.reset();
}

bool LinkRig::startRead()
{
    backup.CopyFrom(data);
    data.Reset();
    serial->SetActive(true);
    receiver->PrepareRead();
    return serial->Active();
}

bool LinkRig::waitForBytes(int count, int ms)
{
    QElapsedTimer t;
    t.start();
    // qWait processes events while polling every 5 ms, so received bytes get handled.
    while (link.Read.RxCount < count && t.elapsed() < ms)
        QTest::qWait(5);
    return link.Read.RxCount >= count;
}

void LinkRig::silence(double seconds)
{
    if (clock)
        clock->advance(seconds);
    receiver->PollTimerTick();
}

bool LinkRig::read(const VirtualController::Transmission &t, double silenceSeconds)
{
    if (!startRead())
        return false;
    QSignalSpy sent(&controller, &VirtualController::Sent);
    controller.Send(t);
    // Send may emit Sent before the spy waits, so the count is checked first.
    if (!sent.count() && !sent.wait(3000))
        return false;
    const int expected = t.length + int(t.extra.size());
    if (!waitForBytes(expected))
        return false;
    // The spy exists before the silence tick, so a ReadFinished emitted during the tick is
    // counted; exactly one is required.
    QSignalSpy finished(receiver.get(), &ReceiveProtocol::ReadFinished);
    silence(silenceSeconds);
    return finished.count() == 1;
}
