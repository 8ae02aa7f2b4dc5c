#pragma once

#include <QStyledItemDelegate>

// Draws the check box of a checkable cell in the middle of the cell, and toggles it by a
// click anywhere in the cell (the item view's own check box sits at the left edge).
class TCentredCheckDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};
