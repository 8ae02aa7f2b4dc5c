#pragma once

#include "datalog/logquery.h"
#include "model/logcolumns.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>
#include <QStringList>

class TDbConnection;

// The rows of the data log window's grid: the period query, newest first, laid out as the
// grid shows it. Column 0 the row number, column 1 the delete button (no data), then the
// visible data log columns in list order, and last the row's idQuorix. Rows are handed to
// the view in batches as it scrolls (canFetchMore / fetchMore), and their values are read
// from the database only when first shown, so a log of any size opens at once.
class TLogTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int NumberColumn = 0;
    static constexpr int DeleteColumn = 1;
    static constexpr int FirstDataColumn = 2;
    // Rows handed to the view at a time: one page of values read at once.
    static constexpr int kFetchRows = TLogRows::kPageRows;

    // connection may be null (no log database): every fill then gives the header only.
    explicit TLogTableModel(TDbConnection *connection = nullptr, QObject *parent = nullptr);

    // The database the next fill reads; it must outlive the rows filled from it.
    void setConnection(TDbConnection *connection) { m_connection = connection; }

    // Runs the query of the period (TimeRange 0 to 3) for the visible columns of columns,
    // keeping only rows whose car, place, motor or comment contains search. An
    // unavailable database or a failing query leaves the header only.
    void fill(int timeRange, const tLogDatArray &columns, const QString &search = QString(),
              const QDateTime &now = QDateTime::currentDateTime());
    // No rows; the columns stay.
    void clear();

    // The column that holds idQuorix (the last one).
    int idColumn() const { return FirstDataColumn + int(m_names.size()); }
    // Whether the row records a write that failed; its number column says so ("3 ✗").
    bool writeFailed(int row) const;
    // The idQuorix of a row, or -1 outside the rows handed out.
    qint64 idOfRow(int row) const;
    // The rows of the query, handed out or not.
    int totalRows() const { return m_rows.rowCount(); }
    // The database names of the data columns, in grid order.
    const QStringList &dataColumnNames() const { return m_names; }

    // The header texts follow the language when they are asked for; this tells the view.
    void retranslate();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    TDbConnection *m_connection = nullptr;
    TLogRows m_rows;
    QStringList m_names;
    int m_shownRows = 0;
};
