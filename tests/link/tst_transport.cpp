/*
 * Tests the serial transport layer. TCOMManager gives COM numbers to device paths, which it finds
 * in a by-id folder, is given through RegisterDevice, or reads from an INI profile. TSerial opens
 * one of those numbers, reads and writes bytes and reports failures. Each test builds its own
 * manager over a fresh subfolder of one shared temporary folder. FakeAdapter stands in for a
 * plugged adapter by pointing a named symlink at a pseudo-terminal. The tests drive the mapping
 * with ScanPorts, Rescan, RegisterDevice and CheckDevices, then check Ports, the recorded INI
 * entries, and the signals or handlers fired as devices come and go.
 */
#include "files/profilefile.h"
#include "link/pseudoterminal.h"
#include "link/tcommanager.h"
#include "link/tserial.h"
#include "linktests.h"
#include "tempfolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An adapter as the system shows it: a device node with a stable name in by-id.
struct FakeAdapter
{
    // Opened by plug and closed by unplug; the by-id link points at its device node.
    PseudoTerminal pty;
    // Full path of the symlink, kept so that unplug removes the same entry that plug made.
    QString link;

    // The pty is opened first and the link made only if that succeeds, so false means either step
    // failed. The name is appended directly, so byIdFolder must end in a slash.
    bool plug(const QString &byIdFolder, const QString &name)
    {
        link = byIdFolder + name;
        return pty.open() && QFile::link(pty.devicePath(), link);
    }
    // Removes the link, then closes the pty; the result of the removal is ignored.
    void unplug()
    {
        QFile::remove(link);
        pty.close();
    }
};

// Collects bytes from the master side of a pty until at least count have arrived or 2 seconds
// pass. A read returning zero or an error counts as nothing yet and is retried after 5 ms. The
// result may be shorter than count on timeout, or longer if one read brings more.
QByteArray readMaster(int fd, int count)
{
    QByteArray got;
    QElapsedTimer t;
    t.start();
    while (got.size() < count && t.elapsed() < 2000) {
        char buffer[64];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            got.append(buffer, n);
        else
            QTest::qWait(5);
    }
    return got;
}

} // namespace

class TestTransport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void baudrateRounding_data();
    void baudrateRounding();
    void comPortAcceptsOnlyListedPorts();

    void newAdaptersGetLowestFreeNumberAndKeepIt();
    void pseudoTerminalsAreMappedLikeAdapters();
    void fullMapReusesAbsentNumbers();

    void readsAndWritesBytes();
    void closedPortReadsNothing();
    void openFailures();
    void vanishedPortClosesAndNotifies();
    void portVanishingWhileWritingFailsTheWrite();
    void serialOutlivesItsManager();
    void arrivalAndRemovalNoticed();
    void throwingHandlerIsUnhooked();

private:
    // Shared root for all tests, made once in initTestCase; each test uses its own subfolder or
    // INI file inside it, so no test sees another's devices or mappings.
    std::unique_ptr<TempFolder> m_folder;
    // Creates the named subfolder if needed and returns it with a trailing slash, the form
    // FakeAdapter::plug appends names to.
    QString byIdFolder(const QString &name)
    {
        const QString path = m_folder->file(name) + QLatin1Char('/');
        QDir().mkpath(path);
        return path;
    }
    // PortSources built from the given folder and false for its second member.
    PortSources sources(const QString &byId) { return {byId, false}; }
};

void TestTransport::initTestCase()
{
    // Created as the ordinary user, so that the tests may write and change modes there.
    QVERIFY(actAsOrdinaryUser());
    m_folder = std::make_unique<TempFolder>();
    QVERIFY(m_folder->isValid());
}

// Each row gives a requested rate and the rate reported afterwards. Rates below the range become
// 50 and rates above it become 921600. Other rates are rounded to a reachable one, and zero or
// negative requests keep the default of 19200.
void TestTransport::baudrateRounding_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("expected");
    QTest::newRow("19200 stays") << 19200 << 19200;
    QTest::newRow("9600 stays") << 9600 << 9600;
    QTest::newRow("rounded to a divisor") << 20000 << 20034; // 9216000 div 460
    QTest::newRow("too slow") << 30 << 50;
    QTest::newRow("too fast") << 2000000 << 921600;
    QTest::newRow("above the clock") << 10000000 << 921600;
    QTest::newRow("zero ignored") << 0 << 19200;
    QTest::newRow("negative ignored") << -5 << 19200;
}

