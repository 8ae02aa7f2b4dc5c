/*
 * Keeps its own entry list (text, id, colours) beside the QComboBox rows and rebuilds the shown
 * texts from it, so m_items and the rows match by index. Colours come from ruleColour: the null
 * colour when ShowNullColor is on and the entry's id equals NullID, else the entry's own colour,
 * else the normal background. The delegate paints the open list and paintEvent the closed field,
 * both from ruleColour. Selection set from code (SelectId, Clear, rebuild, Escape) blocks signals,
 * so only a user's choice emits Click and then Change.
 */
#include "gui/widgets/tnkr_combobox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

// Shared by every instance with UseGlobalNullColor set; a change shows at each one's next repaint.
QColor TNKR_ComboBox::GlobalNullColor = QColor(255, 0, 0);

namespace {
// Paints the entries of the open list in their rule colours.
class EntryDelegate : public QStyledItemDelegate
{
public:
    explicit EntryDelegate(TNKR_ComboBox *combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // A selected row takes the palette highlight only with ShowSelection on; otherwise it
        // keeps its rule colour.
        const bool highlighted = option.state & QStyle::State_Selected;
        QColor back = m_combo->entryColour(index.row());
        QColor fore = m_combo->palette().color(QPalette::Text);
        if (highlighted && m_combo->ShowSelection) {
            back = m_combo->palette().color(QPalette::Highlight);
            fore = m_combo->palette().color(QPalette::HighlightedText);
        }
        painter->fillRect(option.rect, back);
        // The text is inset 2 px. With a colour square it starts 5 px past the square instead: a
        // row at left 0 puts the square at x 2 to 15 and the text at 20.
        QRect textRect = option.rect.adjusted(2, 1, 0, 0);
        if (m_combo->ShowColorRect) {
            const QRect square(option.rect.left() + 2, option.rect.top() + 2, 14,
                               option.rect.height() - 4);
            // value() returns a default entry for a row outside m_items. Its RectColour is
            // invalid, so no square is filled, but the text still shifts.
            const QColor rectColour = m_combo->items().value(index.row()).RectColour;
            if (rectColour.isValid())
                painter->fillRect(square, rectColour);
            textRect.setLeft(square.right() + 5);
        }
        painter->setPen(fore);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    }

private:
    TNKR_ComboBox *m_combo;
};
} // namespace

TNKR_ComboBox::TNKR_ComboBox(QWidget *parent) : QComboBox(parent)
{
    // The delegate's QObject parent is this combo, so the combo deletes it.
    setItemDelegate(new EntryDelegate(this));
    resize(width(), 24);
    // Read once here, so later palette changes don't reach the background of entries without a
    // colour.
    m_normalBackground = palette().color(QPalette::Base);
    DisabFontColor = palette().color(QPalette::Disabled, QPalette::Text);
    DisabBKGColor = palette().color(QPalette::Button);
    setFocusPolicy(Qt::StrongFocus);
    // activated fires only for a user's choice, not for setCurrentIndex, so selection from code
    // never emits Click or Change.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        updateBackground();
        Q_EMIT Click();
        Q_EMIT Change();
    });
    // Forwarding only while m_listOpen limits OnChangeItemSelection to moves inside the open list.
    connect(this, &QComboBox::highlighted, this, [this](int index) {
        if (m_listOpen)
            Q_EMIT OnChangeItemSelection(index);
    });
    // Repaints on index changes that aren't signal-blocked; the blocked paths call
    // updateBackground themselves.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TNKR_ComboBox::updateBackground);
}

// Outside a BeginUpdate/EndUpdate pair every call rebuilds all shown texts, so n unbatched adds
// cost n rebuilds.
void TNKR_ComboBox::AddItem(const QString &text, qint32 id, const QColor &colour, bool hasColour,
                            const QString &data)
{
    TComboDataItem item;
    item.Text = text;
    item.Id = id;
    item.Data = data;
    item.HasColour = hasColour;
    item.Colour = colour;
    m_items.append(item);
    if (m_updateDepth == 0)
        rebuild();
}

