#pragma once

#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

// A temporary folder whose path holds a blank, an umlaut and a '#', as users' folders do.
class TempFolder
{
public:
    TempFolder();
    bool isValid() const { return m_dir.isValid(); }
    // The awkward folder, ending with '/'.
    QString path() const { return m_path; }
    QString file(const QString &name) const { return m_path + name; }
    // Writes bytes to name inside the folder; returns the full path.
    QString write(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Root may write anywhere, so tests of write protection run as an ordinary user: when
// the process is root, its effective user becomes "nobody". Returns false when that
// is not possible.
bool actAsOrdinaryUser();

class QProcess;

// Lets process run as the ordinary user "nobody" (real and effective) when the test runs as
// root, for programs that check write protection; the folders it uses must be open to that
// user (see openToEveryone). Qt programs refuse to run with only their effective user changed,
// so actAsOrdinaryUser is no help for them.
void startAsOrdinaryUser(QProcess &process);

// Lets every user enter folder and the folders above it up to and including the temporary
// folder of the TempFolder that holds it.
void openToEveryone(const TempFolder &folder);

// Makes a character device node at path (the same device as /dev/null), regaining root for
// the moment when actAsOrdinaryUser dropped it. False when the process cannot do that.
bool makeDeviceNode(const QString &path);

// The kind of what stands at path itself (not following a link): 'f' regular file, 'l' link,
// 'c' character device, 'p' FIFO, 'd' folder, '-' nothing.
char entryKind(const QString &path);

// The time limit of a test that hands a FIFO to code that must not wait on it: should the
// code block opening or reading the FIFO for longer than limitMs, the guard opens the
// other end and closes it, so the code gets an empty file and the test ends; released()
// then tells the test that the code waited.
class FifoGuard
{
public:
    explicit FifoGuard(const QString &fifo, int limitMs = 5000);
    ~FifoGuard();
    FifoGuard(const FifoGuard &) = delete;
    FifoGuard &operator=(const FifoGuard &) = delete;
    bool released() const { return m_released; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};