void TestTransport::baudrateRounding()
{
    QFETCH(int, set);
    QFETCH(int, expected);
    // An empty INI path and an empty by-id folder leave the manager with no ports, which baud rate
    // handling does not need.
    TCOMManager manager(QString(), sources(byIdFolder(QStringLiteral("none"))));
    TSerial serial(&manager);
    QCOMPARE(serial.Baudrate(), 19200);
    serial.SetBaudrate(set);
    QCOMPARE(serial.Baudrate(), expected);
}

// A new TSerial starts on the first listed port. An unlisted number such as 7 is ignored, while 0,
// the no-port number, is accepted.
void TestTransport::comPortAcceptsOnlyListedPorts()
{
    const QString byId = byIdFolder(QStringLiteral("listed"));
    FakeAdapter adapter;
    QVERIFY(adapter.plug(byId, QStringLiteral("usb-A")));
    TCOMManager manager(QString(), sources(byId));
    // Ports already lists the adapter without any ScanPorts call, so construction alone finds
    // devices in the by-id folder.
    QCOMPARE(manager.Ports(), QList<int>{1});
    TSerial serial(&manager);
    QCOMPARE(serial.COMPort(), 1); // the first listed port
    serial.SetCOMPort(7);
    QCOMPARE(serial.COMPort(), 1);
    serial.SetCOMPort(0);
    QCOMPARE(serial.COMPort(), 0);
    serial.SetCOMPort(1);
    QCOMPARE(serial.COMPort(), 1);
    adapter.unplug();
}

// Follows one number's life. A takes 1 and keeps it reserved while unplugged, so newcomer B gets
// 2. A gets 1 back when it returns, and the INI file carries the mapping to a restarted manager.
void TestTransport::newAdaptersGetLowestFreeNumberAndKeepIt()
{
    const QString byId = byIdFolder(QStringLiteral("sticky"));
    const QString ini = m_folder->file(QStringLiteral("sticky.ini"));
    FakeAdapter a, b;
    QVERIFY(a.plug(byId, QStringLiteral("usb-FTDI_A-if00-port0")));
    {
        TCOMManager manager(ini, sources(byId));
        manager.ScanPorts(20);
        QCOMPARE(manager.Ports(), QList<int>{1});
        QCOMPARE(manager.DevicePath(1), a.link);

        // A unplugged: its number stays reserved for it.
        a.unplug();
        // Rescan returns true when the set of present ports changed; the last Rescan, with nothing
        // changed, returns false.
        QVERIFY(manager.Rescan());
        QVERIFY(manager.Ports().isEmpty());
        QVERIFY(b.plug(byId, QStringLiteral("usb-FTDI_B-if00-port0")));
        QVERIFY(manager.Rescan());
        QCOMPARE(manager.Ports(), QList<int>{2});

        // A comes back on another device node: same number.
        QVERIFY(a.plug(byId, QStringLiteral("usb-FTDI_A-if00-port0")));
        QVERIFY(manager.Rescan());
        QCOMPARE(manager.Ports(), (QList<int>{1, 2}));
        QVERIFY(!manager.Rescan());
    }
    // Read after the manager's scope has ended: the file holds B's link under COM2.
    QString recorded;
    QVERIFY(ProfileFile::readString(ini, QStringLiteral("SerialPorts"), QStringLiteral("COM2"),
                                    QString(), recorded));
    QCOMPARE(recorded, b.link);

    // A restart reads the numbers back.
    b.unplug();
    // Only A is present, yet COM2 still maps to B's link, so numbers read from the file stay
    // reserved for absent devices.
    TCOMManager restarted(ini, sources(byId));
    restarted.ScanPorts(20);
    QCOMPARE(restarted.Ports(), QList<int>{1});
    QCOMPARE(restarted.DevicePath(2), b.link);
    a.unplug();
}

