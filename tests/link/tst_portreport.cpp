/*
 * Tests how ports are reported. reportOf takes a number's report from both the full overview and
 * the brief port-list report and requires them to agree. Each test then sets up a state: a virtual
 * controller registered, opened here or by another program, closed, given to another group, or a
 * number remapped to a non-device. It checks the state, the reason and a failed open's hint. The
 * permission cases judge SerialAccessFacts filled in by hand, with no device involved, and the
 * short-name cases are a plain table.
 */
#include "base/language.h"
#include "link/portreport.h"
#include "link/tcommanager.h"
#include "link/tserial.h"
#include "link/virtualcontroller.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QSerialPort>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Declared so these types can be used as QTest data columns and with QFETCH.
Q_DECLARE_METATYPE(SerialAccessFacts::Open)
Q_DECLARE_METATYPE(SerialAccess)

namespace {

// The overview's report on one number; the port list's brief report must tell the same.
PortReport reportOf(TCOMManager &manager, int number)
{
    // ExplainPorts lists number 1 at index 0; value() gives a default PortReport when the number
    // lies beyond the list.
    const PortReport full = ExplainPorts(manager).value(number - 1);
    const PortReport brief = ExplainPortBriefly(manager, number);
    if (brief.state != full.state || brief.Reason() != full.Reason()) {
        qWarning("the port list's report differs: %s", qPrintable(brief.StateText().english));
        // The default report makes the caller's state comparison fail, and the warning above says
        // why.
        return PortReport();
    }
    return full;
}

// The process acts as the unprivileged user "nobody" while this lives, and as root again
// afterwards, so that a test can set a device's mode and owner first.
class AsNobody
{
public:
    // The switch happens only as root; an ordinary user already lacks the rights, so nothing
    // changes and ok() is true.
    AsNobody() : m_switched(::geteuid() == 0)
    {
        // The group is set first, because once the effective user is no longer root, setegid would
        // be refused.
        m_ok = !m_switched || (::setegid(65534) == 0 && ::seteuid(65534) == 0);
    }
    ~AsNobody()
    {
        // In reverse order: root must be regained before the group can be set back.
        if (m_switched) {
            (void)!::seteuid(0);
            (void)!::setegid(0);
        }
    }
    bool ok() const { return m_ok; }

private:
    bool m_switched;
    bool m_ok = false;
};

// Group and user ids for the facts table. Only Dialout gets the name "dialout", and the
// refused-port test gives the device to this group.
constexpr unsigned Dialout = 20;
constexpr unsigned User = 1000;

} // namespace

class TestPortReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // init runs before every test function, so each test starts from the same language setting.
    void init() { Language::setLetter(QStringLiteral("E")); }

    void statesOfAPort();
    void permissionCases_data();
    void permissionCases();
    void refusedPortNamesTheCase_data();
    void refusedPortNamesTheCase();
    void mappedToSomethingElse_data();
    void mappedToSomethingElse();
    void shortDeviceNames_data();
    void shortDeviceNames();
};

void TestPortReport::statesOfAPort()
{
    TCOMManager manager(QString(), PortSources{QString(), false});
    manager.StopWatching();
    VirtualController controller;
    QVERIFY(controller.Open());
    const int n = manager.RegisterDevice(controller.DevicePath());
    QVERIFY(n > 0);

    PortReport r = reportOf(manager, n);
    QCOMPARE(r.state, PortReport::State::Available);
    QCOMPARE(r.path, controller.DevicePath());
    QVERIFY(r.Reason().english.isEmpty());
    // Any other number is unassigned, since only n was registered: 20, or 19 when n itself is 20.
    QCOMPARE(reportOf(manager, n == 20 ? 19 : 20).state, PortReport::State::Unassigned);

    {
        // This program opens the port inside a scope, so the port is closed again before the next
        // block.
        TSerial ours(&manager);
        ours.SetCOMPort(n);
        ours.SetActive(true);
        QVERIFY(ours.Active());
        QCOMPARE(reportOf(manager, n).state, PortReport::State::InUseHere);
    }
    {
        // Another opener of the device, closed at the end of its block; while it holds the port,
        // the report says Busy.
        QSerialPort other(controller.DevicePath());
        QVERIFY(other.open(QIODevice::ReadWrite));
        r = reportOf(manager, n);
        QCOMPARE(r.state, PortReport::State::Busy);
        QVERIFY(r.Reason().english.startsWith(QStringLiteral("Another program")));
    }
    // Closing the controller removes the device, so the registered number is reported Absent.
    controller.Close();
    r = reportOf(manager, n);
    QCOMPARE(r.state, PortReport::State::Absent);
    QCOMPARE(r.StateText().german, QStringLiteral("nicht angeschlossen"));
}

