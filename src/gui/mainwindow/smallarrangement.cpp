/*
 * Records how one grid layout is rearranged for the small window and switches between the two
 * arrangements. move stores an item's present cell as its large cell, so it must be called while
 * the grid still holds the large arrangement. apply then puts each item in one cell or the other,
 * turns the recorded box rows between row and column, and swaps the column stretches. It does
 * nothing when asked for the arrangement already shown, which at the start is the large one.
 */
#include "gui/mainwindow/smallarrangement.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QWidget>

// The large cell is read from the grid as it stands at this call.
void SmallArrangement::move(QLayoutItem *item, GridCell small)
{
    GridCell large;
    m_grid->getItemPosition(m_grid->indexOf(item), &large.row, &large.column, &large.rowSpan,
                            &large.columnSpan);
    m_moves.append({item, large, small});
}

void SmallArrangement::place(QLayoutItem *item, GridCell cell)
{
    // Taken out and put back as it is, so the item stays the one kept here; a layout that
    // was let go is taken back as the grid's child.
    m_grid->takeAt(m_grid->indexOf(item));
    if (QLayout *layout = item->layout())
        m_grid->addLayout(layout, cell.row, cell.column, cell.rowSpan, cell.columnSpan,
                          item->alignment());
    else
        m_grid->addItem(item, cell.row, cell.column, cell.rowSpan, cell.columnSpan,
                        item->alignment());
}

void SmallArrangement::apply(bool small)
{
    if (small == m_small)
        return;
    m_small = small;
    for (const Move &move : std::as_const(m_moves))
        place(move.item, small ? move.small : move.large);
    for (QBoxLayout *row : std::as_const(m_turned)) {
        row->setDirection(small ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        // In the small arrangement each widget of the row is held to one text line plus 4 pixels,
        // so a font height of 13 gives 17. The large arrangement lifts the limit.
        for (int i = 0; i < row->count(); ++i)
            if (QWidget *widget = row->itemAt(i)->widget())
                widget->setMaximumHeight(small ? widget->fontMetrics().height() + 4
                                               : QWIDGETSIZE_MAX);
    }
    if (m_stretched.isEmpty())
        return;
    // The grid's own stretches are read once, at the first apply with stretched columns, so they
    // are the values as built.
    if (m_ownStretch.isEmpty())
        for (int column = 0; column < m_grid->columnCount(); ++column)
            m_ownStretch.append(m_grid->columnStretch(column));
    // Small sets stretch 1 on the listed columns and 0 on the others: stretch({1, 3}) over four
    // columns gives 0, 1, 0, 1.
    for (int column = 0; column < m_ownStretch.size(); ++column)
        m_grid->setColumnStretch(column, small ? int(m_stretched.contains(column))
                                               : m_ownStretch.at(column));
}