void TestTransport::pseudoTerminalsAreMappedLikeAdapters()
{
    const QString ini = m_folder->file(QStringLiteral("pty.ini"));
    // COM1 is preloaded with a path that does not exist. The pty registered by hand therefore
    // skips the reserved 1 and gets 2, and registering it again returns the same 2.
    ProfileFile::writeString(ini, QStringLiteral("SerialPorts"), QStringLiteral("COM1"),
                             QStringLiteral("/dev/serial/by-id/usb-gone"));
    TCOMManager manager(ini, sources(byIdFolder(QStringLiteral("pty"))));
    manager.ScanPorts(20);
    PseudoTerminal pty;
    QVERIFY(pty.open());
    const int n = manager.RegisterDevice(pty.devicePath());
    QCOMPARE(n, 2);
    QCOMPARE(manager.RegisterDevice(pty.devicePath()), 2);
    QVERIFY(manager.HasPort(2));
    QVERIFY(!manager.HasPort(1));

    // Another process (the virtual controller) records a pty in the same file.
    PseudoTerminal other;
    QVERIFY(other.open());
    QVERIFY(ProfileFile::writeString(ini, QStringLiteral("SerialPorts"), QStringLiteral("COM5"),
                                     other.devicePath()));
    // Rescan rereads the INI file and takes the COM5 entry written by another writer, although
    // that pty is not in the by-id folder.
    QVERIFY(manager.Rescan());
    QCOMPARE(manager.Ports(), (QList<int>{2, 5}));

    // A pty that goes away gives its number back.
    QCOMPARE(manager.UnregisterDevice(pty.devicePath()), 2);
    QCOMPARE(manager.Ports(), QList<int>{5});
    // Seeded with text so the compare shows readString replaced it with the empty entry.
    QString recorded = QStringLiteral("unchanged");
    QVERIFY(ProfileFile::readString(ini, QStringLiteral("SerialPorts"), QStringLiteral("COM2"),
                                    QString(), recorded));
    QCOMPARE(recorded, QString());
}

// Fills every number up to PortMap::MaxPort with paths that do not exist. A real device then still
// gets a number: it takes over the lowest absent one, 1, which then reports as available.
void TestTransport::fullMapReusesAbsentNumbers()
{
    const QString ini = m_folder->file(QStringLiteral("full.ini"));
    PortMap map(ini, sources(byIdFolder(QStringLiteral("full"))));
    for (int n = 1; n <= PortMap::MaxPort; ++n)
        QCOMPARE(map.assign(QStringLiteral("/dev/absent%1").arg(n)), n);
    PseudoTerminal pty;
    QVERIFY(pty.open());
    QCOMPARE(map.assign(pty.devicePath()), 1);
    QCOMPARE(map.path(1), pty.devicePath());
    QVERIFY(map.isAvailable(1));
}

void TestTransport::readsAndWritesBytes()
{
    TCOMManager manager(QString(), sources(byIdFolder(QStringLiteral("rw"))));
    PseudoTerminal pty;
    QVERIFY(pty.open());
    // Registered before ScanPorts; an active TSerial appears in the manager's Items and is cleared
    // from it again when closed.
    const int n = manager.RegisterDevice(pty.devicePath());
    manager.ScanPorts(20);
    TSerial serial(&manager);
    serial.SetCOMPort(n);
    QCOMPARE(serial.COMPort(), n);
    serial.SetActive(true);
    QVERIFY(serial.Active());
    QCOMPARE(manager.Items().first().serial, &serial);

    QSignalSpy rx(&serial, &TSerial::RxChar);
    // RxChar may fire before all three bytes are queued, so InQueue is checked with QTRY_COMPARE,
    // which retries until it matches.
    QCOMPARE(::write(pty.masterFd(), "\xfb\x01\xff", 3), 3);
    QVERIFY(rx.wait(2000));
    QTRY_COMPARE(serial.InQueue(), 3);
    QCOMPARE(serial.ReadString(), QByteArray("\xfb\x01\xff", 3));
    QCOMPARE(serial.ReadString(), QByteArray());

    QCOMPARE(serial.WriteString(QByteArray("\xfb\x00\x7f", 3)), 3);
    // The written bytes need not be on the master side when WriteString returns, so readMaster
    // polls for them.
    QCOMPARE(readMaster(pty.masterFd(), 3), QByteArray("\xfb\x00\x7f", 3));

    serial.SetActive(false);
    QVERIFY(!serial.Active());
    QCOMPARE(manager.Items().first().serial, nullptr);
}

