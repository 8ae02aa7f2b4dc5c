#pragma once

#include <QColor>
#include <QComboBox>
#include <QList>

class QLabel;

// One entry of a TNKR_ComboBox.
struct TComboDataItem
{
    QString Text;
    qint32 Id = 0;
    qint32 Spare = 0;
    QString Data;
    bool HasColour = false;
    QColor Colour;
    QColor RectColour; // invalid: none
    qint32 Spare2 = 0;
};
using TDynamicComboDataItemArray = QList<TComboDataItem>;

// A drop-down list whose entries carry a value id and optional colours. It is selected by
// id and paints itself in NullColor while the selected entry's id equals NullID, which is
// how the editor shows whether a value differs from its reference.
class TNKR_ComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TNKR_ComboBox(QWidget *parent = nullptr);

    void AddItem(const QString &text, qint32 id, const QColor &colour = {}, bool hasColour = false,
                 const QString &data = {});
    void Clear();
    void BeginUpdate();
    void EndUpdate();
    bool CopyItemsFrom(const TNKR_ComboBox *other);
    const TDynamicComboDataItemArray &items() const { return m_items; }

    // The first entry with this id, else the first with NullID, else none.
    void SelectId(qint32 id);
    // The selected entry's id, -1 when nothing is selected.
    qint32 SelectedId() const;
    // The selected entry's text, empty when nothing is selected.
    QString SelectedText() const;

    qint32 NullID = -1;
    QColor NullColor = QColor(255, 0, 0);
    bool ShowNullColor = false;
    bool UseGlobalNullColor = false;
    static QColor GlobalNullColor;
    bool ShowSelection = true;
    bool ShowSelectionCombo = true;
    bool ReturnIsTab = true;
    bool MouseWheelActiv = true;
    bool UseDisabledColor = true;
    bool ShowColorRect = false;
    bool DescLabelBold = false;
    QLabel *DescLabel = nullptr;
    QWidget *NextTabControl = nullptr;
    bool NextTabControlActivate = false;
    QString Kennung;
    QColor DisabFontColor;
    QColor DisabBKGColor;

    // Sets the null id and colour of the editor's state display and repaints.
    void setNullState(qint32 id, const QColor &colour);
    // The background the closed control shows now.
    QColor backgroundColour() const;
    // The colour an entry is painted in the open list (without highlight).
    QColor entryColour(int index) const;
    // How often the shown texts were rebuilt.
    int rebuildCount() const { return m_rebuilds; }
    bool isListOpen() const { return m_listOpen; }

    void showPopup() override;
    void hidePopup() override;

Q_SIGNALS:
    void Click();                          // a committed choice, first
    void Change();                         // then this
    void OnChangeItemSelection(int index); // the highlight moved while the list is open
    void OnMouseWheel();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();
    void updateBackground();
    QColor ruleColour(int index) const;

    TDynamicComboDataItemArray m_items;
    QColor m_normalBackground;
    QFont m_descFont;
    int m_updateDepth = 0;
    int m_rebuilds = 0;
    int m_focusIndex = -1;
    bool m_listOpen = false;
    bool m_focused = false;
};