void TestPortReport::permissionCases_data()
{
    using Open = SerialAccessFacts::Open;
    using Groups = QList<unsigned>;
    QTest::addColumn<Open>("open");
    QTest::addColumn<unsigned>("mode");
    QTest::addColumn<unsigned>("owner");
    QTest::addColumn<unsigned>("group");
    QTest::addColumn<unsigned>("user");
    QTest::addColumn<Groups>("processGroups");
    QTest::addColumn<Groups>("userGroups");
    QTest::addColumn<SerialAccess>("expected");
    QTest::addColumn<QString>("advice");

    // alone holds only the user's own group, and joined adds Dialout. The process groups are what
    // the running process holds; the user groups are what the account holds.
    const Groups alone{User};
    const Groups joined{User, Dialout};
    QTest::newRow("opened") << Open::Opened << 0660u << 0u << Dialout << User << alone << alone
                            << SerialAccess::Ready << QString();
    QTest::newRow("busy") << Open::Busy << 0660u << 0u << Dialout << User << joined << joined
                          << SerialAccess::Busy << QStringLiteral("Another program");
    QTest::newRow("gone") << Open::Missing << 0660u << 0u << Dialout << User << joined << joined
                          << SerialAccess::Gone << QStringLiteral("not plugged in");
    QTest::newRow("not a device") << Open::NotADevice << 0644u << 0u << 0u << User << joined
                                  << joined << SerialAccess::NotADevice
                                  << QStringLiteral("/dev/ttyUSB0 is not a serial device");
    QTest::newRow("not a serial port")
        << Open::Failed << 0660u << 0u << Dialout << User << joined << joined
        << SerialAccess::Unusable << QStringLiteral("cannot be opened as a serial port");
    QTest::newRow("not in the group")
        << Open::Refused << 0660u << 0u << Dialout << User << alone << alone
        << SerialAccess::NotInGroup << QStringLiteral("sudo adduser $USER dialout");
    // The account is in the group but the process still has the old groups, so the advice is to
    // log in again.
    QTest::newRow("in the group, not logged in again")
        << Open::Refused << 0660u << 0u << Dialout << User << alone << joined
        << SerialAccess::NotLoggedInAgain << QStringLiteral("Log out and in again");
    QTest::newRow("group only writes (a terminal)")
        << Open::Refused << 0620u << 0u << 5u << User << alone << alone << SerialAccess::Refused
        << QStringLiteral("no group gives it the right");
    QTest::newRow("owner only") << Open::Refused << 0600u << 0u << Dialout << User << joined
                                << joined << SerialAccess::Refused
                                << QStringLiteral("administrator");
    // A group of id 0 gets no name here and is not offered for joining, even though the group bits
    // allow opening.
    QTest::newRow("superuser's group is not offered")
        << Open::Refused << 0660u << 0u << 0u << User << alone << alone << SerialAccess::Refused
        << QStringLiteral("no group gives it the right");
    // The owner's bits are 0 and the process user is the owner, so the group bits do not help even
    // though the account is in the group.
    QTest::newRow("the owner's bits bind the owner")
        << Open::Refused << 0060u << User << Dialout << User << alone << joined
        << SerialAccess::Refused << QStringLiteral("administrator");
    // The mode lets the process in, so an access list or a security module refuses.
    QTest::newRow("member and logged in, still refused")
        << Open::Refused << 0660u << 0u << Dialout << User << joined << joined
        << SerialAccess::Refused << QStringLiteral("administrator");
    QTest::newRow("open to everyone, still refused")
        << Open::Refused << 0666u << 0u << Dialout << User << alone << alone
        << SerialAccess::Refused << QStringLiteral("administrator");
    // A process with user id 0 is still refused by the open, and the advice points to an
    // administrator.
    QTest::newRow("superuser refused")
        << Open::Refused << 0600u << User << Dialout << 0u << Groups{0} << Groups{0}
        << SerialAccess::Refused << QStringLiteral("administrator");
}

