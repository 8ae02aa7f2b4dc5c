/*
 * Lays out a page's groups in columns. Each entry holds a layout item and its place (left, right
 * or below), and the entries stay sorted by place. candidates() offers the designed arrangement,
 * the same with the groups below tucked into the columns, and a three-column split. arrangementFor
 * picks the first of these that fits the given size, else the lowest that fits the width.
 * setGeometry places the items by that choice, records their reading order and emits
 * arrangementChanged when that order differs. heightForWidth asks the same choice with a height of
 * zero, which yields the lowest height.
 */
#include "gui/mainwindow/groupcolumns.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>
#include <numeric>

namespace {
constexpr int kGroupSpacing = 6;
// The place of groups across the whole width; any place given is clamped into 0..kBelow.
constexpr int kBelow = 2;
} // namespace

GroupColumns::GroupColumns(QWidget *parent) : QLayout(parent)
{
    setSpacing(kGroupSpacing);
}

GroupColumns::~GroupColumns()
{
    // The layout owns its items: the QWidgetItems made in addGroup and any item passed to addItem
    // are deleted here. The widgets themselves are not.
    for (const Entry &entry : std::as_const(m_entries))
        delete entry.item;
}

void GroupColumns::addGroup(QWidget *group, int place)
{
    addChildWidget(group);
    // An out-of-range place is clamped: -1 becomes 0, 5 becomes kBelow.
    m_entries.append({new QWidgetItem(group), qBound(0, place, kBelow)});
    // Reading order: the left column, the right one, then what is below.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const Entry &a, const Entry &b) { return a.place < b.place; });
    // The stable sort keeps the order of insertion within each place, so a new group ends up last
    // in its place.
    invalidate();
}

void GroupColumns::addItem(QLayoutItem *item)
{
    // Items given through the generic QLayout interface go below. Below is the last place, so
    // appending keeps m_entries sorted.
    m_entries.append({item, kBelow});
    invalidate();
}

QLayoutItem *GroupColumns::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *GroupColumns::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    // The caller now owns the returned item.
    QLayoutItem *item = m_entries.takeAt(index).item;
    invalidate();
    return item;
}

int GroupColumns::count() const
{
    return int(m_entries.size());
}

QList<const GroupColumns::Entry *> GroupColumns::shownEntries() const
{
    QList<const Entry *> shown;
    for (const Entry &entry : m_entries)
        if (!entry.item->isEmpty())
            shown.append(&entry);
    return shown;
}

GroupColumns::Arrangement GroupColumns::designed() const
{
    Arrangement arrangement{{Column(), Column()}, Column()};
    for (const Entry *entry : shownEntries()) {
        if (entry->place == kBelow)
            arrangement.below.append(entry);
        else
            arrangement.columns[entry->place].append(entry);
    }
    return arrangement;
}

GroupColumns::Arrangement GroupColumns::tucked() const
{
    Arrangement arrangement = designed();
    // Each group from below goes to the column that is shorter at that moment; ties go left.
    // Example: left 300, right 250; a 100-high group goes right (350), and the next one goes left
    // (300 <= 350).
    for (const Entry *entry : std::as_const(arrangement.below)) {
        Column &left = arrangement.columns[0];
        Column &right = arrangement.columns[1];
        (columnHeight(left) <= columnHeight(right) ? left : right).append(entry);
    }
    arrangement.below.clear();
    return arrangement;
}

GroupColumns::Arrangement GroupColumns::threeColumns() const
{
    const QList<const Entry *> shown = shownEntries();
    // A page has a handful of groups: try every two cuts, keep the lowest tallest column.
    Arrangement best;
    int bestHeight = -1;
    const int n = int(shown.size());
    // With 0 <= first <= second <= n, columns may be empty. Five groups give 21 splits. The strict
    // comparison keeps the earliest of equally low splits.
    for (int first = 0; first <= n; ++first) {
        for (int second = first; second <= n; ++second) {
            const Arrangement candidate{
                {shown.mid(0, first), shown.mid(first, second - first), shown.mid(second)},
                Column()};
            const int height = heightOf(candidate);
            if (bestHeight < 0 || height < bestHeight) {
                best = candidate;
                bestHeight = height;
            }
        }
    }
    return best;
}

