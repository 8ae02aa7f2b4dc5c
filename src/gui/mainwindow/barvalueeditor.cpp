#include "gui/mainwindow/barvalueeditor.h"

#include "editor/typednumber.h"
#include "gui/mainwindow/parameterbinder.h"
#include "gui/mainwindow/parameterpages.h"
#include "gui/widgets/tadvtrackbar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

BarValueEditor::BarValueEditor(ParameterPages &pages, QObject *parent)
    : QObject(parent), m_pages(pages)
{
    for (int i = 0; i < m_pages.controls.size(); ++i) {
        const BoundControl &c = m_pages.controls[i];
        if (!c.bar || !c.valueLabel)
            continue;
        connect(c.bar, &TAdvTrackBar::valueEditRequested, this, [this, i] { open(i); });
        c.valueLabel->setProperty("zqControlIndex", i);
        c.valueLabel->setCursor(Qt::IBeamCursor);
        c.valueLabel->installEventFilter(this);
    }
}

void BarValueEditor::open(int index)
{
    if (index < 0 || index >= m_pages.controls.size())
        return;
    const BoundControl &c = m_pages.controls[index];
    if (!c.bar || !c.valueLabel || !c.bar->isEnabled())
        return;
    close(false);
    m_index = index;
    QWidget *holder = c.valueLabel->parentWidget();
    auto *box = new QLineEdit(holder);
    box->setObjectName(QStringLiteral("ValueEdit"));
    box->setAccessibleName(c.bar->accessibleName());
    box->setAlignment(Qt::AlignCenter);
    box->setText(c.valueLabel->text());
    // Room for the widest number of the range with a decimal, over the value box.
    const auto [minimum, maximum] = ParameterBinder::typedRange(c);
    const QString widest =
        QString::number(qMax(qAbs(minimum), qAbs(maximum))) + QStringLiteral("-.0");
    QRect area = c.valueLabel->geometry();
    const int width = qMax(area.width(), box->fontMetrics().horizontalAdvance(widest) + 16);
    area.setLeft(qMax(0, qMin(area.left(), holder->width() - width)));
    area.setWidth(width);
    area.setHeight(qMax(area.height(), box->sizeHint().height()));
    area.moveCenter(QPoint(area.center().x(), c.valueLabel->geometry().center().y()));
    box->setGeometry(area);
    box->installEventFilter(this);
    m_box = box;
    box->show();
    box->raise();
    box->selectAll();
    box->setFocus(Qt::OtherFocusReason);
}

bool BarValueEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const bool ours =
                key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
            if (!ours)
                break;
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                if (key == Qt::Key_Escape)
                    close(true);
                else
                    commit();
            }
            return true;
        }
        case QEvent::FocusOut:
            // A click elsewhere leaves the value as it was; deleting the box inside its own
            // focus change is left to the event loop.
            close(false);
            break;
        default:
            break;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QVariant index = watched->property("zqControlIndex");
        if (index.isValid()) {
            open(index.toInt());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void BarValueEditor::commit()
{
    if (!m_box || m_index < 0)
        return;
    const BoundControl &c = m_pages.controls[m_index];
    const auto [minimum, maximum] = ParameterBinder::typedRange(c);
    const std::optional<int> position = TypedPosition(m_box->text(), minimum, maximum);
    if (!position) {
        // Not a number: the box stays open for a correction.
        QApplication::beep();
        m_box->selectAll();
        return;
    }
    const int index = m_index;
    close(true);
    Q_EMIT valueTyped(index, *position);
}

void BarValueEditor::close(bool focusBar)
{
    if (!m_box)
        return;
    QLineEdit *box = m_box;
    const int index = std::exchange(m_index, -1);
    m_box = nullptr;
    box->removeEventFilter(this);
    if (focusBar && index >= 0)
        m_pages.controls[index].bar->setFocus(Qt::OtherFocusReason);
    box->hide();
    box->deleteLater();
}
