#pragma once

#include <QString>

// Where a read stands, as the receive button shows it.
enum class ReadPhase
{
    Idle,
    Waiting,
    CheckPort,
    Reading
};

// What the read and write logic reports while it works: what may be started, how far a
// read is, activity on the line, the transfer log and what a read found. The main window
// shows it on its buttons, lights and log window; the command-line companion and tests
// pass their own. Every operation has an empty default.
class LinkView
{
public:
    virtual ~LinkView() = default;

    // Whether a read may start, whether the port may be fixed, whether a write may start.
    virtual void setReadAllowed(bool allowed) { (void)allowed; }
    virtual void setPortFixAllowed(bool allowed) { (void)allowed; }
    virtual void setWriteAllowed(bool allowed) { (void)allowed; }
    virtual void setReadPhase(ReadPhase phase) { (void)phase; }
    // The port is open (or closed again).
    virtual void setPortOpen(bool open) { (void)open; }
    // Bytes are moving; a pulse shows one step of a transfer at once.
    virtual void setTransferActive(bool active) { (void)active; }
    virtual void pulseTransfer()
    {
        m_active = !m_active;
        setTransferActive(m_active);
    }

    // The transfer log: a new one starts, a line, the firmware it is about; showLog brings
    // it into view (without waiting for the user).
    virtual void startLog() {}
    virtual void logLine(const QString &line) { (void)line; }
    virtual void setLogFirmware(const QString &text) { (void)text; }
    virtual void showLog() {}

    // What a read found: the controller's temperature warning, new data, its firmware; a
    // status message (a short-lived markup text).
    virtual void setTemperatureExceeded(bool exceeded) { (void)exceeded; }
    virtual void dataChanged() {}
    virtual void setFirmware(const QString &text) { (void)text; }
    virtual void showStatus(const QString &html) { (void)html; }

    // The controller answered (a hint on how to make it send is no longer needed); the
    // ports on the machine changed (rescan: look for new ones too).
    virtual void controllerAnswered() {}
    virtual void portsChanged(bool rescan) { (void)rescan; }

private:
    bool m_active = false;
};

// The receive button's caption for a read phase in the current language (bold markup).
QString receiveCaptionText(ReadPhase phase);
// A status bar text in bold red markup.
QString statusMarkup(const QString &text);
