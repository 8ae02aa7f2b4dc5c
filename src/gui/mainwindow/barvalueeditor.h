#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>

struct ParameterPages;

// Typing a bar's value: a small box over the bar's value box, opened by a click on the value
// box or by Enter or F2 on the bar, holding the number in the units the value box shows.
// Enter hands the typed number on; Escape, or leaving the box, drops it. The bar keeps the
// focus before and after, so a keyboard user stays where they were.
class BarValueEditor : public QObject
{
    Q_OBJECT
public:
    explicit BarValueEditor(ParameterPages &pages, QObject *parent = nullptr);

    // Opens the box for the control at this index of the pages (a bar that is enabled).
    void open(int index);
    // The open box, or nullptr.
    QLineEdit *box() const { return m_box; }

Q_SIGNALS:
    // Enter in the box: a number limited to the bar's range, for the control at `index`.
    void valueTyped(int index, int position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void commit();
    void close(bool focusBar);

    ParameterPages &m_pages;
    QPointer<QLineEdit> m_box;
    int m_index = -1;
};
