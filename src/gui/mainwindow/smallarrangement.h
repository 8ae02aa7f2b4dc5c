#pragma once

#include <QList>

class QBoxLayout;
class QGridLayout;
class QLayoutItem;

// A place in a grid: row and column of the top left cell and the cells taken.
struct GridCell
{
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
};

// How a group's grid stands in the small layout where it differs from the page's own
// arrangement: widgets side by side that stand one below the other, a row of buttons that
// stands as a column beside them. The small window has less height than width to spare.
class SmallArrangement
{
public:
    explicit SmallArrangement(QGridLayout *grid) : m_grid(grid) {}

    // The item of the grid takes the cell `small` in the small layout and keeps its own
    // otherwise.
    void move(QLayoutItem *item, GridCell small);
    // A row of the grid that stands as a column in the small layout, its widgets (buttons) no
    // higher than a line of text, so the column is as high as the lines beside it.
    void turn(QBoxLayout *row) { m_turned.append(row); }
    // The columns that share the spare width in the small layout, in place of the grid's own.
    void stretch(const QList<int> &columns) { m_stretched = columns; }

    void apply(bool small);

private:
    struct Move
    {
        QLayoutItem *item;
        GridCell large;
        GridCell small;
    };
    void place(QLayoutItem *item, GridCell cell);

    QGridLayout *m_grid;
    QList<Move> m_moves;
    QList<QBoxLayout *> m_turned;
    QList<int> m_stretched;
    QList<int> m_ownStretch; // per column, as the grid was built
    bool m_small = false;
};
