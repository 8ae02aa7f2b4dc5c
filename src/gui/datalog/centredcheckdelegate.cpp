/*
 * An item delegate that draws a cell's check box centred in the whole cell instead of where the
 * style puts it. paint first draws the cell without its indicator or text, then draws the
 * indicator alone. editorEvent swallows left presses and double clicks on checkable items, so that
 * only the release toggles the state, through the model's setData.
 */
#include "gui/datalog/centredcheckdelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

void TCentredCheckDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    // Fills checkState and the features from the model's data for this index.
    initStyleOption(&cell, index);
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    // The cell's background and frame without its own check box.
    QStyleOptionViewItem background = cell;
    background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    // The cell's display text is never drawn, only its background and the centred box.
    background.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    QStyleOptionViewItem check = cell;
    // Only the size of the style's indicator rectangle is used; its position is replaced by the
    // cell's centre.
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, widget);
    check.rect = QRect(QPoint(), box.size());
    check.rect.moveCenter(option.rect.center());
    // The copied state may still carry an old check flag, so all three are cleared and exactly one
    // is set below.
    check.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
    switch (cell.checkState) {
    case Qt::Checked:
        check.state |= QStyle::State_On;
        break;
    case Qt::PartiallyChecked:
        check.state |= QStyle::State_NoChange;
        break;
    case Qt::Unchecked:
        check.state |= QStyle::State_Off;
        break;
    }
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
}

bool TCentredCheckDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                        const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    // Items that are disabled or not user-checkable react to no mouse button.
    const bool checkable = index.flags().testFlag(Qt::ItemIsUserCheckable) &&
                           index.flags().testFlag(Qt::ItemIsEnabled);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The release toggles; a double click must not toggle twice more.
        return checkable && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The whole cell is the hit area, not just the box, and a release after dragging out of
        // the cell does not toggle.
        if (!checkable || mouse->button() != Qt::LeftButton ||
            !option.rect.contains(mouse->position().toPoint()))
            return false;
        // A partially checked item counts as not checked, so a click makes it Checked.
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The result of setData is returned, so a model that refuses the change leaves the event
        // unhandled.
        return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
    default:
        // Space toggles as in any item view.
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
}
