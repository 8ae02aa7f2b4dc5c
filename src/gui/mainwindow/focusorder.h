#pragma once

#include <QList>

class QLayout;
class QWidget;

// The widgets under `root` that Tab reaches, in reading order: as their layouts place them,
// row by row and left to right, groups in columns column by column as they stand, a page control
// followed by the controls of each of its pages. Widgets that are not in a layout follow their
// parent's place.
QList<QWidget *> TabStops(QWidget *root);

// Makes Tab go through the widgets in this order.
void ChainTabOrder(const QList<QWidget *> &widgets);