void TestPortReport::permissionCases()
{
    QFETCH(SerialAccessFacts::Open, open);
    QFETCH(unsigned, mode);
    QFETCH(unsigned, owner);
    QFETCH(unsigned, group);
    QFETCH(unsigned, user);
    QFETCH(QList<unsigned>, processGroups);
    QFETCH(QList<unsigned>, userGroups);
    QFETCH(SerialAccess, expected);
    QFETCH(QString, advice);

    SerialAccessFacts facts;
    facts.device = QStringLiteral("/dev/ttyUSB0");
    facts.open = open;
    facts.mode = mode;
    facts.ownerId = owner;
    facts.groupId = group;
    // Only the Dialout group has a name; other groups leave it empty.
    facts.groupName = group == Dialout ? QStringLiteral("dialout") : QString();
    facts.processUserId = user;
    facts.processGroups = processGroups;
    facts.userGroups = userGroups;
    QCOMPARE(JudgeSerialAccess(facts), expected);
    const TextPair text = SerialAccessAdvice(facts);
    // An empty expected advice means no advice at all. contains() with an empty string is always
    // true, so the next check then passes trivially.
    QCOMPARE(text.english.isEmpty(), advice.isEmpty());
    QVERIFY2(text.english.contains(advice), qPrintable(text.english));
    // Said in both languages, and naming the device where the user's rights are the matter.
    QCOMPARE(text.german.isEmpty(), advice.isEmpty());
    // The German text must differ from the English whenever there is advice.
    QVERIFY(text.german != text.english || advice.isEmpty());
    if (expected == SerialAccess::NotInGroup || expected == SerialAccess::NotLoggedInAgain ||
        expected == SerialAccess::Refused) {
        QVERIFY(text.english.contains(facts.device));
        QVERIFY(text.german.contains(facts.device));
    }
}

void TestPortReport::refusedPortNamesTheCase_data()
{
    QTest::addColumn<unsigned>("mode");
    QTest::addColumn<QString>("advice");
    // 0660 lets the group open, so joining dialout helps; 0600 leaves only the owner, so no group
    // can help.
    QTest::newRow("group may open") << 0660u << QStringLiteral("sudo adduser $USER dialout");
    QTest::newRow("owner only") << 0600u << QStringLiteral("no group gives it the right");
}

// The real system refuses an ordinary user; the overview, the port list and a failed open
// say the same.
void TestPortReport::refusedPortNamesTheCase()
{
    QFETCH(unsigned, mode);
    QFETCH(QString, advice);
    // The chown and the switch to nobody need root.
    if (::geteuid() != 0)
        QSKIP("needs root to give the device to another group");
    TCOMManager manager(QString(), PortSources{QString(), false});
    manager.StopWatching();
    VirtualController controller;
    QVERIFY(controller.Open());
    const int n = manager.RegisterDevice(controller.DevicePath());
    const QByteArray device = QFile::encodeName(controller.DevicePath());
    // Gives the pseudo-terminal to root and the Dialout group with the row's mode; nobody is
    // neither the owner nor a member, so the open is refused.
    QCOMPARE(::chown(device.constData(), 0, Dialout), 0);
    QCOMPARE(::chmod(device.constData(), mode), 0);

    // Declared before the serial port, so the port is destroyed while the process still acts as
    // nobody. Root returns when the function ends, also after a failed check.
    AsNobody nobody;
    QVERIFY(nobody.ok());
    const PortReport r = reportOf(manager, n);
    QCOMPARE(r.state, PortReport::State::NoPermission);
    QVERIFY(r.Refused());
    QVERIFY2(r.Reason().english.contains(advice), qPrintable(r.Reason().english));
    TSerial serial(&manager);
    serial.SetCOMPort(n);
    serial.SetActive(true);
    QVERIFY(!serial.Active());
    QCOMPARE(serial.LastOpenError(), TSerial::OpenError::PermissionDenied);
    // A failed open gives the same text as the report's reason.
    QCOMPARE(serial.OpenFailureHint(), r.Reason().english);
}

void TestPortReport::mappedToSomethingElse_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("regular file") << "file"
                                  << "is a regular file, not a device"
                                  << "ist eine Datei, kein Gerät";
    // The link is followed, so it is described as the regular file it points to.
    QTest::newRow("link to a regular file") << "link"
                                            << "is a regular file, not a device"
                                            << "ist eine Datei, kein Gerät";
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a device"
                            << "ist ein Ordner, kein Gerät";
    QTest::newRow("FIFO") << "fifo"
                          << "is not a serial device"
                          << "ist kein serielles Gerät";
}