QList<GroupColumns::Arrangement> GroupColumns::candidates() const
{
    // The designed arrangement always comes first and serves as the fallback. Tucked is only added
    // when something is below, since otherwise it would equal the designed one.
    QList<Arrangement> list{designed()};
    if (!list.first().below.isEmpty())
        list.append(tucked());
    list.append(threeColumns());
    return list;
}

int GroupColumns::columnHeight(const Column &column) const
{
    int height = 0;
    for (const Entry *entry : column)
        height += entry->item->sizeHint().height();
    // Gaps come only between groups: three groups of 100 with spacing 6 give 312, and an empty
    // column gives 0.
    return height + spacing() * qMax(0, int(column.size()) - 1);
}

int GroupColumns::heightOf(const Arrangement &arrangement) const
{
    int tallest = 0;
    for (const Column &column : arrangement.columns)
        tallest = qMax(tallest, columnHeight(column));
    if (!arrangement.below.isEmpty())
        tallest += (tallest > 0 ? spacing() : 0) + columnHeight(arrangement.below);
    return tallest;
}

int GroupColumns::columnWidth(const Column &column, bool minimum)
{
    int widest = 0;
    for (const Entry *entry : column) {
        const QLayoutItem *item = entry->item;
        widest = qMax(widest, minimum ? item->minimumSize().width() : item->sizeHint().width());
    }
    return widest;
}

void GroupColumns::setColumnSpacing(int spacing)
{
    m_columnSpacing = spacing;
    invalidate();
}

int GroupColumns::minimumWidthOf(const Arrangement &arrangement) const
{
    int width = 0;
    for (const Column &column : arrangement.columns)
        width += columnWidth(column, true);
    // Two columns have one gap and three have two. The full-width groups need at least their
    // widest minimum.
    width += (int(arrangement.columns.size()) - 1) * m_columnSpacing;
    return qMax(width, columnWidth(arrangement.below, true));
}

GroupColumns::Arrangement GroupColumns::arrangementFor(QSize size) const
{
    const QList<Arrangement> list = candidates();
    const Arrangement *lowest = &list.first();
    for (const Arrangement &arrangement : list) {
        // The first candidate is never skipped for width, so something is always returned.
        // Example: with 600 pixels of height, designed at 800 and tucked at 650 do not fit, and
        // three columns at 500 are chosen if their minimum width fits.
        if (minimumWidthOf(arrangement) > size.width() && &arrangement != &list.first())
            continue;
        if (heightOf(arrangement) <= size.height())
            return arrangement;
        if (heightOf(arrangement) < heightOf(*lowest))
            lowest = &arrangement;
    }
    return *lowest;
}

QSize GroupColumns::sizeHint() const
{
    // The designed columns share the width equally.
    const Arrangement page = designed();
    const int column =
        qMax(columnWidth(page.columns.at(0), false), columnWidth(page.columns.at(1), false));
    const QSize inside(qMax(2 * column + m_columnSpacing, columnWidth(page.below, false)),
                       heightOf(page));
    return inside.grownBy(contentsMargins());
}

QSize GroupColumns::minimumSize() const
{
    // The scroll area asks the height for its width.
    return QSize(minimumWidthOf(designed()), 0).grownBy(contentsMargins());
}

bool GroupColumns::hasHeightForWidth() const
{
    return true;
}

int GroupColumns::heightForWidth(int width) const
{
    // The least height the groups can take at this width.
    const QMargins margins = contentsMargins();
    const int inside = width - margins.left() - margins.right();
    // A zero height fits no arrangement that has groups, so arrangementFor returns the lowest one
    // whose minimum width fits the inside width, or the designed one.
    return heightOf(arrangementFor({inside, 0})) + margins.top() + margins.bottom();
}

Qt::Orientations GroupColumns::expandingDirections() const
{
    // All the page's height is offered, so the arrangement can be chosen by it.
    return Qt::Horizontal | Qt::Vertical;
}

