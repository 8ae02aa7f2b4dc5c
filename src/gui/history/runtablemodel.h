#pragma once

#include "commands/runhistory.h"

#include <QAbstractTableModel>

// The runs of the history window as a table: number, date, car, place, motor and the
// setup changes since the run before. Items are made when the view asks, so ten thousand
// runs cost nothing up front.
class RunTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        NumberColumn,
        DateColumn,
        CarColumn,
        PlaceColumn,
        MotorColumn,
        ChangesColumn,
        ColumnCount
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setRuns(QList<RunListing> runs);
    const QList<RunListing> &runs() const { return m_runs; }
    // Header texts follow the language when the window's texts are set.
    void retranslate();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QList<RunListing> m_runs;
};
