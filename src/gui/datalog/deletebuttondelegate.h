#pragma once

#include <QStyledItemDelegate>

// Paints a small push button with a minus sign in every cell of its column and reports a
// click on it. One painted button per cell instead of a widget per row keeps a grid of
// many thousand rows light.
class TDeleteButtonDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kButtonSize = 22;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

Q_SIGNALS:
    // The button of this row was clicked (pressed and released on it).
    void clicked(int row);

private:
    static QRect buttonRect(const QRect &cell);
    QPersistentModelIndex m_pressed;
};
