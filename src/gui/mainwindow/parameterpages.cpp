/*
 * Builds the parameter pages from the binding table: one scroll-area tab per page, its group boxes
 * placed in columns, and in each group a grid row of widgets for every bound control (bar, list,
 * bit box or plain check), followed by the extra widgets some groups need. Every widget made with
 * a name is entered in the pages' name map, and every bound control is appended to the control
 * list with its position recorded under its control name, so later code reaches widgets by name.
 * buildParameterPages drives the whole build once the tab widget is set. setSmallLayout later
 * applies the recorded small arrangements and reflows the simple drive data grid, and the drive
 * data lookups find an entry wherever the current column count has put it.
 */
#include "gui/mainwindow/parameterpages.h"

#include "editor/bindingtable.h"
#include "editor/windowtexts.h"
#include "gui/mainwindow/groupcolumns.h"
#include "gui/mainwindow/smallarrangement.h"
#include "gui/widgets/tadvtrackbar.h"
#include "gui/widgets/throttlechannelview.h"
#include "gui/widgets/tnkr_combobox.h"
#include "gui/widgets/tquorixcheckbox.h"
#include "gui/widgets/trefmarkerlabel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <utility>

namespace {
// Row height of the drive data grids in the normal layout; a grid's fixed height is derived from
// it.
constexpr int GridRowHeight = 20;
constexpr int CaptionWidth = 180; // of a drive data grid

// The columns of every group's grid; ColumnCount also serves as one more column to the right of
// the help column (the option byte buttons) and as a span reaching to the end.
enum Column
{
    CaptionColumn,
    MinColumn,
    BarColumn,
    MaxColumn,
    ValueColumn,
    MarkerColumn,
    HelpColumn,
    ColumnCount
};

// Creates the widgets into the ParameterPages it holds by reference; it keeps no state of its own.
class PageFactory
{
public:
    explicit PageFactory(ParameterPages &pages) : m_pages(pages) {}

    void build();

private:
    // An empty name leaves the widget out of the name map, so it can then only be reached through
    // the returned pointer.
    template <typename T> T *make(const QString &name, QWidget *parent)
    {
        auto *w = new T(parent);
        w->setObjectName(name);
        if (!name.isEmpty())
            m_pages.named.insert(name, w);
        return w;
    }
    QLabel *makeLabel(const QString &name, QWidget *parent, Qt::Alignment align = Qt::AlignLeft);
    QLabel *makeValueLabel(const QString &name, QWidget *parent);
    TRefMarkerLabel *makeMarker(const QString &name, QWidget *parent);
    QAbstractButton *makeHelp(const QString &name, QWidget *parent);
    void addBinding(const ControlBinding &b, QGroupBox *group, QGridLayout *grid);
    void addTrackBarOrList(BoundControl &c, QGroupBox *group, QGridLayout *grid);
    void addBitBox(BoundControl &c, QGroupBox *group, QGridLayout *grid);
    void addPlainCheck(BoundControl &c, QGroupBox *group, QGridLayout *grid);
    void addOutputs(const ControlBinding &b, QGroupBox *group, QGridLayout *grid);
    void addExtras(const QString &groupName, QGroupBox *group, QGridLayout *grid);
    void addCaptionedValue(const char *caption, const char *value, QGroupBox *group,
                           QGridLayout *grid);
    QTableWidget *makeGrid(const QString &name, int rows, QWidget *parent);