// With no ports COMPort stays 0 and opening fails with NoPort. Every I/O call then returns empty
// or zero. Purge is called last with no check after it, so the test needs only that it returns.
void TestTransport::closedPortReadsNothing()
{
    TCOMManager manager(QString(), sources(byIdFolder(QStringLiteral("closed"))));
    TSerial serial(&manager);
    QCOMPARE(serial.COMPort(), 0);
    serial.SetActive(true); // no port: nothing happens
    QVERIFY(!serial.Active());
    QCOMPARE(serial.LastOpenError(), TSerial::OpenError::NoPort);
    QCOMPARE(serial.ReadString(), QByteArray());
    QCOMPARE(serial.WriteString("x"), 0);
    QCOMPARE(serial.InQueue(), 0);
    serial.Purge();
}

// Two open failures and their reports. A second TSerial on a port already held is refused with
// InUse. A device node of mode 0 gives PermissionDenied, with a hint that names the path.
void TestTransport::openFailures()
{
    TCOMManager manager(QString(), sources(byIdFolder(QStringLiteral("refused"))));
    PseudoTerminal pty;
    QVERIFY(pty.open());
    const int n = manager.RegisterDevice(pty.devicePath());
    manager.ScanPorts(20);

    // The port is taken by another program.
    TSerial first(&manager);
    first.SetCOMPort(n);
    first.SetActive(true);
    QVERIFY(first.Active());
    TSerial second(&manager);
    second.SetCOMPort(n);
    second.SetActive(true);
    QVERIFY(!second.Active());
    QCOMPARE(second.LastOpenError(), TSerial::OpenError::InUse);
    QVERIFY(second.OpenFailureHint().startsWith(QLatin1String("Another program")));
    // The first holder is closed so that in the next case only the file mode keeps the port from
    // opening.
    first.SetActive(false);

    // The user may not open the device.
    QCOMPARE(::chmod(QFile::encodeName(pty.devicePath()).constData(), 0), 0);
    TSerial refused(&manager);
    refused.SetCOMPort(n);
    refused.SetActive(true);
    QVERIFY(!refused.Active());
    QCOMPARE(refused.LastOpenError(), TSerial::OpenError::PermissionDenied);
    // No group may open a device of mode 0: joining one would not help.
    QVERIFY(refused.OpenFailureHint().contains(QLatin1String("no group gives it the right")));
    QVERIFY(refused.OpenFailureHint().contains(pty.devicePath()));
    // NotConnectedMessage is the port line followed by the same hint.
    QCOMPARE(refused.NotConnectedMessage(),
             QStringLiteral("Not Connected Port%1\n").arg(n) + refused.OpenFailureHint());
}

// Closing the pty under an open port closes the TSerial and emits COMRemoved exactly once; the 10
// second wait leaves room for slow detection.
void TestTransport::vanishedPortClosesAndNotifies()
{
    TCOMManager manager(QString(), sources(byIdFolder(QStringLiteral("vanish"))));
    PseudoTerminal pty;
    QVERIFY(pty.open());
    const int n = manager.RegisterDevice(pty.devicePath());
    manager.ScanPorts(20);
    TSerial serial(&manager);
    serial.SetCOMPort(n);
    serial.SetActive(true);
    QVERIFY(serial.Active());
    QSignalSpy removed(&serial, &TSerial::COMRemoved);

    pty.close();
    QVERIFY(removed.wait(10000));
    QVERIFY(!serial.Active());
    QCOMPARE(serial.ReadString(), QByteArray());
    QCOMPARE(serial.WriteString("x"), 0);
    QTest::qWait(300); // no busy error loop, no second notice
    QCOMPARE(removed.count(), 1);
    // The manager's own notice is checked with a stable adapter name below: a freed
    // pseudo-terminal path may be handed to another program's terminal at once.
}

