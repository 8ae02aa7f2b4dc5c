#pragma once

#include <QFileSystemWatcher>
#include <QLockFile>
#include <QObject>
#include <QString>

// One desktop program per program folder: two would write one "ZQ Tool.ini" and one data
// log. The first start holds a lock file in the program folder; a second start asks it to
// come to the front (through a request file the first one watches for) and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &programFolder, QObject *parent = nullptr);

    // True when this is the only program on the folder (the lock is held from now on);
    // a lock left by a program that no longer runs is taken over.
    bool TryLock();
    // After TryLock failed: another program holds the lock (rather than the folder refusing
    // the lock file, which the start-up checks report).
    bool HeldByAnother() const { return m_lock.error() == QLockFile::LockFailedError; }
    // For a second start: asks the running program to show its window.
    bool AskRunningToShow() const;

Q_SIGNALS:
    // A second start asked this program to show its window.
    void ShowRequested();

private:
    void checkRequest();

    QString m_folder;
    QLockFile m_lock;
    QFileSystemWatcher m_watcher;
};
