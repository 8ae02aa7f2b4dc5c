#include "commands/singleinstance.h"
#include "tempfolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSignalSpy>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondStartAsksTheFirstToShow();
    void secondStartHandsOverItsFile();
    void lockOfAnEndedProgramIsTakenOver();
    void eachFolderHasItsOwnProgram();
};

void TestSingleInstance::secondStartAsksTheFirstToShow()
{
    TempFolder folder;
    SingleInstance first(folder.path());
    QVERIFY(first.TryLock());
    QSignalSpy shown(&first, &SingleInstance::ShowRequested);

    SingleInstance second(folder.path());
    QVERIFY(!second.TryLock());
    QVERIFY(second.AskRunningToShow());
    QVERIFY(shown.wait(5000));
    QCOMPARE(shown.count(), 1);
}

void TestSingleInstance::secondStartHandsOverItsFile()
{
    TempFolder folder;
    // A request left by a program that ended before the first one watched is not opened.
    folder.write(QStringLiteral("zqpyrant-setup-1.open"), "/old/stale.qd2\n");
    SingleInstance first(folder.path());
    QVERIFY(first.TryLock());
    QSignalSpy shown(&first, &SingleInstance::ShowRequested);
    QSignalSpy opened(&first, &SingleInstance::OpenRequested);

    SingleInstance second(folder.path());
    QVERIFY(!second.TryLock());
    const QString file = QStringLiteral("/home/racer/Rennen Müller #1/heat 2.qd2");
    QVERIFY(second.AskRunningToShow(file));
    QVERIFY(opened.wait(5000));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().toString(), file);
    QVERIFY(shown.count() >= 1);
    QCOMPARE(QDir(folder.path()).entryList({"*.open"}, QDir::Files), QStringList());
}

void TestSingleInstance::lockOfAnEndedProgramIsTakenOver()
{
    TempFolder folder;
    // A lock left by a program that ended without releasing it, as a crash leaves it.
    const pid_t child = ::fork();
    if (child == 0) {
        QLockFile lock(folder.file(QStringLiteral("zqpyrant-setup.lock")));
        ::_exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = -1;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFile::exists(folder.file(QStringLiteral("zqpyrant-setup.lock"))));
    SingleInstance instance(folder.path());
    QVERIFY(instance.TryLock());
}

// Programs on two settings folders run side by side: a second start reaches the one on its
// own folder, however it spells the folder, and none when no program runs there.
void TestSingleInstance::eachFolderHasItsOwnProgram()
{
    TempFolder folderA;
    TempFolder folderB;
    QVERIFY(!SingleInstance(folderA.path()).AskRunningToShow());
    SingleInstance firstA(folderA.path());
    SingleInstance firstB(folderB.path());
    QVERIFY(firstA.TryLock());
    QVERIFY(firstB.TryLock());
    QSignalSpy openedA(&firstA, &SingleInstance::OpenRequested);
    QSignalSpy openedB(&firstB, &SingleInstance::OpenRequested);

    QCOMPARE(SingleInstance::ServerName(folderB.path() + QStringLiteral("./")),
             SingleInstance::ServerName(folderB.path()));
    SingleInstance secondB(folderB.path() + QStringLiteral("./"));
    QVERIFY(!secondB.TryLock());
    QVERIFY(secondB.AskRunningToShow(QStringLiteral("/heats/b.qd2")));
    QVERIFY(openedB.wait(5000));
    QCOMPARE(openedB.first().first().toString(), QStringLiteral("/heats/b.qd2"));
    QCOMPARE(openedA.count(), 0);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
