/*
 * Lets Escape close a plain window. CloseOnEscape installs a filter on the window, and the filter
 * object is parented to that window, so it lives exactly as long as the window does.
 */
#include "gui/widgets/closeonescape.h"

#include <QKeyEvent>
#include <QWidget>

namespace {

// Sees the Escape that no control of the window took.
class EscapeCloser : public QObject
{
public:
    explicit EscapeCloser(QWidget *window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only keys that reach the window itself are seen, so an Escape consumed by a focused
        // control never arrives here.
        if (watched == m_window && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Escape with any modifier held is passed on.
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                m_window->close();
                // Consumed, so no later handler acts on the same Escape.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
};

} // namespace

void CloseOnEscape(QWidget *window)
{
    window->installEventFilter(new EscapeCloser(window));
}
