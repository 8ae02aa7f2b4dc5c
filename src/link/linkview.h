#pragma once

#include <QString>

// The receive button's captions.
enum class ReceiveCaption
{
    Idle,
    Waiting,
    CheckPort,
    Reading
};

// What the read and write logic tells the window: enable this, caption that, toggle the
// LED, append a log line. The main window implements it; the command-line companion and
// tests pass their own. Every operation has an empty default.
class LinkView
{
public:
    virtual ~LinkView() = default;

    // The receive button, the "Fix Port" check box and the read/write LED.
    virtual void setReceiveButtonEnabled(bool enabled) { (void)enabled; }
    virtual void setFixPortEnabled(bool enabled) { (void)enabled; }
    virtual void setReadWriteLed(bool on) { (void)on; }
    // Switches the read/write LED to the other state and repaints it at once.
    virtual void toggleReadWriteLed()
    {
        m_led = !m_led;
        setReadWriteLed(m_led);
    }
    virtual void setReceiveCaption(ReceiveCaption caption) { (void)caption; }
    virtual void setSendButtonEnabled(bool enabled) { (void)enabled; }
    virtual void setPortLed(bool on) { (void)on; }

    // Read/write log window: append a line (and scroll to the end), empty it, its
    // firmware label, show it (not modal).
    virtual void appendLog(const QString &line) { (void)line; }
    virtual void clearLog() {}
    virtual void setLogFirmware(const QString &text) { (void)text; }
    virtual void showLogWindow() {}

    // Main window after a read: the temperature label, a complete refresh of the
    // parameter editor, the firmware label, the status bar's transfer panel (which
    // starts the status clear timer).
    virtual void showTemperature(bool exceeded) { (void)exceeded; }
    virtual void showAllData() {}
    virtual void setFirmwareText(const QString &text) { (void)text; }
    virtual void showStatus(const QString &html) { (void)html; }

    // Closes the connect hint if it is showing; refreshes the port list.
    virtual void closeConnectHint() {}
    virtual void refreshPortList(bool rescan) { (void)rescan; }

private:
    bool m_led = false;
};

// The receive button's caption in the current language (bold markup).
QString receiveCaptionText(ReceiveCaption caption);
// A status bar text in bold red markup.
QString statusMarkup(const QString &text);