    ParameterPages &m_pages;
};

// Only the horizontal part of the alignment comes from the caller; vertical centring is always
// added.
QLabel *PageFactory::makeLabel(const QString &name, QWidget *parent, Qt::Alignment align)
{
    auto *label = make<QLabel>(name, parent);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QLabel *PageFactory::makeValueLabel(const QString &name, QWidget *parent)
{
    // The fixed width of 44 is only a start: for a bar or list it is lifted again once the range's
    // digits are known.
    auto *label = makeLabel(name, parent, Qt::AlignHCenter);
    label->setFixedWidth(44);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAutoFillBackground(true);
    return label;
}

TRefMarkerLabel *PageFactory::makeMarker(const QString &name, QWidget *parent)
{
    auto *marker = make<TRefMarkerLabel>(name, parent);
    marker->setFixedWidth(36);
    marker->setFrameShape(QFrame::StyledPanel);
    return marker;
}

QAbstractButton *PageFactory::makeHelp(const QString &name, QWidget *parent)
{
    // The button shows "?" and is kept out of the Tab chain.
    auto *button = make<QToolButton>(name, parent);
    button->setText(QStringLiteral("?"));
    button->setFixedSize(20, 20);
    button->setAutoRaise(false);
    // Tab goes from control to control; F1 on a control opens what its help button opens.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Groups are scanned in full for each page and kept only where their page matches, and controls
// likewise for each group, so the table's order decides the order of groups and rows; a group's
// extras come after its bound controls and so land below them.
void PageFactory::build()
{
    const BindingTable &table = BindingTable::instance();
    for (const PageBinding &pageBinding : table.pages()) {
        auto *scroll = make<QScrollArea>(pageBinding.name, m_pages.tabs);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the page's controls
        auto *page = new QWidget;
        scroll->setWidget(page);
        m_pages.pages.insert(pageBinding.name, scroll);
        m_pages.tabs->addTab(scroll, pageBinding.caption.picked());
        auto *columns = new GroupColumns(page);
        columns->setContentsMargins(6, 6, 6, 6);
        for (const GroupBinding &groupBinding : table.groups()) {
            if (groupBinding.page != pageBinding.name)
                continue;
            auto *group = make<QGroupBox>(groupBinding.name, page);
            m_pages.groups.insert(groupBinding.name, group);
            auto *grid = new QGridLayout(group);
            grid->setContentsMargins(6, 4, 6, 4);
            grid->setHorizontalSpacing(4);
            grid->setVerticalSpacing(2);
            // Only the bar column stretches, so the bars take whatever width the group gains.
            grid->setColumnStretch(BarColumn, 1);
            for (const ControlBinding &b : table.controls())
                if (b.group == groupBinding.name)
                    addBinding(b, group, grid);
            addExtras(groupBinding.name, group, grid);
            columns->addGroup(group, groupBinding.column);
        }
    }
}

// Builds one binding's widgets by kind, puts its help button on the row just filled, records the
// control and then adds its output labels on rows below.
void PageFactory::addBinding(const ControlBinding &b, QGroupBox *group, QGridLayout *grid)
{
    BoundControl c;
    c.binding = &b;
    switch (b.kind) {
    case ControlKind::TrackBar:
    case ControlKind::List:
        addTrackBarOrList(c, group, grid);
        break;
    case ControlKind::BitBox:
        addBitBox(c, group, grid);
        break;
    case ControlKind::PlainCheck:
        addPlainCheck(c, group, grid);
        break;
    }
    if (!b.helpButton.isEmpty())
        c.help = makeHelp(b.helpButton, group);
    // Each kind's method added its widgets at rowCount() at the time, so rowCount() - 1 is that
    // row.
    const int row = grid->rowCount() - 1;
    if (c.help)
        grid->addWidget(c.help, row, HelpColumn);
    // The index is taken before appending, so it is the position the control gets; the append must
    // come after c is complete, because the list holds its own copy and later changes to c would
    // not reach it.
    m_pages.controlIndex.insert(b.control, int(m_pages.controls.size()));
    m_pages.controls.append(c);
    addOutputs(b, group, grid);
}

// One row: caption, then either min label, bar and max label, or a list spanning those three
// columns, then value label and marker.
void PageFactory::addTrackBarOrList(BoundControl &c, QGroupBox *group, QGridLayout *grid)
{
    const ControlBinding &b = *c.binding;
    const int row = grid->rowCount();
    c.caption = makeLabel(b.captionLabel, group);
    c.caption->setWordWrap(true);
    c.caption->setMinimumWidth(105);
    c.caption->setMaximumWidth(175);
    grid->addWidget(c.caption, row, CaptionColumn);
    if (b.kind == ControlKind::TrackBar) {
        c.minLabel = makeLabel(b.minLabel, group, Qt::AlignRight);
        c.maxLabel = makeLabel(b.maxLabel, group);
        c.minLabel->setMinimumWidth(24);
        c.maxLabel->setMinimumWidth(32);
        c.bar = make<TAdvTrackBar>(b.control, group);
        c.bar->setRange(b.minimum, b.maximum);
        c.caption->setBuddy(c.bar);
        grid->addWidget(c.minLabel, row, MinColumn);
        grid->addWidget(c.bar, row, BarColumn);
        grid->addWidget(c.maxLabel, row, MaxColumn);
    } else {
        c.list = make<TNKR_ComboBox>(b.control, group);
        c.list->ShowNullColor = true;
        c.list->NullColor = QColor(255, 0, 0);
        c.list->setMinimumWidth(90);
        c.list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c.list->setMinimumContentsLength(8);
        c.caption->setBuddy(c.list);
        grid->addWidget(c.list, row, MinColumn, 1, 3);
    }
    c.valueLabel = makeValueLabel(b.valueLabel, group);
    c.marker = makeMarker(b.referenceMarker, group);
    // Wide enough for the longest number of the range.
    const int digits = int(QString::number(qMax(qAbs(b.minimum), qAbs(b.maximum))).size());
    const int width =
        c.valueLabel->fontMetrics().horizontalAdvance(QString(qMax(3, digits), u'0')) + 14;
    // Within a group the labels take the width of the widest.
    c.valueLabel->setMinimumWidth(qMax(width, 40));
    // Clearing the maximum undoes the fixed width set in makeValueLabel, so the label can grow to
    // the width the column takes from the widest of the group.
    c.valueLabel->setMaximumWidth(QWIDGETSIZE_MAX);
    // The marker is kept 4 narrower than the value label, but never under 36.
    c.marker->setMinimumWidth(qMax(width - 4, 36));
    c.marker->setMaximumWidth(QWIDGETSIZE_MAX);
    grid->addWidget(c.valueLabel, row, ValueColumn);
    grid->addWidget(c.marker, row, MarkerColumn);
}

// The check box takes one cell from the caption column through the marker column.
void PageFactory::addBitBox(BoundControl &c, QGroupBox *group, QGridLayout *grid)
{
    const int row = grid->rowCount();
    c.bitBox = make<TQuorixCheckBox>(c.binding->control, group);
    // The box's marker and frame line up with the marker column of the bars above.
    grid->addWidget(c.bitBox, row, CaptionColumn, 1, MarkerColumn + 1);
}

// A plain check: caption, then a check box at 3,2 inside a 19 by 19 boxed frame (named by the
// binding's value label) in the value column, and a marker over a 19 by 19 image label in the
// marker column.
void PageFactory::addPlainCheck(BoundControl &c, QGroupBox *group, QGridLayout *grid)
{
    const ControlBinding &b = *c.binding;
    const int row = grid->rowCount();
    c.caption = makeLabel(b.captionLabel, group);
    grid->addWidget(c.caption, row, CaptionColumn);
    c.frame = make<QFrame>(b.valueLabel, group);
    c.frame->setFixedSize(19, 19);
    c.frame->setFrameShape(QFrame::Box);
    c.frame->setAutoFillBackground(true);
    c.check = make<QCheckBox>(b.control, c.frame);
    c.check->move(3, 2);
    c.caption->setBuddy(c.check);
    grid->addWidget(c.frame, row, ValueColumn, Qt::AlignCenter);
    // Only the marker name L_ABS_Save selects Image_ABS_Save; every other marker gets
    // Image_OnAfterUSB_Save.
    const QString imageName = b.referenceMarker == QLatin1String("L_ABS_Save")
                                  ? QStringLiteral("Image_ABS_Save")
                                  : QStringLiteral("Image_OnAfterUSB_Save");
    c.markerImage = make<QLabel>(imageName, group);
    c.markerImage->setFixedSize(19, 19);
    // The marker is a child of the image label covering it whole, not an item of the grid.
    c.marker = make<TRefMarkerLabel>(b.referenceMarker, c.markerImage);
    c.marker->setGeometry(0, 0, 19, 19);
    grid->addWidget(c.markerImage, row, MarkerColumn, Qt::AlignCenter);
}

void PageFactory::addOutputs(const ControlBinding &b, QGroupBox *group, QGridLayout *grid)
{
    // Each output becomes a word-wrapped dark blue label on a row of its own, from the min column
    // through the marker column.
    for (const QString &name : b.outputs) {
        if (name == QLatin1String("Lab_VMaxVal"))
            continue; // has a caption of its own, see the extras
        auto *label = makeLabel(name, group);
        label->setWordWrap(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 128));
        label->setPalette(pal);
        grid->addWidget(label, grid->rowCount(), MinColumn, 1, MarkerColumn);
        // The texts that show their state colour paint it as their background.
        if (name == QLatin1String("Lab_RPM") || name.startsWith(QLatin1String("L_StartMode")))
            label->setAutoFillBackground(true);
    }
}

// Adds a row: a caption label in the caption column and a value label from the min column through
// the marker column, both entered in the name map under the given names.
void PageFactory::addCaptionedValue(const char *caption, const char *value, QGroupBox *group,
                                    QGridLayout *grid)
{
    const int row = grid->rowCount();
    grid->addWidget(makeLabel(QString::fromUtf8(caption), group), row, CaptionColumn);
    auto *label = makeLabel(QString::fromUtf8(value), group);
    grid->addWidget(label, row, MinColumn, 1, MarkerColumn);
}

// A read-only two-column grid without headers, scroll bars, selection or focus, its height fixed
// to its rows: 7 rows give 140 plus twice the frame width.
QTableWidget *PageFactory::makeGrid(const QString &name, int rows, QWidget *parent)
{
    auto *grid = make<QTableWidget>(name, parent);
    grid->setRowCount(rows);
    grid->setColumnCount(2);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setMinimumSectionSize(30);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid->verticalHeader()->setDefaultSectionSize(GridRowHeight);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setColumnWidth(0, CaptionWidth);
    grid->setFixedHeight(rows * GridRowHeight + 2 * grid->frameWidth());
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every cell gets an item up front, so later code only sets texts; values are right-aligned.
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < 2; ++col) {
            auto *item = new QTableWidgetItem;
            if (col == 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, col, item);
        }
    }
    return grid;
}

