#pragma once

#include <QWidget>

class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
class CurrentSetup;
class SetupFileCommands;
class TDbConnection;
class TForm_Quorix_LogSettings;
class TLogTableModel;
class TObject_Quorix;
class QuorixLogView;

// The data log window: the log's rows of a chosen period, newest first, from which the
// user applies a row to the current data, deletes one row or all rows, and opens the
// settings window that shows or hides columns. Modeless; closing only hides it.
// It works on the setup's data, its open log (setup.Log, which may be null or opened
// later) and its period setting (Settings.TimeRange); it asks about unsaved changes
// through the file commands before it applies a row.
class TForm_QuorixLog : public QWidget
{
    Q_OBJECT
public:
    TForm_QuorixLog(CurrentSetup &setup, SetupFileCommands &fileCommands, QuorixLogView &view,
                    QWidget *parent = nullptr);

    // Runs the query of the chosen period and fills the grid. The main window calls it
    // after a write has added a record while this window is showing.
    void FillLogGrid();

    // The commands, as the buttons, the context menu and the grid run them.
    void ApplySelected();
    void DeleteRow(int row);
    void DeleteAll();
    void ShowSettings();

    TLogTableModel *model() const { return m_model; }
    QTableView *grid() const { return m_grid; }
    TForm_Quorix_LogSettings *settingsWindow() const { return m_settings; }

Q_SIGNALS:
    // The help topic of the window was asked for (F1, the help button, or from the
    // settings window).
    void helpRequested(const QString &topic);
    // The record with this id is to be compared with the current data.
    void compareRequested(qint64 id);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    void ApplyTexts();
    void PressPeriodButton(int timeRange);
    void PeriodButtonClicked(int timeRange);
    void ColumnDragged(int logical, int from, int to);
    void ResetColumnLayout();
    void UpdateCommands();
    qint64 selectedId() const;
    bool logAvailable() const;

    CurrentSetup &m_setup;
    SetupFileCommands &m_fileCommands;
    QuorixLogView &m_view;
    TObject_Quorix &m_data;
    TLogTableModel *m_model = nullptr;
    TForm_Quorix_LogSettings *m_settings = nullptr;

    QLabel *m_periodLabel = nullptr;
    QButtonGroup *m_periods = nullptr;
    QLineEdit *m_search = nullptr;
    QTableView *m_grid = nullptr;
    QMenu *m_gridMenu = nullptr;
    QAction *m_applyItem = nullptr;
    QAction *m_compareItem = nullptr;
    QPushButton *m_deleteAll = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_settingsButton = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_help = nullptr;
};
