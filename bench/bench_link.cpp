// The per-byte cost of receiving, and the cost of one port watch round (run every second).
#include "files/profilefile.h"
#include "link/controllerblock.h"
#include "link/linksession.h"
#include "link/linkview.h"
#include "link/pseudoterminal.h"
#include "link/receiveprotocol.h"
#include "link/tcommanager.h"
#include "link/tserial.h"
#include "model/tobject_quorix.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// restart does nothing and elapsedSeconds is always 0.001, so every reading the receiver takes
// gives the same 1 ms and real time does not enter the measurement.
class FixedStopwatch final : public Stopwatch
{
public:
    void restart() override {}
    double elapsedSeconds() const override { return 0.001; }
};

} // namespace

class BenchLink : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void receiveFullBlock();
    void receiveFullBlockWithLiveLog();
    void watchRound();
    void applyWrittenFrame();
};

void BenchLink::receiveFullBlock()
{
    TCOMManager manager(QString(), PortSources{QString(), false});
    TSerial serial(&manager);
    TObject_Quorix data;
    LinkSession link;
    LinkView view;
    ReceiveProtocol receiver(data, link, serial, view, std::make_unique<FixedStopwatch>());
    // 77 equal bytes with setChecksum applied; each pass feeds the byte 251 first and then the
    // whole block, and CancelRead ends the read before the next pass.
    QByteArray block(77, '\x10');
    ControllerBlock::setChecksum(block);
    QBENCHMARK
    {
        receiver.PrepareRead();
        receiver.HandleByte(251);
        for (const char c : block)
            receiver.HandleByte(quint8(c));
        receiver.CancelRead();
    }
    // Expects the count after the last pass to be the block's 77 bytes, without the 251 before
    // them.
    QCOMPARE(link.Read.RxCount, 77);
}

void BenchLink::receiveFullBlockWithLiveLog()
{
    TCOMManager manager(QString(), PortSources{QString(), false});
    TSerial serial(&manager);
    TObject_Quorix data;
    LinkSession link;
    link.LiveLog = true;
    LinkView view;
    ReceiveProtocol receiver(data, link, serial, view, std::make_unique<FixedStopwatch>());
    // Same bytes as the first slot but without setChecksum, with LiveLog switched on.
    QByteArray block(77, '\x10');
    QBENCHMARK
    {
        receiver.PrepareRead();
        receiver.HandleByte(251);
        for (const char c : block)
            receiver.HandleByte(quint8(c));
        receiver.CancelRead();
    }
}

void BenchLink::watchRound()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ZQ Tool.ini"));
    PseudoTerminal ptys[4];
    // Twenty port entries, COM1 to COM20, go into the ini file before the manager reads it; the
    // four pseudo-terminals are registered only if they open.
    for (int n = 1; n <= 20; ++n)
        ProfileFile::writeString(ini, QStringLiteral("SerialPorts"), QStringLiteral("COM%1").arg(n),
                                 QStringLiteral("/dev/serial/by-id/usb-absent-%1").arg(n));
    TCOMManager manager(ini);
    manager.StopWatching();
    manager.ScanPorts(20);
    for (PseudoTerminal &pty : ptys)
        if (pty.open())
            manager.RegisterDevice(pty.devicePath());
    QBENCHMARK
    {
        manager.CheckDevices();
    }
}

void BenchLink::applyWrittenFrame()
{
    QByteArray block(77, '\x10');
    // A 55-byte frame applied over the same 77-byte block on every pass.
    const QByteArray frame(55, '\x20');
    QBENCHMARK
    {
        ControllerBlock::applyFrame(block, frame);
    }
}

// No GUI platform needed: QTEST_GUILESS_MAIN starts a QCoreApplication.
QTEST_GUILESS_MAIN(BenchLink)
#include "bench_link.moc"