QList<int> GroupColumns::columnWidths(const QList<Column> &columns, int room)
{
    const int n = int(columns.size());
    // Two columns split the room equally, with the odd pixel going right: 601 gives 300 and 301.
    if (n == 2)
        return {room / 2, room - room / 2};
    // Three columns start from what their groups would like, so a long caption keeps its
    // words; what is missing is taken from the columns that can give most above their minimum.
    QList<int> minimum;
    QList<int> wanted;
    for (const Column &column : columns) {
        minimum.append(columnWidth(column, true));
        wanted.append(qMax(minimum.last(), columnWidth(column, false)));
    }
    const int wantedTotal = std::accumulate(wanted.cbegin(), wanted.cend(), 0);
    int slack = 0;
    for (int c = 0; c < n; ++c)
        slack += wanted.at(c) - minimum.at(c);
    QList<int> widths;
    for (int c = 0; c < n; ++c) {
        // If the room covers what is wanted, the room is shared in proportion to wanted. Otherwise
        // the shortfall is taken in proportion to each column's slack. Example: wanted 200, 300,
        // 250, minimum 150, 200, 250, room 690; the 60 missing give 180, 260, 250. The 64-bit
        // products avoid overflow, and qMax(1, …) avoids dividing by zero.
        if (room >= wantedTotal || slack == 0)
            widths.append(int(qint64(room) * wanted.at(c) / qMax(1, wantedTotal)));
        else
            widths.append(wanted.at(c) -
                          int(qint64(wantedTotal - room) * (wanted.at(c) - minimum.at(c)) / slack));
        // No column gets less than its minimum, even if the total then exceeds the room.
        widths.last() = qMax(widths.last(), minimum.at(c));
    }
    return widths;
}

void GroupColumns::setGeometry(const QRect &whole)
{
    QLayout::setGeometry(whole);
    const QRect rect = whole.marginsRemoved(contentsMargins());
    const Arrangement arrangement = arrangementFor(rect.size());
    const QList<Column> &columns = arrangement.columns;
    const int n = int(columns.size());
    const QList<int> widths = columnWidths(columns, rect.width() - (n - 1) * m_columnSpacing);
    const auto place = [this](const Column &column, int x, int y, int width) {
        for (const Entry *entry : column) {
            // Groups keep their preferred height and are not stretched to fill the column.
            const int height = entry->item->sizeHint().height();
            entry->item->setGeometry(QRect(x, y, width, height));
            y += height + spacing();
        }
    };
    int x = rect.x();
    for (int c = 0; c < n; ++c) {
        // The last column reaches the right edge, which QRect counts as inclusive, hence the +1.
        // Rounding losses from the shares end up in this column.
        const int width = c == n - 1 ? rect.right() + 1 - x : widths.at(c);
        place(columns.at(c), x, rect.y(), width);
        x += width + m_columnSpacing;
    }
    int columnsBottom = 0;
    for (const Column &column : columns)
        columnsBottom = qMax(columnsBottom, columnHeight(column));
    // The full-width groups start below the tallest column, as heightOf counts them.
    place(arrangement.below, rect.x(),
          rect.y() + columnsBottom + (columnsBottom > 0 ? spacing() : 0), rect.width());

    QList<QWidget *> order;
    for (const Column &column : columns)
        for (const Entry *entry : column)
            order.append(entry->item->widget());
    for (const Entry *entry : arrangement.below)
        order.append(entry->item->widget());
    // The signal fires only when the order changes, so a resize that keeps the arrangement
    // triggers no listener.
    if (order != m_readingOrder) {
        m_readingOrder = order;
        Q_EMIT arrangementChanged();
    }
}

QList<QWidget *> GroupColumns::readingOrder() const
{
    // Before the first setGeometry, the order is that of m_entries, sorted by place and including
    // hidden groups.
    if (m_readingOrder.isEmpty()) {
        QList<QWidget *> order;
        for (const Entry &entry : m_entries)
            order.append(entry.item->widget());
        return order;
    }
    // Hidden groups are not placed; they keep their place after the shown ones.
    QList<QWidget *> order = m_readingOrder;
    // Hidden groups follow in the order of m_entries.
    for (const Entry &entry : m_entries)
        if (!order.contains(entry.item->widget()))
            order.append(entry.item->widget());
    return order;
}