// The rows are cleared under a blocker, so listeners get no index signal. The rebuild counter is
// not advanced.
void TNKR_ComboBox::Clear()
{
    m_items.clear();
    const QSignalBlocker blocker(this);
    clear();
    updateBackground();
}

void TNKR_ComboBox::BeginUpdate()
{
    ++m_updateDepth;
}

// Only the EndUpdate that brings the depth back to 0 rebuilds. An extra call at depth 0 does
// nothing.
void TNKR_ComboBox::EndUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0)
        rebuild();
}

// Copies only the entries, not the null settings or flags. It rebuilds at once, even inside
// BeginUpdate.
bool TNKR_ComboBox::CopyItemsFrom(const TNKR_ComboBox *other)
{
    if (!other)
        return false;
    m_items = other->m_items;
    rebuild();
    return true;
}

void TNKR_ComboBox::rebuild()
{
    // The selection is kept by row, not by id. With row 3 selected, a rebuild to 3 items selects
    // nothing, while a rebuild to 4 keeps row 3 even if its entry differs.
    const int selected = currentIndex();
    const QSignalBlocker blocker(this);
    clear();
    QStringList texts;
    texts.reserve(m_items.size());
    for (const TComboDataItem &item : std::as_const(m_items))
        texts.append(item.Text);
    addItems(texts);
    setCurrentIndex(selected < m_items.size() ? selected : -1);
    ++m_rebuilds;
    updateBackground();
}

void TNKR_ComboBox::SelectId(qint32 id)
{
    // Two passes, so an exact id wins over an earlier NullID entry. With ids [NullID, 7],
    // SelectId(7) picks row 1 and SelectId(9) picks row 0. Without a NullID entry, nothing is
    // selected.
    int found = -1;
    for (int i = 0; i < m_items.size() && found < 0; ++i)
        if (m_items[i].Id == id)
            found = i;
    for (int i = 0; i < m_items.size() && found < 0; ++i)
        if (m_items[i].Id == NullID)
            found = i;
    const QSignalBlocker blocker(this);
    setCurrentIndex(found);
    updateBackground();
}

qint32 TNKR_ComboBox::SelectedId() const
{
    const int index = currentIndex();
    return index >= 0 && index < m_items.size() ? m_items[index].Id : -1;
}

QString TNKR_ComboBox::SelectedText() const
{
    const int index = currentIndex();
    return index >= 0 && index < m_items.size() ? m_items[index].Text : QString();
}

void TNKR_ComboBox::setNullState(qint32 id, const QColor &colour)
{
    if (id == NullID && colour == NullColor)
        return;
    NullID = id;
    NullColor = colour;
    updateBackground();
    update();
}

// The null rule outranks the entry's own colour. A row out of range, including -1, gets the normal
// background.
QColor TNKR_ComboBox::ruleColour(int index) const
{
    if (index < 0 || index >= m_items.size())
        return m_normalBackground;
    const TComboDataItem &item = m_items[index];
    if (ShowNullColor && item.Id == NullID)
        return UseGlobalNullColor ? GlobalNullColor : NullColor;
    if (item.HasColour)
        return item.Colour;
    return m_normalBackground;
}

QColor TNKR_ComboBox::entryColour(int index) const
{
    return ruleColour(index);
}

// Disabled outranks focus. The focus highlight shows only while the list is closed.
QColor TNKR_ComboBox::backgroundColour() const
{
    if (!isEnabled())
        return DisabBKGColor;
    if (m_focused && !m_listOpen)
        return palette().color(QPalette::Highlight);
    return ruleColour(currentIndex());
}

void TNKR_ComboBox::updateBackground()
{
    update();
}

