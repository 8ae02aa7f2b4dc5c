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
    void setReceiveButtonEnabled(bool enabled) override;
    void setFixPortEnabled(bool enabled) override;
    void setReadWriteLed(bool on) override;
    void toggleReadWriteLed() override;
    void setReceiveCaption(ReceiveCaption caption) override;
    void setSendButtonEnabled(bool enabled) override;
    void setPortLed(bool on) override;
    void setPortListEnabled(bool enabled) override;
    void refreshPortList(bool rescan) override { RefreshPortList(rescan); }
    // ... and what goes on to the window
    void appendLog(const QString &line) override { m_window.appendLog(line); }
    void clearLog() override { m_window.clearLog(); }
    void setLogFirmware(const QString &text) override { m_window.setLogFirmware(text); }
    void showLogWindow() override { m_window.showLogWindow(); }
    void showTemperature(bool exceeded) override { m_window.showTemperature(exceeded); }
    void showAllData() override { m_window.showAllData(); }
    void setFirmwareText(const QString &text) override { m_window.setFirmwareText(text); }
    void showStatus(const QString &html) override { m_window.showStatus(html); }
    void closeConnectHint() override { m_window.closeConnectHint(); }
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
    ReceiveCaption m_caption = ReceiveCaption::Idle;
    bool m_writing = false;
    QList<bool> m_shownListed;       // the port list's colours: listed or not when last refreshed
    QList<PortReport> m_portReports; // what each entry's port was when last refreshed
    ControllerCommands m_commands;
};
