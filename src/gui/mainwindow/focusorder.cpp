#include "gui/mainwindow/focusorder.h"

#include "gui/mainwindow/groupcolumns.h"

#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace {

void collect(QWidget *widget, QList<QWidget *> &stops);

void collectItem(QLayoutItem *item, QList<QWidget *> &stops)
{
    if (!item)
        return;
    if (QWidget *widget = item->widget())
        collect(widget, stops);
    else if (QLayout *layout = item->layout()) {
        // Groups in columns as they stand now; a grid by its rows, whatever the order its
        // items were added in.
        if (auto *columns = qobject_cast<GroupColumns *>(layout)) {
            for (QWidget *group : columns->readingOrder())
                collect(group, stops);
        } else if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int column = 0; column < grid->columnCount(); ++column)
                    collectItem(grid->itemAtPosition(row, column), stops);
        } else {
            for (int i = 0; i < layout->count(); ++i)
                collectItem(layout->itemAt(i), stops);
        }
    }
}

void collect(QWidget *widget, QList<QWidget *> &stops)
{
    if (stops.contains(widget))
        return; // an item that spans several grid cells
    if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
        // The tab bar, not the page control: chained as a whole, the page control would take
        // all the controls of its pages along wherever it goes.
        stops.append(tabs->tabBar());
        for (int i = 0; i < tabs->count(); ++i)
            collect(tabs->widget(i), stops);
        return;
    }
    if (auto *scroll = qobject_cast<QScrollArea *>(widget)) {
        if (scroll->widget())
            collect(scroll->widget(), stops);
        return;
    }
    if (QLayout *layout = widget->layout()) {
        collectItem(layout, stops);
        return;
    }
    if (widget->focusPolicy() & Qt::TabFocus) {
        stops.append(widget);
        return;
    }
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        collect(child, stops);
}

} // namespace

QList<QWidget *> TabStops(QWidget *root)
{
    QList<QWidget *> stops;
    collect(root, stops);
    return stops;
}

void ChainTabOrder(const QList<QWidget *> &widgets)
{
    for (int i = 0; i + 1 < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i], widgets[i + 1]);
}
