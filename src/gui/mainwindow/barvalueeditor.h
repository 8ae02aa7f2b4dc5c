#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>

class QLabel;

struct ParameterPages;

// Typing a bar's value: a small box over the bar's value box, opened by a click on the value
// box, by Enter or F2 on the bar, or by a digit typed on the bar (which the box then starts
// with), holding the number in the units the value box shows. Enter hands the typed number
// on; a number beyond the bar's range is not taken silently: the box shows the limit and
// says why, and a second Enter takes the limit. Escape, or leaving the box, drops it. The bar
// keeps the focus before and after, so a keyboard user stays where they were.
class BarValueEditor : public QObject
{
    Q_OBJECT
public:
    explicit BarValueEditor(ParameterPages &pages, QObject *parent = nullptr);

    // Opens the box for the control at this index of the pages (a bar that is enabled),
    // holding `typed` when given, else the value shown.
    void open(int index, const QString &typed = QString());
    // The open box, or nullptr.
    QLineEdit *box() const { return m_box; }
    // Why the box holds another number than the one typed, or nullptr.
    QLabel *message() const { return m_message; }

Q_SIGNALS:
    // Enter in the box: a number limited to the bar's range, for the control at `index`.
    void valueTyped(int index, int position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commit();
    void close(bool focusBar);

    ParameterPages &m_pages;
    void showMessage(const QString &text);

    QPointer<QLineEdit> m_box;
    QPointer<QLabel> m_message;
    int m_index = -1;
};
