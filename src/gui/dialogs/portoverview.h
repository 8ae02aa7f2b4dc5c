#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class TCOMManager;

// The port overview: every port number with its device, stable name, description, maker,
// USB ids and state, and for the chosen port why it cannot be used and what to do.
class TForm_PortOverview : public QDialog
{
    Q_OBJECT
public:
    TForm_PortOverview(TCOMManager &manager, QWidget *parent);

    // Probes the ports afresh and fills the table.
    void Refresh();
    void ApplyTexts();

    QTableWidget *table() const { return m_table; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showReason();

    TCOMManager &m_manager;
    QTableWidget *m_table;
    QLabel *m_reason;
    QPushButton *m_refresh;
    QStringList m_reasons;
};