// The caption cell of an entry in a grid of this many columns; its value is to the right.
QPoint driveDataCell(int columns, int entry)
{
    // With 4 columns there are 2 pairs to a row: entry 3 lands at column 3 % 2 * 2 = 2, row 3 / 2
    // = 1, so x is the column and y the row.
    const int pairs = qMax(1, columns / 2);
    return {entry % pairs * 2, entry / pairs};
}

// The entries of a drive data grid, this many pairs to a row, their texts kept.
void arrangeDriveData(QTableWidget *grid, int pairs, int rowHeight)
{
    // The count assumes every row holds its full number of pairs.
    const int entries = grid->rowCount() * qMax(1, grid->columnCount() / 2);
    // The entries are only rearranged when the pair count changes; the row height and grid height
    // are applied every time.
    if (grid->columnCount() != 2 * pairs) {
        // All items are taken out at their old positions before the table is resized, since
        // resizing would delete items in cells that disappear; they are then put back at the new
        // positions. Example: 4 rows of one pair going to 2 pairs gives (4 + 2 - 1) / 2 = 2 rows,
        // and entry 3 moves from column 0, row 3 to column 2, row 1.
        QList<std::pair<QTableWidgetItem *, QTableWidgetItem *>> items;
        for (int entry = 0; entry < entries; ++entry) {
            const QPoint cell = driveDataCell(grid->columnCount(), entry);
            items.append(std::make_pair(grid->takeItem(cell.y(), cell.x()),
                                        grid->takeItem(cell.y(), cell.x() + 1)));
        }
        grid->setColumnCount(2 * pairs);
        grid->setRowCount((entries + pairs - 1) / pairs);
        for (int entry = 0; entry < entries; ++entry) {
            const QPoint cell = driveDataCell(grid->columnCount(), entry);
            grid->setItem(cell.y(), cell.x(), items.at(entry).first);
            grid->setItem(cell.y(), cell.x() + 1, items.at(entry).second);
        }
        // With several pairs the caption columns fit their texts; with one pair the caption column
        // can be resized and is set back to CaptionWidth; value columns always stretch.
        QHeaderView *header = grid->horizontalHeader();
        for (int column = 0; column < grid->columnCount(); column += 2) {
            header->setSectionResizeMode(column, pairs > 1 ? QHeaderView::ResizeToContents
                                                           : QHeaderView::Interactive);
            header->setSectionResizeMode(column + 1, QHeaderView::Stretch);
        }
        if (pairs == 1)
            grid->setColumnWidth(0, CaptionWidth);
    }
    grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid->setFixedHeight(grid->rowCount() * rowHeight + 2 * grid->frameWidth());
}

