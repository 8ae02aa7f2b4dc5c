#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalSocket;

// One desktop program per settings folder: two would write one "ZQ Tool.ini" and one data
// log. The first start holds a lock file in that folder and listens on a local socket named
// after the folder and the user; a second start asks it there to come to the front, and to
// open the file it was given, and ends.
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
    // (a full path) when one is given. False when the running program could not be reached.
    bool AskRunningToShow(const QString &fileName = QString()) const;

    // The local socket of the program on settingsFolder: the same for every start of one
    // user on that folder, different for another folder or user.
    static QString ServerName(const QString &settingsFolder);

Q_SIGNALS:
    // A second start asked this program to show its window.
    void ShowRequested();
    // A second start handed this program a file to open (after ShowRequested).
    void OpenRequested(const QString &fileName);

private:
    // Each request is one line: the file to open, or nothing to only show the window.
    void takeRequests(QLocalSocket &socket);

    QString m_folder;
    QLockFile m_lock;
    QLocalServer m_server;
};
