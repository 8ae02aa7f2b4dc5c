#include "gui/widgets/focusring.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QTabWidget>

namespace {
const QColor kOuter(0, 70, 190);
const QColor kInner(255, 255, 255);

// The control a focused part belongs to: a bit box's check box stands for the whole box. A
// page control's tab bar stands for itself: a frame around all the pages would say nothing.
QWidget *controlOf(QWidget *focused)
{
    QWidget *control = focused;
    while (control->parentWidget() && control->parentWidget()->focusProxy() == control &&
           !qobject_cast<QTabWidget *>(control->parentWidget()))
        control = control->parentWidget();
    return control;
}
} // namespace

FocusRing::FocusRing(QWidget *window) : QWidget(window), m_window(window)
{
    setObjectName(QStringLiteral("FocusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { follow(now); });
}

FocusRing *FocusRing::install(QWidget *window)
{
    auto *ring = new FocusRing(window);
    ring->follow(QApplication::focusWidget());
    return ring;
}

void FocusRing::follow(QWidget *focused)
{
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = nullptr;
    QWidget *control = focused ? controlOf(focused) : nullptr;
    // Only the controls of this window, and not the window or its page control's tab bar
    // frame as a whole.
    if (!control || control->window() != m_window || control == m_window ||
        !control->parentWidget()) {
        hide();
        return;
    }
    m_target = control;
    control->installEventFilter(this);
    setParent(control->parentWidget());
    place();
}

void FocusRing::place()
{
    if (!m_target || !m_target->isVisible()) {
        hide();
        return;
    }
    setGeometry(m_target->geometry().adjusted(-Width, -Width, Width, Width));
    show();
    raise();
    update();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            if (event->type() != QEvent::ZOrderChange || !isHidden())
                place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect outer = rect();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::NoBrush);
    // Two pixels of strong blue outside, one of white next to the control.
    for (int i = 0; i < Width; ++i) {
        p.setPen(i < Width - 1 ? kOuter : kInner);
        p.drawRect(outer.adjusted(i, i, -i - 1, -i - 1));
    }
}
