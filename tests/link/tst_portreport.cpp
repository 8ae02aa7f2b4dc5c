#include "base/language.h"
#include "link/portreport.h"
#include "link/tcommanager.h"
#include "link/tserial.h"
#include "link/virtualcontroller.h"
#include "tempfolder.h"

#include <QFile>
#include <QSerialPort>
#include <QtTest>

namespace {

PortReport reportOf(TCOMManager &manager, int number)
{
    return ExplainPorts(manager).value(number - 1);
}

} // namespace

class TestPortReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Language::setLetter(QStringLiteral("E")); }

    void statesOfAPort();
    void missingPermissionNamesTheGroup();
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
    QCOMPARE(reportOf(manager, n == 20 ? 19 : 20).state, PortReport::State::Unassigned);

    {
        TSerial ours(&manager);
        ours.SetCOMPort(n);
        ours.SetActive(true);
        QVERIFY(ours.Active());
        QCOMPARE(reportOf(manager, n).state, PortReport::State::InUseHere);
    }
    {
        QSerialPort other(controller.DevicePath());
        QVERIFY(other.open(QIODevice::ReadWrite));
        r = reportOf(manager, n);
        QCOMPARE(r.state, PortReport::State::Busy);
        QVERIFY(r.Reason().english.startsWith(QStringLiteral("Another program")));
    }
    controller.Close();
    r = reportOf(manager, n);
    QCOMPARE(r.state, PortReport::State::Absent);
    QCOMPARE(r.StateText().german, QStringLiteral("nicht angeschlossen"));
}

void TestPortReport::missingPermissionNamesTheGroup()
{
    TCOMManager manager(QString(), PortSources{QString(), false});
    manager.StopWatching();
    VirtualController controller;
    QVERIFY(controller.Open());
    const int n = manager.RegisterDevice(controller.DevicePath());
    QVERIFY(QFile::setPermissions(controller.DevicePath(), QFile::ReadOwner | QFile::WriteOwner));
    if (!actAsOrdinaryUser())
        QSKIP("cannot act as an ordinary user here");
    const PortReport r = reportOf(manager, n);
    QCOMPARE(r.state, PortReport::State::NoPermission);
    QVERIFY(!r.group.isEmpty());
    QVERIFY2(r.Reason().english.contains(QStringLiteral("sudo adduser $USER ") + r.group),
             qPrintable(r.Reason().english));
}

QTEST_GUILESS_MAIN(TestPortReport)
#include "tst_portreport.moc"
