#pragma once

#include "model/logcolumns.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

// The settings window of the data log: one row per data log column in number order with a
// check box that shows or hides the column in the data log window at once.
class TForm_Quorix_LogSettings : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCheckColumn = 0;
    static constexpr int kNameColumn = 1;
    static constexpr int kIdColumn = 2;

    // columns: the data log window's columns, which the check boxes show and hide.
    explicit TForm_Quorix_LogSettings(tLogDatArray &columns, QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }

Q_SIGNALS:
    // A column was shown or hidden in the column list.
    void columnsChanged();
    // The help topic of the window was asked for (F1 or the title bar's help button).
    void helpRequested(const QString &topic);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyTexts();
    void FillGrid();
    void CheckBoxClicked(int row, bool checked);

    tLogDatArray &m_columns;
    QTableWidget *m_grid = nullptr;
    QPushButton *m_close = nullptr;
};
