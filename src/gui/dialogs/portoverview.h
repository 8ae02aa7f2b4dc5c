#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TCOMManager;

// The port overview: every port number with its device, stable name, description, maker,
// USB ids and state, and for the chosen port why it cannot be used and what to do. Below
// the table any serial device (an adapter the system shows, or a device path typed in) is
// given a port number, and a number is taken back, so nobody edits the settings file by hand.
class TForm_PortOverview : public QDialog
{
    Q_OBJECT
public:
    TForm_PortOverview(TCOMManager &manager, QWidget *parent);

    // Probes the ports afresh and fills the table.
    void Refresh();
    void ApplyTexts();

    QTableWidget *table() const { return m_table; }
    QComboBox *deviceBox() const { return m_device; }
    QComboBox *numberBox() const { return m_number; }
    // Gives the device in the device box the number chosen; false (with the reason shown
    // below the table) when the path is no serial device.
    bool AssignChosen();
    // Takes the chosen number back.
    void ClearChosen();

Q_SIGNALS:
    // A number now leads elsewhere or nowhere: the port list follows.
    void portsAssigned();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showReason();
    void fillDevices();
    int chosenNumber() const;

    TCOMManager &m_manager;
    QTableWidget *m_table;
    QLabel *m_reason;
    QPushButton *m_refresh;
    QLabel *m_deviceLabel;
    QComboBox *m_device;
    QLabel *m_numberLabel;
    QComboBox *m_number;
    QPushButton *m_assign;
    QPushButton *m_clear;
    QStringList m_reasons;
};
