#pragma once

#include <QLayout>
#include <QList>

// The groups of a parameter page in columns. The page's own arrangement (a left and a right
// column, groups across the whole width below them) is kept while it fits the height the
// page is given. On a screen too low for it (a maximised window on 1366x768) the groups
// below move into the shorter column, and where that is not enough and the width allows,
// all groups flow into three columns in reading order, so the page needs no scroll bar.
// It is the layout of the page itself, so the height it is given is the page's.
class GroupColumns final : public QLayout
{
    Q_OBJECT
public:
    explicit GroupColumns(QWidget *parent = nullptr);
    ~GroupColumns() override;

    // The room between two columns (8 pixels unless set).
    void setColumnSpacing(int spacing);

    // Adds a group to the end of its place: 0 left column, 1 right column, 2 below both.
    void addGroup(QWidget *group, int place);

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;

    // The groups as they are placed now, in reading order: column by column, top down,
    // then those across the whole width.
    QList<QWidget *> readingOrder() const;

Q_SIGNALS:
    // The groups moved to other columns, so the reading order changed.
    void arrangementChanged();

private:
    struct Entry
    {
        QLayoutItem *item;
        int place;
    };
    using Column = QList<const Entry *>; // top down
    struct Arrangement
    {
        QList<Column> columns;
        Column below; // across the whole width
    };

    QList<const Entry *> shownEntries() const;
    // The page's own arrangement; the same with the groups below moved into the shorter
    // column; all groups in reading order split into three columns.
    Arrangement designed() const;
    Arrangement tucked() const;
    Arrangement threeColumns() const;
    QList<Arrangement> candidates() const;

    int columnHeight(const Column &column) const;
    int heightOf(const Arrangement &arrangement) const;
    static int columnWidth(const Column &column, bool minimum);
    int minimumWidthOf(const Arrangement &arrangement) const;
    // How the room is shared: two columns equally, three by what their groups would like.
    static QList<int> columnWidths(const QList<Column> &columns, int room);
    // The first arrangement that fits, else the lowest that fits the width.
    Arrangement arrangementFor(QSize size) const;

    QList<Entry> m_entries;
    QList<QWidget *> m_readingOrder;
    int m_columnSpacing = 8;
};
