/*
 * Paints one model column's header text into a table view's corner button and widens the row
 * header so the text fits. The constructor hooks the corner button with an event filter. When the
 * view already has a model, it also refits and repaints on every header data change. eventFilter
 * draws the caption on each paint of the corner. The object is a child of the view and is
 * destroyed with it.
 */
#include "gui/datalog/tablecornercaption.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTableView>

TTableCornerCaption::TTableCornerCaption(QTableView *view, int column)
    : QObject(view), m_view(view), m_column(column)
{
    // The corner button is the table's only button of its own.
    auto *corner = view->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    // Without a corner button nothing is hooked and the object stays idle.
    if (!corner)
        return;
    corner->installEventFilter(this);
    if (view->model())
        connect(view->model(), &QAbstractItemModel::headerDataChanged, this, [this, corner] {
            fitCaption();
            corner->update();
        });
    fitCaption();
}

void TTableCornerCaption::fitCaption()
{
    // The row header is as wide as its numbers, which for a few rows is narrower than the
    // caption above it.
    if (!m_view->model())
        return;
    QStyleOptionHeader header;
    header.initFrom(m_view->horizontalHeader());
    header.orientation = Qt::Horizontal;
    header.text = m_view->model()->headerData(m_column, Qt::Horizontal).toString();
    // sizeFromContents gives the width that a header section needs for this text in the current
    // style, margins included.
    const QSize size = m_view->style()->sizeFromContents(QStyle::CT_HeaderSection, &header, QSize(),
                                                         m_view->horizontalHeader());
    m_view->verticalHeader()->setMinimumWidth(size.width());
}

bool TTableCornerCaption::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !m_view->model())
        return QObject::eventFilter(watched, event);
    auto *corner = static_cast<QWidget *>(watched);
    QStyleOptionHeader header;
    header.initFrom(corner);
    header.rect = corner->rect();
    header.position = QStyleOptionHeader::OnlyOneSection;
    header.orientation = Qt::Horizontal;
    header.textAlignment = Qt::AlignCenter;
    header.text = m_view->model()->headerData(m_column, Qt::Horizontal).toString();
    QStylePainter painter(corner);
    painter.drawControl(QStyle::CE_Header, header);
    // Returning true skips the corner button's own painting, so only the caption is seen.
    return true;
}
