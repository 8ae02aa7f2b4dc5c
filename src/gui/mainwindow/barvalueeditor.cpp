/*
 * Lets the user type a bar's value in a line edit laid over the bar's value label. The constructor
 * wires every control that has both a bar and a value label: the bar's edit request and a left
 * click on the label both reach open, which keeps at most one box open. The event filter turns
 * Enter into commit, and Escape or losing focus into close. commit checks the text against the
 * control's typed range, then either offers the limit with a message or closes the box and emits
 * valueTyped. m_box, m_message and m_index together describe the open edit, and close clears all
 * three.
 */
#include "gui/mainwindow/barvalueeditor.h"

#include "editor/typednumber.h"
#include "editor/windowtexts.h"
#include "gui/mainwindow/parameterbinder.h"
#include "gui/mainwindow/parameterpages.h"
#include "gui/widgets/tadvtrackbar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <climits>

// Indexes are taken here, so they refer to positions in pages.controls as the list stands at
// construction.
BarValueEditor::BarValueEditor(ParameterPages &pages, QObject *parent)
    : QObject(parent), m_pages(pages)
{
    for (int i = 0; i < m_pages.controls.size(); ++i) {
        const BoundControl &c = m_pages.controls[i];
        if (!c.bar || !c.valueLabel)
            continue;
        connect(c.bar, &TAdvTrackBar::valueEditRequested, this,
                [this, i](const QString &typed) { open(i, typed); });
        // The index is stored on the label, so the event filter can find the control from a click
        // on it.
        c.valueLabel->setProperty("zqControlIndex", i);
        c.valueLabel->setCursor(Qt::IBeamCursor);
        c.valueLabel->installEventFilter(this);
    }
}

void BarValueEditor::open(int index, const QString &typed)
{
    if (index < 0 || index >= m_pages.controls.size())
        return;
    const BoundControl &c = m_pages.controls[index];
    // A disabled bar cannot be edited.
    if (!c.bar || !c.valueLabel || !c.bar->isEnabled())
        return;
    // Any box already open is dropped without moving the focus.
    close(false);
    m_index = index;
    QWidget *holder = c.valueLabel->parentWidget();
    auto *box = new QLineEdit(holder);
    box->setObjectName(QStringLiteral("ValueEdit"));
    box->setAccessibleName(c.bar->accessibleName());
    box->setAlignment(Qt::AlignCenter);
    box->setText(typed.isEmpty() ? c.valueLabel->text() : typed);
    // Room for the widest number of the range with a decimal, over the value box.
    const auto [minimum, maximum] = ParameterBinder::typedRange(c);
    // Worked example: a range of -500..300 measures "500-.0", plus 16 pixels of padding.
    const QString widest =
        QString::number(qMax(qAbs(minimum), qAbs(maximum))) + QStringLiteral("-.0");
    QRect area = c.valueLabel->geometry();
    const int width = qMax(area.width(), box->fontMetrics().horizontalAdvance(widest) + 16);
    // Shifts the box left so it stays inside its holder, but never past 0.
    area.setLeft(qMax(0, qMin(area.left(), holder->width() - width)));
    area.setWidth(width);
    area.setHeight(qMax(area.height(), box->sizeHint().height()));
    // Keeps the box centred vertically on the value label.
    area.moveCenter(QPoint(area.center().x(), c.valueLabel->geometry().center().y()));
    box->setGeometry(area);
    box->installEventFilter(this);
    m_box = box;
    box->show();
    box->raise();
    // The label text is selected so typing replaces it. A starting digit leaves the cursor after
    // it so typing continues.
    if (typed.isEmpty())
        box->selectAll();
    else
        box->end(false);
    box->setFocus(Qt::OtherFocusReason);
}

void BarValueEditor::showMessage(const QString &text)
{
    if (!m_box)
        return;
    if (!m_message) {
        m_message = new QLabel(m_box->parentWidget());
        m_message->setObjectName(QStringLiteral("ValueEditMessage"));
        m_message->setAutoFillBackground(true);
        m_message->setFrameShape(QFrame::Box);
        m_message->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette colours = m_message->palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
        colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
        m_message->setPalette(colours);
    }
    m_message->setText(text);
    m_message->adjustSize();
    // Below the box, inside the group, so that no edge of the window cuts it.
    QWidget *holder = m_box->parentWidget();
    QRect area(QPoint(m_box->geometry().left(), m_box->geometry().bottom() + 2), m_message->size());
    if (area.right() >= holder->width())
        area.moveRight(holder->width() - 1);
    if (area.bottom() >= holder->height())
        area.moveBottom(m_box->geometry().top() - 2);
    area.moveLeft(qMax(0, area.left()));
    m_message->setGeometry(area);
    m_message->show();
    m_message->raise();
    // Screen readers hear it with the box.
    m_box->setAccessibleDescription(text);
}

bool BarValueEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        // Accepting ShortcutOverride keeps window shortcuts from taking Enter and Escape. The
        // action runs only on KeyPress, so each key acts once.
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
        // Closes without moving focus back to the bar.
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
    // Left clicks on the watched value labels open their box.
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
    // Parsing again without limits shows whether the limited position differs from what was typed.
    // After the box is set to the limit, a second Enter parses equal both times and commits it.
    const std::optional<int> unlimited = TypedPosition(m_box->text(), INT_MIN, INT_MAX);
    if (unlimited && *unlimited != *position) {
        // The limit is offered, and the next Enter takes it.
        QApplication::beep();
        const QString name = c.bar->accessibleName();
        showMessage((*unlimited > maximum ? typedAboveRangeText(maximum, name)
                                          : typedBelowRangeText(minimum, name))
                        .picked());
        m_box->setText(QString::number(*position));
        m_box->selectAll();
        return;
    }
    // Copied because close resets m_index.
    const int index = m_index;
    close(true);
    Q_EMIT valueTyped(index, *position);
}

// m_box is cleared before the box is hidden, so a FocusOut caused by hiding it returns early here.
// The bar gets the focus only after Enter or Escape.
void BarValueEditor::close(bool focusBar)
{
    if (!m_box)
        return;
    QLineEdit *box = m_box;
    const int index = std::exchange(m_index, -1);
    m_box = nullptr;
    box->removeEventFilter(this);
    if (m_message) {
        m_message->hide();
        m_message->deleteLater();
        m_message = nullptr;
    }
    if (focusBar && index >= 0)
        m_pages.controls[index].bar->setFocus(Qt::OtherFocusReason);
    box->hide();
    box->deleteLater();
}
