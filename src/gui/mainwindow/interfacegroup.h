#pragma once

#include "commands/controllercommands.h"
#include "link/portreport.h"

#include <QGroupBox>

#include <optional>

class CurrentSetup;
class QCheckBox;
class QLabel;
class QPushButton;
class QShortcut;
class TCOMManager;
class TLed;
class TNKR_ComboBox;

// The interface group at the foot of the main window: the port list, "Fix Port", the port
// and read/write LEDs, the receive and send buttons, the device manager button and the two
// help buttons. It owns the read and write commands and shows their link states; what they
// tell the rest of the window goes on to window.
class TInterfaceGroup : public QGroupBox, public ControllerCommandsView
{
    Q_OBJECT
public:
    TInterfaceGroup(CurrentSetup &setup, TCOMManager &manager, ControllerCommandsView &window,
                    QWidget *parent);

    ControllerCommands &commands() { return m_commands; }
    void ApplyTexts();
    // The port list coloured by availability, the link's port selected.
    void RefreshPortList(bool rescan);
    // "Fix Port" unticked without its handling, as the window's first show does.
    void ResetFixPort();
    // When the chosen port is not there and exactly one adapter is (as on a first start),
    // offers that one at once.
    void OfferSingleAdapter();
    // The help topic of a button of the group that has a help button beside it.
    std::optional<QString> helpTopicOf(const QWidget *widget) const;

    // --- ControllerCommandsView: what the group shows itself
    void setReadAllowed(bool enabled) override;
    void setPortFixAllowed(bool enabled) override;
    void setTransferActive(bool on) override;
    void pulseTransfer() override;
    void setReadPhase(ReadPhase caption) override;
    void setWriteAllowed(bool enabled) override;
    void setPortOpen(bool on) override;
    void setPortListEnabled(bool enabled) override;
    void portsChanged(bool rescan) override { RefreshPortList(rescan); }
    // ... and what goes on to the window
    void logLine(const QString &line) override { m_window.logLine(line); }
    void startLog() override { m_window.startLog(); }
    void setLogFirmware(const QString &text) override { m_window.setLogFirmware(text); }
    void showLog() override { m_window.showLog(); }
    void setTemperatureExceeded(bool exceeded) override
    {
        m_window.setTemperatureExceeded(exceeded);
    }
    void dataChanged() override { m_window.dataChanged(); }
    void setFirmware(const QString &text) override { m_window.setFirmware(text); }
    void showStatus(const QString &html) override { m_window.showStatus(html); }
    void controllerAnswered() override { m_window.controllerAnswered(); }
    void showConnectHint() override { m_window.showConnectHint(); }
    void dataLogChanged() override { m_window.dataLogChanged(); }
    void driveHistoryChanged() override { m_window.driveHistoryChanged(); }

Q_SIGNALS:
    void deviceManagerRequested();
    void helpRequested(const QString &topic);

private:
    void portChosen();
    void colourPortLabel();
    void deviceArrived();
    // The new-device question for port n; true when the user took it.
    bool offerPort(int n);
    void deviceRemoved();
    void showPortHints();
    void updateButtonHints();

    CurrentSetup &m_setup;
    TCOMManager &m_manager;
    ControllerCommandsView &m_window;
    QPushButton *m_deviceManager;
    QLabel *m_portLabel;
    TNKR_ComboBox *m_ports;
    QCheckBox *m_fixPort;
    TLed *m_portLed;
    QLabel *m_portLedLabel;
    TLed *m_readWriteLed;
    QLabel *m_readWriteLabel;
    QPushButton *m_receive;
    QPushButton *m_send;
    QPushButton *m_receiveHelp;
    QPushButton *m_sendHelp;
    QShortcut *m_receiveKey = nullptr;
    QShortcut *m_sendKey = nullptr;
    ReadPhase m_caption = ReadPhase::Idle;
    bool m_writing = false;
    QList<bool> m_shownListed;       // the port list's colours: listed or not when last refreshed
    QList<PortReport> m_portReports; // what each entry's port was when last refreshed
    ControllerCommands m_commands;
};
