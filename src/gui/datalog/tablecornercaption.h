#pragma once

#include <QObject>

class QTableView;

// Writes the header text of one model column into the corner above a table's row header,
// so a row header that stands in for that column (and stays put while the table scrolls
// sideways) carries its caption, whole.
class TTableCornerCaption : public QObject
{
    Q_OBJECT
public:
    TTableCornerCaption(QTableView *view, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Makes the row header at least as wide as the caption.
    void fitCaption();

    QTableView *m_view;
    int m_column;
};