// Adds the widgets a group has beyond its bound controls, chosen by the group's name; groups not
// named here get none.
void PageFactory::addExtras(const QString &groupName, QGroupBox *group, QGridLayout *grid)
{
    // Puts push buttons in a row with a trailing stretch on a new grid row spanning every column,
    // and returns the row so a small arrangement can move it.
    const auto addButtonRow = [&](const QStringList &names) {
        auto *row = new QHBoxLayout;
        for (const QString &name : names)
            row->addWidget(make<QPushButton>(name, group));
        row->addStretch(1);
        grid->addLayout(row, grid->rowCount(), CaptionColumn, 1, ColumnCount);
        return row;
    };
    // The layout item holding a widget of this grid, which is what the small arrangement moves.
    const auto itemOf = [grid](QWidget *widget) { return grid->itemAt(grid->indexOf(widget)); };
    if (groupName == QLatin1String("GroupB_Strombegr")) {
        // The old Autogas list: kept for its texts, never shown.
        m_pages.autogasList = make<TNKR_ComboBox>(QStringLiteral("NKR_ComboB_Autogas"), group);
        m_pages.autogasList->hide();
    } else if (groupName == QLatin1String("GroupBox_RPMLimit")) {
        // The VMax value skipped among the outputs gets its captioned row here, then the pole hint
        // across the group, then the standard pole button.
        addCaptionedValue("L_VMax", "Lab_VMaxVal", group, grid);
        auto *hint = makeLabel(QStringLiteral("L_PoleHint"), group);
        hint->setWordWrap(true);
        grid->addWidget(hint, grid->rowCount(), CaptionColumn, 1, MarkerColumn + 1);
        auto *standard = make<QToolButton>(QStringLiteral("BitBtn_StdPolzahl"), group);
        standard->setFixedSize(20, 20);
        // Looks up the row of the armature bar through the name map, so that bar must already have
        // been built; the standard button then sits in the help column of that row.
        const int armatureRow = [&] {
            int r = 0, c = 0, rs = 0, cs = 0;
            grid->getItemPosition(
                grid->indexOf(m_pages.named.value(QStringLiteral("AdvTrackBar_Armature"))), &r, &c,
                &rs, &cs);
            return r;
        }();
        grid->addWidget(standard, armatureRow, HelpColumn);
    } else if (groupName == QLatin1String("GroupBox_Sender")) {
        m_pages.throttleChannel =
            make<ThrottleChannelView>(QStringLiteral("PaintBox_ThrottleChannel"), group);
        grid->addWidget(m_pages.throttleChannel, grid->rowCount(), CaptionColumn, 1, ColumnCount);
        addButtonRow({QStringLiteral("HTMLButton_Senderdatenload"),
                      QStringLiteral("HTMLButton_Senderdatensave")});
    } else if (groupName == QLatin1String("GroupBox_OptionBytes")) {
        static const char *const buttons[][2] = {
            {"AdvTrackBar_Telem", "BitBtn_Telemtrie"},
            {"AdvTrackBar_Reserved", "BitBtn_Reserved"},
            {"AdvTrackBar_Reserved1", "BitBtn_Reserved1"},
            {"AdvTrackBar_AktDiodeMode", "BitBtn_ActiveDiodeMode"},
            {"AdvTrackBar_Reserved4", "BitBtn_Reserved4"},
        };
        // Each option byte bar gets a "…" button in the column beyond the help column, on the
        // bar's own row; that column is kept at least as wide as the buttons.
        grid->setColumnMinimumWidth(ColumnCount, 24);
        for (const auto &pair : buttons) {
            int r = 0, c = 0, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(m_pages.named.value(QString::fromUtf8(pair[0]))),
                                  &r, &c, &rs, &cs);
            auto *button = make<QToolButton>(QString::fromUtf8(pair[1]), group);
            button->setText(QStringLiteral("…"));
            button->setFixedSize(24, 20);
            grid->addWidget(button, r, ColumnCount);
        }
    } else if (groupName == QLatin1String("GroupBox_TelemData")) {
        addCaptionedValue("L_OverallCalculation", "L_Telem_OverallCalc", group, grid);
        addCaptionedValue("L_OverallGear", "L_Gesamtuntersetzung", group, grid);
        addCaptionedValue("Lab_mmProUmdrehung", "L_mmProUmdrehung", group, grid);
    } else if (groupName == QLatin1String("GroupBox_GetTelemData")) {
        auto *grids = new QHBoxLayout;
        m_pages.infoGrid = makeGrid(QStringLiteral("ASG_Info"), 7, group);
        m_pages.bytesGrid = makeGrid(QStringLiteral("ASG_Bytes"), 7, group);
        grids->addWidget(m_pages.infoGrid);
        grids->addWidget(m_pages.bytesGrid);
        grid->addLayout(grids, grid->rowCount(), CaptionColumn, 1, ColumnCount);
        grid->addWidget(makeLabel(QStringLiteral("L_MaxRPMTelem"), group), grid->rowCount(),
                        CaptionColumn, 1, ColumnCount);
        grid->addWidget(makeLabel(QStringLiteral("L_MaxCurrent"), group), grid->rowCount(),
                        CaptionColumn, 1, ColumnCount);
    } else if (groupName == QLatin1String("GroupB_Transmit_Mode_SM")) {
        static const char *const rows[][2] = {
            {"Lab_FullThrot_SM", "Lab_FullThrot_Val_SM"},
            {"Lab_NeutrPoint_SM", "Lab_NeutrPoint_Val_SM"},
            {"Lab_FullBrakeP_SM", "Lab_FullBrakeP_Val_SM"},
            {"Lab_SensorMode_SM", "Lab_SensorMode_Val_SM"},
        };
        // In the small layout the values stand in two columns, end points on the left and
        // the neutral point's on the right, the buttons one below the other beside them.
        SmallArrangement small(grid);
        const int first = grid->rowCount();
        // In the normal layout the four values stand one per row; the recorded small positions are
        // i = 0 at row first, left (caption and min column), i = 1 at row first, right (bar and
        // max column), i = 2 at first + 1 left, i = 3 at first + 1 right.
        for (int i = 0; i < 4; ++i) {
            addCaptionedValue(rows[i][0], rows[i][1], group, grid);
            const int row = first + i / 2;
            const bool right = i % 2 == 1;
            small.move(itemOf(m_pages.named.value(QString::fromUtf8(rows[i][0]))),
                       {row, right ? BarColumn : CaptionColumn});
            small.move(itemOf(m_pages.named.value(QString::fromUtf8(rows[i][1]))),
                       {row, right ? MaxColumn : MinColumn});
        }
        QHBoxLayout *buttons = addButtonRow({QStringLiteral("HTMLButton_Senderdatenload_SM"),
                                             QStringLiteral("HTMLButton_Senderdatensave_SM")});
        // In the small layout the button row starts at the first value row, spans two rows and
        // reaches from the value column to the end.
        small.move(buttons, {first, ValueColumn, 2, ColumnCount - ValueColumn});
        small.turn(buttons);
        small.stretch({MinColumn, MaxColumn});
        // Stored in the pages so that setSmallLayout can apply it later.
        m_pages.smallArrangements.append(small);
    } else if (groupName == QLatin1String("GroupBox_GetTelemData_SM")) {
        // A four-row grid of one pair; setSmallLayout may reflow it into two pairs to a row.
        m_pages.simpleGrid = makeGrid(QStringLiteral("ASG_Info_SM"), 4, group);
        grid->addWidget(m_pages.simpleGrid, grid->rowCount(), CaptionColumn, 1, ColumnCount);
        QLabel *speed = makeLabel(QStringLiteral("L_MaxRPMTelem_SM"), group);
        QLabel *current = makeLabel(QStringLiteral("L_MaxCurrent_SM"), group);
        const int row = grid->rowCount();
        grid->addWidget(speed, row, CaptionColumn, 1, ColumnCount);
        grid->addWidget(current, row + 1, CaptionColumn, 1, ColumnCount);
        // Side by side in the small layout, each in a half of the group.
        SmallArrangement small(grid);
        // Speed takes the caption column through the bar column, current the max column to the
        // end.
        small.move(itemOf(speed), {row, CaptionColumn, 1, MaxColumn});
        small.move(itemOf(current), {row, MaxColumn, 1, ColumnCount - MaxColumn});
        small.stretch({CaptionColumn, MaxColumn});
        m_pages.smallArrangements.append(small);
    }
}
} // namespace

