#pragma once

#include <QFileSystemWatcher>
#include <QLockFile>
#include <QObject>
#include <QString>

// One desktop program per settings folder: two would write one "ZQ Tool.ini" and one data
// log. The first start holds a lock file in that folder; a second start asks it to come to
// the front, and to open the file it was given, through a request file the first one
// watches for, and ends.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &settingsFolder, QObject *parent = nullptr);

    // True when this is the only program on the folder (the lock is held from now on);
    // a lock left by a program that no longer runs is taken over.
    bool TryLock();
    // After TryLock failed: another program holds the lock (rather than the folder refusing
    // the lock file, which the start-up checks report).
    bool HeldByAnother() const { return m_lock.error() == QLockFile::LockFailedError; }
    // For a second start: asks the running program to show its window, and to open fileName
    // (a full path) when one is given.
    bool AskRunningToShow(const QString &fileName = QString()) const;

Q_SIGNALS:
    // A second start asked this program to show its window.
    void ShowRequested();
    // A second start handed this program a file to open (after ShowRequested).
    void OpenRequested(const QString &fileName);

private:
    void checkRequest();

    QString m_folder;
    QLockFile m_lock;
    QFileSystemWatcher m_watcher;
};