// Here the write itself meets the loss. The first write after the close returns -1, closes the
// port and emits COMRemoved before returning. Later writes return 0, as on any closed port.
void TestTransport::portVanishingWhileWritingFailsTheWrite()
{
    TCOMManager manager(QString(), sources(byIdFolder(QStringLiteral("vanishwrite"))));
    PseudoTerminal pty;
    QVERIFY(pty.open());
    TSerial serial(&manager);
    // RegisterDevice alone, without ScanPorts, is enough for SetCOMPort to accept the number.
    serial.SetCOMPort(manager.RegisterDevice(pty.devicePath()));
    serial.SetActive(true);
    QVERIFY(serial.Active());
    QSignalSpy removed(&serial, &TSerial::COMRemoved);
    QCOMPARE(serial.WriteString("\xfb"), 1);
    pty.close();
    QCOMPARE(serial.WriteString("\x01"), -1);
    QVERIFY(!serial.Active());
    QCOMPARE(removed.count(), 1);
    QCOMPARE(serial.WriteString("\x02"), 0);
}

// The manager is destroyed while the serial still holds its port; closing afterwards works and
// leaves DevicePath empty.
void TestTransport::serialOutlivesItsManager()
{
    PseudoTerminal pty;
    QVERIFY(pty.open());
    auto manager =
        std::make_unique<TCOMManager>(QString(), sources(byIdFolder(QStringLiteral("outlive"))));
    TSerial serial(manager.get());
    serial.SetCOMPort(manager->RegisterDevice(pty.devicePath()));
    serial.SetActive(true);
    QVERIFY(serial.Active());
    manager.reset();
    serial.SetActive(false); // must not reach the freed manager
    QVERIFY(!serial.Active());
    QCOMPARE(serial.DevicePath(), QString());
}

// The manager's own watch, with no CheckDevices call, notices the adapter arriving and leaving and
// calls each handler once.
void TestTransport::arrivalAndRemovalNoticed()
{
    const QString byId = byIdFolder(QStringLiteral("watch"));
    TCOMManager manager(QString(), sources(byId));
    manager.SetWatchInterval(50); // the notice matters here, not the watch's pace
    manager.ScanPorts(20);
    int arrivals = 0;
    int removals = 0;
    manager.SetArrivalHandler([&] { ++arrivals; });
    manager.SetRemovalHandler([&] { ++removals; });

    FakeAdapter adapter;
    QVERIFY(adapter.plug(byId, QStringLiteral("usb-watch")));
    QTRY_COMPARE_WITH_TIMEOUT(arrivals, 1, 10000);
    QVERIFY(manager.HasPort(1));
    QCOMPARE(removals, 0);

    // A rescan by someone else in between does not swallow the notice.
    adapter.unplug();
    manager.Rescan();
    QTRY_COMPARE_WITH_TIMEOUT(removals, 1, 10000);
    QCOMPARE(arrivals, 1);
}

// With the watch stopped, CheckDevices runs the check by hand. A handler that throws is called
// once and then dropped, and the exception does not reach the test. The second adapter is still
// mapped to 2.
void TestTransport::throwingHandlerIsUnhooked()
{
    const QString byId = byIdFolder(QStringLiteral("throw"));
    TCOMManager manager(QString(), sources(byId));
    manager.StopWatching();
    manager.ScanPorts(20);
    int calls = 0;
    manager.SetArrivalHandler([&] {
        ++calls;
        throw std::runtime_error("window gone");
    });
    FakeAdapter a, b;
    QVERIFY(a.plug(byId, QStringLiteral("usb-1")));
    manager.CheckDevices();
    QCOMPARE(calls, 1);
    QVERIFY(b.plug(byId, QStringLiteral("usb-2")));
    manager.CheckDevices();
    QCOMPARE(calls, 1);
    QCOMPARE(manager.Ports(), (QList<int>{1, 2}));
    a.unplug();
    b.unplug();
}

QObject *newTransportTest()
{
    return new TestTransport;
}

#include "tst_transport.moc"