BoundControl *ParameterPages::control(const QString &name)
{
    // Finds a bound control by its binding's control name; null when there is none. The pointer
    // points into the control list.
    const auto it = controlIndex.constFind(name);
    return it == controlIndex.cend() ? nullptr : &controls[*it];
}

const BoundControl *ParameterPages::control(const QString &name) const
{
    const auto it = controlIndex.constFind(name);
    return it == controlIndex.cend() ? nullptr : &controls[*it];
}

QLabel *ParameterPages::label(const QString &name) const
{
    // Null when the name is unknown or its widget is not a QLabel.
    return qobject_cast<QLabel *>(named.value(name));
}

void ParameterPages::setSmallLayout(bool small)
{
    // Every small arrangement is switched first, then the simple grid is reflowed: small gives 2
    // pairs with rows of font height plus 4, otherwise 1 pair with GridRowHeight.
    for (SmallArrangement &arrangement : smallArrangements)
        arrangement.apply(small);
    // The simple drive data in pairs, controller beside motor, in rows as high as their font
    // needs.
    if (simpleGrid)
        arrangeDriveData(simpleGrid, small ? 2 : 1,
                         small ? simpleGrid->fontMetrics().height() + 4 : GridRowHeight);
}

QTableWidgetItem *driveDataCaption(const QTableWidget *grid, int entry)
{
    // The cell is computed from the grid's current column count, so the lookup works in either
    // layout.
    const QPoint cell = driveDataCell(grid->columnCount(), entry);
    return grid->item(cell.y(), cell.x());
}

QTableWidgetItem *driveDataValue(const QTableWidget *grid, int entry)
{
    const QPoint cell = driveDataCell(grid->columnCount(), entry);
    return grid->item(cell.y(), cell.x() + 1);
}

std::unique_ptr<ParameterPages> buildParameterPages(QTabWidget *tabs)
{
    auto pages = std::make_unique<ParameterPages>();
    // The tab widget must be set before building, since every page is added to it as a tab.
    pages->tabs = tabs;
    PageFactory(*pages).build();
    return pages;
}
