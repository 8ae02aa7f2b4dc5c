#pragma once

#include <QList>
#include <QWidget>

class CurrentSetup;
class FileDialogs;
class QButtonGroup;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class RunTableModel;
struct RunListing;

// The drive data history window: the runs kept by reads of a chosen period and search,
// a chart of the chosen quantities over the runs in the units of the Telemetry page, a
// table of the runs beside it, and for the selected or hovered run its figures and the
// setup changes since the run before. Deletes a run, exports the runs as CSV and the
// chart as PNG. Modeless; closing only hides it. Works on the setup's open log
// (setup.Log, which may be null).
class TForm_DriveHistory : public QWidget
{
    Q_OBJECT
public:
    TForm_DriveHistory(CurrentSetup &setup, FileDialogs &dialogs, QWidget *parent = nullptr);

    // Queries the runs again and redraws; the main window calls it after a read kept a run.
    void Refill();
    void ApplyTexts();

    // The commands, as the buttons run them.
    void SelectRun(int row);
    void DeleteSelectedRun();
    bool ExportCsv(const QString &fileName);
    bool SaveChartPng(const QString &fileName);

    // The figures and changes of the run shown in the detail line (selected or hovered).
    QString DetailText() const;
    const QList<RunListing> &Runs() const;
    QTableView *table() const { return m_table; }
    QChart *chart() const { return m_chart; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void redrawChart();
    void showDetails(int row);
    QList<int> chosenQuantities() const;
    int selectedRow() const;

    CurrentSetup &m_setup;
    FileDialogs &m_dialogs;
    RunTableModel *m_model = nullptr;
    QLabel *m_periodLabel = nullptr;
    QButtonGroup *m_periods = nullptr;
    QLineEdit *m_search = nullptr;
    QListWidget *m_quantities = nullptr;
    QTableView *m_table = nullptr;
    QChart *m_chart = nullptr;
    QChartView *m_chartView = nullptr;
    QLabel *m_details = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_csv = nullptr;
    QPushButton *m_png = nullptr;
    QPushButton *m_close = nullptr;
    int m_timeRange = 0;
};