void TNKR_ComboBox::showPopup()
{
    m_listOpen = true;
    const int h = fontMetrics().height() + 4;
    const int n = int(m_items.size());
    const int fit = maxVisibleItems();
    // The list is at least the control's width, less 18 px when there are more entries than
    // maxVisibleItems. The widest padded text raises that, 18 px come back when the text exceeds
    // the reduced width, and 16 px more are added with colour squares. Width 100, 20 entries, fit
    // 10 and text 120 give 82, then 120, then 138.
    int widest = width() - (n > fit ? 18 : 0);
    for (const TComboDataItem &item : std::as_const(m_items))
        widest = std::max(widest, fontMetrics().horizontalAdvance(u' ' + item.Text + u' '));
    if (n > fit && widest > width() - 18)
        widest += 18;
    if (ShowColorRect)
        widest += 16;
    view()->setMinimumWidth(widest);
    Q_UNUSED(h);
    QComboBox::showPopup();
}

void TNKR_ComboBox::hidePopup()
{
    // m_listOpen is cleared only after the list has closed, then the field is repainted so the
    // focus highlight can return.
    QComboBox::hidePopup();
    m_listOpen = false;
    updateBackground();
}

void TNKR_ComboBox::focusInEvent(QFocusEvent *event)
{
    m_focused = true;
    // Escape restores this index. The label's font is saved before bolding so focusOutEvent can
    // put it back.
    m_focusIndex = currentIndex();
    if (DescLabel && DescLabelBold) {
        m_descFont = DescLabel->font();
        QFont bold = m_descFont;
        bold.setBold(true);
        DescLabel->setFont(bold);
    }
    QComboBox::focusInEvent(event);
    updateBackground();
}

void TNKR_ComboBox::focusOutEvent(QFocusEvent *event)
{
    m_focused = false;
    if (DescLabel && DescLabelBold)
        DescLabel->setFont(m_descFont);
    QComboBox::focusOutEvent(event);
    updateBackground();
}

void TNKR_ComboBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return moves focus as Tab does (to NextTabControl when NextTabControlActivate is set)
        // and emits Change without Click. The key is consumed.
        if (ReturnIsTab) {
            if (NextTabControlActivate && NextTabControl)
                NextTabControl->setFocus(Qt::TabFocusReason);
            else
                focusNextChild();
            Q_EMIT Change();
            return;
        }
        break;
    // Escape goes back to the index from focus-in without signals, emits only Change, and never
    // reaches the base class.
    case Qt::Key_Escape: {
        {
            const QSignalBlocker blocker(this);
            setCurrentIndex(m_focusIndex);
        }
        updateBackground();
        Q_EMIT Change();
        return;
    }
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

void TNKR_ComboBox::wheelEvent(QWheelEvent *event)
{
    // Emitted even when the wheel changes nothing. With MouseWheelActiv off, the event is ignored
    // and passes on to the parent.
    Q_EMIT OnMouseWheel();
    if (MouseWheelActiv)
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void TNKR_ComboBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        updateBackground();
}

// The style draws the whole control first, then the edit field is painted over with the chosen
// colour and text.
void TNKR_ComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The highlight needs focus, a closed list and both ShowSelection flags. Focus without it
    // shows the rule colour rather than the highlight that backgroundColour gives.
    const bool highlight = m_focused && !m_listOpen && ShowSelection && ShowSelectionCombo;
    QColor back = backgroundColour();
    QColor fore = palette().color(QPalette::Text);
    if (!isEnabled() && UseDisabledColor) {
        back = DisabBKGColor;
        fore = DisabFontColor;
    } else if (m_focused && !highlight) {
        back = ruleColour(currentIndex());
    } else if (highlight) {
        fore = palette().color(QPalette::HighlightedText);
    }
    painter.fillRect(field, back);
    QRect textRect = field.adjusted(2, 1, 0, 0);
    if (ShowColorRect) {
        const QRect square(field.left() + 2, field.top() + 2, 14, field.height() - 4);
        // For -1 or an index past m_items, value() gives an entry without RectColour, so no square
        // is drawn.
        const QColor rectColour = m_items.value(currentIndex()).RectColour;
        if (rectColour.isValid())
            painter.fillRect(square, rectColour);
        textRect.setLeft(square.right() + 5);
    }
    painter.setPen(fore);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(currentText(), Qt::ElideRight, textRect.width()));
}
