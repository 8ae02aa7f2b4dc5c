/*
 * Paints a push button in each cell of its column and turns a left press and release on that
 * button into clicked(row). The press stores its cell in m_pressed, paint draws that cell's button
 * sunken, and the release is checked against the stored cell. So a click counts only when the
 * press and the release land on the same button.
 */
#include "gui/datalog/deletebuttondelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

// Centres a button of at most kButtonSize each way in the cell, so a short row never lets it spill
// out: a 100×18 cell gives a 22×18 button.
QRect TDeleteButtonDelegate::buttonRect(const QRect &cell)
{
    QRect button(0, 0, qMin(kButtonSize, cell.width()), qMin(kButtonSize, cell.height()));
    button.moveCenter(cell.center());
    return button;
}

void TDeleteButtonDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.text = QStringLiteral("\u2212");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    if (m_pressed == index)
        button.state |= QStyle::State_Sunken;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

QSize TDeleteButtonDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {kButtonSize, kButtonSize};
}

bool TDeleteButtonDelegate::editorEvent(QEvent *event, QAbstractItemModel *,
                                        const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const bool onButton = buttonRect(option.rect).contains(mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonPress) {
        // A press beside the button clears m_pressed, so a later release on the button emits
        // nothing.
        m_pressed = onButton ? QPersistentModelIndex(index) : QPersistentModelIndex();
        return false; // the row is selected as by any click
    }
    // Example: press on row 4's button, drag to row 5's button and release; m_pressed is row 4 and
    // index is row 5, so no click is emitted. The release is consumed only when it does count.
    const bool released = onButton && m_pressed == index;
    m_pressed = QPersistentModelIndex();
    if (released)
        Q_EMIT clicked(index.row());
    return released;
}
