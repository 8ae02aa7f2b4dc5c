#pragma once

#include <QString>

// The controller end of a pseudo-terminal pair in raw mode. The program opens the other
// end (devicePath) like any serial port. The controller end keeps the device end open
// itself, so that its reads do not fail while no program has the port open.
class PseudoTerminal
{
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    // Creates the pair; false (with errorText set) when the system refuses.
    bool open();
    // Closes both ends: the device path disappears as an unplugged adapter does.
    void close();

    bool isOpen() const { return m_master >= 0; }
    int masterFd() const { return m_master; }
    // The device path the program opens, e.g. "/dev/pts/3".
    QString devicePath() const { return m_devicePath; }
    QString errorText() const { return m_errorText; }

private:
    bool fail(const char *step);

    int m_master = -1;
    int m_slave = -1;
    QString m_devicePath;
    QString m_errorText;
};