// A number mapped to a path that is there but is no device (a slip in the mapping) is not
// called unplugged: the overview, the port list and a failed open name the path and say what
// it is, and how to mend the mapping.
void TestPortReport::mappedToSomethingElse()
{
    QFETCH(QString, kind);
    QFETCH(QString, english);
    QFETCH(QString, german);
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("mapped"));
    const QByteArray name = QFile::encodeName(path);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else {
        // A file is written beside the mapped path and then linked or renamed to it.
        const QString file = folder.write(QStringLiteral("plain.txt"), "COM5\n");
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(file, path));
        else
            QVERIFY(QFile::rename(file, path));
    }
    // The number led to an adapter when the port was chosen; then the mapping was edited.
    VirtualController controller;
    QVERIFY(controller.Open());
    const QString ini = folder.file(QStringLiteral("ZQ Tool.ini"));
    // Each call overwrites the ini file with one [SerialPorts] entry that maps COM5 to the given
    // path.
    const auto mapTo = [&](const QString &device) {
        folder.write(QStringLiteral("ZQ Tool.ini"),
                     QStringLiteral("[SerialPorts]\r\nCOM5=%1\r\n").arg(device).toUtf8());
    };
    // At first COM5 leads to the real device, so the serial port accepts number 5.
    mapTo(controller.DevicePath());
    TCOMManager manager(ini, PortSources{QString(), false});
    manager.StopWatching();
    manager.ScanPorts(PortMap::MaxPort);
    TSerial serial(&manager);
    serial.SetCOMPort(5);
    QCOMPARE(serial.COMPort(), 5);
    // Remapped to the non-device; after the rescan the manager no longer holds a port for 5.
    mapTo(path);
    manager.Rescan();
    const int n = 5;
    QVERIFY(!manager.HasPort(n));

    const PortReport r = reportOf(manager, n);
    QCOMPARE(r.state, PortReport::State::NotADevice);
    QCOMPARE(r.StateText(),
             (TextPair{QStringLiteral("kein Gerät"), QStringLiteral("not a device")}));
    QVERIFY(!r.Refused());
    const TextPair reason = r.Reason();
    // The reason is the path, a space, the row's description, and then how to mend the mapping.
    QCOMPARE(reason.english, path + QLatin1Char(' ') + english +
                                 QStringLiteral(". Name the adapter's device instead (for a port "
                                                "number: in section [SerialPorts] of \"ZQ "
                                                "Tool.ini\")."));
    QVERIFY2(reason.german.startsWith(path + QLatin1Char(' ') + german + QLatin1Char('.')),
             qPrintable(reason.german));
    QVERIFY(reason.german.contains(QStringLiteral("[SerialPorts]")));

    // Opening it is refused for the same reason.
    serial.SetActive(true);
    QVERIFY(!serial.Active());
    QCOMPARE(serial.LastOpenError(), TSerial::OpenError::NotADevice);
    QCOMPARE(serial.OpenFailureHint(), reason.english);

    // Once the path is gone, the number waits for its adapter again.
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().rmdir(path));
    else
        QVERIFY(QFile::remove(path));
    // With the path removed, the number is reported Absent, like an unplugged adapter.
    QCOMPARE(reportOf(manager, n).state, PortReport::State::Absent);
}

void TestPortReport::shortDeviceNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The table expects by-id names without the usb- prefix and the -ifNN-portN suffix, with
    // underscores as spaces. Other paths lose /dev/ or their folder, and an empty path gives an
    // empty name.
    QTest::newRow("FTDI") << QStringLiteral(
                                 "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0")
                          << QStringLiteral("FTDI FT232R USB UART A50285BI");
    QTest::newRow("CH340") << QStringLiteral("/dev/serial/by-id/usb-1a86_USB2.0-Serial-if00-port0")
                           << QStringLiteral("1a86 USB2.0-Serial");
    QTest::newRow("CP210x") << QStringLiteral("/dev/serial/by-id/"
                                              "usb-Silicon_Labs_CP2102_USB_to_UART_Bridge_"
                                              "Controller_0001-if00-port0")
                            << QStringLiteral("Silicon Labs CP2102 USB to UART Bridge Controller "
                                              "0001");
    QTest::newRow("system port") << QStringLiteral("/dev/ttyS0") << QStringLiteral("ttyS0");
    QTest::newRow("terminal") << QStringLiteral("/dev/pts/3") << QStringLiteral("pts/3");
    QTest::newRow("link elsewhere")
        << QStringLiteral("/tmp/zq-virtual") << QStringLiteral("zq-virtual");
    QTest::newRow("none") << QString() << QString();
}

void TestPortReport::shortDeviceNames()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(ShortDeviceName(path), expected);
}

QTEST_GUILESS_MAIN(TestPortReport)
#include "tst_portreport.moc"
