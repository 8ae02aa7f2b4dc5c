/*
 * Builds and runs the data log window. Period buttons and a delayed search sit above a table of
 * log rows from TLogTableModel, with command buttons below and a child settings window. Each show
 * applies the language, presses the stored period, resets the column list and runs FillLogGrid.
 * That fill hands the model the current log connection, the period id, the column list and the
 * search text, then restores the column layout and the command states. Applying a row loads it
 * into the setup's data only after a confirmation and the file commands' check for unsaved
 * changes. The main window is then updated through QuorixLogView. Deleting asks first and refills
 * afterwards.
 */
#include "gui/datalog/tform_quorixlog.h"

#include "base/language.h"
#include "base/prompt.h"
#include "commands/currentsetup.h"
#include "commands/setupfilecommands.h"
#include "datalog/logrecords.h"
#include "datalog/logtablemodel.h"
#include "gui/datalog/deletebuttondelegate.h"
#include "gui/datalog/logwindowtopics.h"
#include "gui/datalog/quorixlogview.h"
#include "gui/datalog/tablecornercaption.h"
#include "gui/datalog/tform_quorix_logsettings.h"
#include "gui/widgets/closeonescape.h"
#include "model/logcolumns.h"
#include "model/tobject_quorix.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed height in pixels of every log grid row.
constexpr int kRowHeight = 21;
// A pause in typing before the search runs, so a long log is not queried per key.
constexpr int kSearchDelayMs = 250;

// One period button. Its timeRange doubles as the button's id in the group, so checkedId() yields
// the TimeRange setting; ApplyTexts picks its texts by language.
struct PeriodButton
{
    int timeRange;
    const char *name;
    const char *german;
    const char *english;
    const char *germanHint;
    const char *englishHint;
};

constexpr PeriodButton kPeriodButtons[] = {
    {0, "SpeedButton_All", "Alle", "All", "Alle Daten anzeigen", "Show all data"},
    {1, "SpeedButton_Year", "Jahr", "Year", "Daten innerhalb eines Jahres",
     "Data from the last 12 month"},
    {2, "SpeedButton_Month", "Monat", "Month", "Daten innerhalb der letzten 4 Wochen",
     "Data from the last 4 weeks"},
    {3, "SpeedButton_Today", "Heute", "Today", "Heute erstellte Daten", "Today created data"},
};

// Turns a UTF-8 text pair from the period table into QStrings before pickText chooses one by
// language.
QString pick(const char *german, const char *english)
{
    return pickText(QString::fromUtf8(german), QString::fromUtf8(english));
}

QPushButton *makeButton(const char *name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// m_data binds to setup.data() once here; it is the object that LoadLogRecord overwrites when a
// row is applied.
TForm_QuorixLog::TForm_QuorixLog(CurrentSetup &setup, SetupFileCommands &fileCommands,
                                 QuorixLogView &view, QWidget *parent)
    : QWidget(parent, Qt::Window), m_setup(setup), m_fileCommands(fileCommands), m_view(view),
      m_data(setup.data())
{
    setObjectName(QStringLiteral("Form_QuorixLog"));
    resize(900, 520);
    CloseOnEscape(this);
    // The model must exist before buildControls, which sets it on the grid and connects to the
    // grid's selection model.
    m_model = new TLogTableModel(setup.Log, this);
    buildControls();
    // The settings window edits the same LogColumns list that the model is filled from, and each
    // change there refills the grid.
    m_settings = new TForm_Quorix_LogSettings(m_setup.Settings.LogColumns, this);
    connect(m_settings, &TForm_Quorix_LogSettings::columnsChanged, this,
            &TForm_QuorixLog::FillLogGrid);
    connect(m_settings, &TForm_Quorix_LogSettings::helpRequested, this,
            &TForm_QuorixLog::helpRequested);
    // A period is pressed so that checkedId() has a value before the first show; showEvent then
    // presses the stored setting.
    PressPeriodButton(LogLastMonth);
    UpdateCommands();
}

void TForm_QuorixLog::buildControls()
{
    m_periodLabel = new QLabel(this);
    m_periodLabel->setObjectName(QStringLiteral("Label_Period"));
    m_periods = new QButtonGroup(this);
    m_periods->setExclusive(true);
    auto *top = new QHBoxLayout;
    top->addWidget(m_periodLabel);
    for (const PeriodButton &period : kPeriodButtons) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(period.name));
        button->setCheckable(true);
        button->setMinimumWidth(60);
        // In the exclusive group a click checks exactly one button, and idClicked delivers that
        // button's timeRange.
        m_periods->addButton(button, period.timeRange);
        top->addWidget(button);
    }
    connect(m_periods, &QButtonGroup::idClicked, this, &TForm_QuorixLog::PeriodButtonClicked);
    top->addStretch();
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Edit_Search"));
    m_search->setClearButtonEnabled(true);
    m_search->setMinimumWidth(260);
    top->addWidget(m_search);
    auto *searchDelay = new QTimer(this);
    searchDelay->setSingleShot(true);
    searchDelay->setInterval(kSearchDelayMs);
    // Each key restarts the single-shot timer, so typing "abc" quickly runs one query 250 ms after
    // the last key.
    connect(m_search, &QLineEdit::textChanged, searchDelay, qOverload<>(&QTimer::start));
    connect(searchDelay, &QTimer::timeout, this, &TForm_QuorixLog::FillLogGrid);
    // Enter stops a pending timer, so the query runs now and not a second time.
    connect(m_search, &QLineEdit::returnPressed, this, [this, searchDelay] {
        searchDelay->stop();
        FillLogGrid();
    });

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("Grid_Log"));
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    // The row numbers stand in the row header, which stays put while the grid scrolls
    // sideways; the number column of the model stays hidden behind it.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setHighlightSections(false);
    // Created after setModel, so the caption finds the model and follows its header changes; the
    // grid owns it.
    new TTableCornerCaption(m_grid, TLogTableModel::NumberColumn);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    auto *deleteButtons = new TDeleteButtonDelegate(m_grid);
    m_grid->setItemDelegateForColumn(TLogTableModel::DeleteColumn, deleteButtons);
    connect(deleteButtons, &TDeleteButtonDelegate::clicked, this, &TForm_QuorixLog::DeleteRow);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionMoved, this,
            &TForm_QuorixLog::ColumnDragged);
    // A double-click applies its row, except on the delete column, where the button's release
    // already asks to delete.
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() != TLogTableModel::DeleteColumn)
            ApplySelected();
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TForm_QuorixLog::UpdateCommands);

    m_gridMenu = new QMenu(this);
    m_gridMenu->setObjectName(QStringLiteral("PopupMenu_Grid"));
    m_applyItem = m_gridMenu->addAction(QString());
    m_applyItem->setObjectName(QStringLiteral("MenuItem_Apply"));
    connect(m_applyItem, &QAction::triggered, this, &TForm_QuorixLog::ApplySelected);
    m_compareItem = m_gridMenu->addAction(QString());
    m_compareItem->setObjectName(QStringLiteral("MenuItem_Compare"));
    connect(m_compareItem, &QAction::triggered, this, [this] {
        const qint64 id = selectedId();
        if (id >= 0)
            Q_EMIT compareRequested(id);
    });
    // The custom policy lets the popup open at the clicked point, mapped from viewport to screen
    // coordinates.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_gridMenu->popup(m_grid->viewport()->mapToGlobal(at)); });

    m_deleteAll = makeButton("BitBtn_DeleteAll", this);
    m_apply = makeButton("BitBtn_Apply", this);
    m_settingsButton = makeButton("BitBtn_Settings", this);
    m_settingsButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_close = makeButton("BitBtn_Close", this);
    m_help = makeButton("BitBtn_Help", this);
    connect(m_deleteAll, &QPushButton::clicked, this, &TForm_QuorixLog::DeleteAll);
    connect(m_apply, &QPushButton::clicked, this, &TForm_QuorixLog::ApplySelected);
    connect(m_settingsButton, &QPushButton::clicked, this, &TForm_QuorixLog::ShowSettings);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_help, &QPushButton::clicked, this,
            [this] { Q_EMIT helpRequested(kLogDataHelpTopic); });
    // The delete buttons are painted, not focusable: the Delete key is their keyboard twin.
    auto *deleteKey =
        new QShortcut(QKeySequence::Delete, m_grid, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, [this] {
        const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
        if (!rows.isEmpty())
            DeleteRow(rows.first().row());
    });
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this, [this] { Q_EMIT helpRequested(kLogDataHelpTopic); });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_deleteAll);
    bottom->addStretch();
    bottom->addWidget(m_apply);
    bottom->addWidget(m_settingsButton);
    bottom->addWidget(m_close);
    bottom->addWidget(m_help);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
}

void TForm_QuorixLog::showEvent(QShowEvent *event)
{
    ApplyTexts();
    // The stored period must be pressed before FillLogGrid, which reads checkedId(). A stored
    // value with no matching button leaves the current button pressed.
    PressPeriodButton(m_setup.Settings.TimeRange);
    // Each show starts from the built column order with every column visible.
    BuildLogColumns(m_setup.Settings.LogColumns);
    FillLogGrid();
    QWidget::showEvent(event);
}

void TForm_QuorixLog::ApplyTexts()
{
    setWindowTitle(pickText(QStringLiteral("Anzeige der in einen Regler gespeicherten Werte"),
                            QStringLiteral("View of the data saved in speed controller")));
    m_periodLabel->setText(pickText(QStringLiteral("Zeitraum:"), QStringLiteral("Period:")));
    for (const PeriodButton &period : kPeriodButtons) {
        QAbstractButton *button = m_periods->button(period.timeRange);
        button->setText(pick(period.german, period.english));
        button->setToolTip(pick(period.germanHint, period.englishHint));
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(button->toolTip());
    }
    m_search->setPlaceholderText(pickText(QStringLiteral("Suchen: Auto, Ort, Motor, Kommentar"),
                                          QStringLiteral("Search: car, place, motor, comment")));
    m_search->setAccessibleName(pickText(QStringLiteral("Suchen"), QStringLiteral("Search")));
    m_grid->setAccessibleName(windowTitle());
    m_deleteAll->setText(
        pickText(QStringLiteral("Alle Daten löschen"), QStringLiteral("Delete all data")));
    m_apply->setText(pickText(QStringLiteral("Daten übernehmen"), QStringLiteral("Apply Data")));
    m_applyItem->setText(m_apply->text());
    m_compareItem->setText(pickText(QStringLiteral("Mit den aktuellen Daten vergleichen"),
                                    QStringLiteral("Compare with the current data")));
    m_settingsButton->setToolTip(
        pickText(QStringLiteral("Einstellungen"), QStringLiteral("Settings")));
    m_settingsButton->setAccessibleName(m_settingsButton->toolTip());
    m_close->setText(pickText(QStringLiteral("Schließen"), QStringLiteral("Close")));
    m_help->setText(pickText(QStringLiteral("Hilfe"), QStringLiteral("Help")));
    for (QPushButton *button : {m_deleteAll, m_apply, m_close, m_help})
        button->setAccessibleName(button->text());
    // The model takes on the new language as well, so its column captions match the window.
    m_model->retranslate();
}

void TForm_QuorixLog::PressPeriodButton(int timeRange)
{
    if (QAbstractButton *button = m_periods->button(timeRange))
        button->setChecked(true);
}

void TForm_QuorixLog::PeriodButtonClicked(int timeRange)
{
    m_setup.Settings.TimeRange = timeRange;
    FillLogGrid();
}

void TForm_QuorixLog::FillLogGrid()
{
    // checkedId() is the TimeRange value of the pressed button, or -1 when none is checked.
    const int timeRange = m_periods->checkedId();
    // The connection is handed over on each fill because setup.Log can be null, or opened after
    // this window was built.
    m_model->setConnection(m_setup.Log);
    m_model->fill(timeRange, m_setup.Settings.LogColumns, m_search->text());
    ResetColumnLayout();
    UpdateCommands();
}

void TForm_QuorixLog::ResetColumnLayout()
{
    // A refill lays the columns out in list order again: dragged sections go back to
    // their own places and only the id column stays hidden.
    QHeaderView *header = m_grid->horizontalHeader();
    // Blocking header signals keeps these moves from reaching ColumnDragged, which would reorder
    // the stored column list.
    const QSignalBlocker blocker(header);
    // Going up in logical order works because every lower section is already in place. For
    // example, visual order 0,2,1 has logical 1 at visual 2; moveSection(2,1) gives 0,1,2, and
    // logical 2 then needs no move.
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->visualIndex(logical) != logical)
            header->moveSection(header->visualIndex(logical), logical);
        m_grid->setColumnHidden(logical, logical == m_model->idColumn() ||
                                             logical == TLogTableModel::NumberColumn);
    }
    // Contents sizing would size the delete column by its content, so it is then pinned to the
    // painted button's width.
    m_grid->resizeColumnsToContents();
    m_grid->setColumnWidth(TLogTableModel::DeleteColumn, TDeleteButtonDelegate::kButtonSize);
}

// from and to are visual positions from the header's sectionMoved; logical is the model column
// that was dragged.
void TForm_QuorixLog::ColumnDragged(int logical, int from, int to)
{
    const int firstData = TLogTableModel::FirstDataColumn;
    const int idColumn = m_model->idColumn();
    const bool dataColumn = logical >= firstData && logical < idColumn;
    // A drag of the number, delete or id column, or a drop outside the data columns, is moved back
    // with signals blocked, so the undo does not come back here.
    if (!dataColumn || to < firstData || to >= idColumn) {
        // Number, button and id column keep their places; nothing goes before or after them.
        QHeaderView *header = m_grid->horizontalHeader();
        const QSignalBlocker blocker(header);
        header->moveSection(to, from);
        return;
    }
    // An accepted drag reorders the stored column list by the same visual positions; the grid is
    // not refilled.
    MoveLogColumn(m_setup.Settings.LogColumns, from, to);
}

void TForm_QuorixLog::UpdateCommands()
{
    const bool available = logAvailable();
    // Delete all needs an open log database and a query with rows in it.
    m_deleteAll->setEnabled(available && m_model->totalRows() > 0);
    // Apply and Compare need an open log and a selected row whose id is above 0.
    const bool rowChosen = available && selectedId() > 0;
    m_apply->setEnabled(rowChosen);
    m_applyItem->setEnabled(rowChosen);
    m_compareItem->setEnabled(rowChosen);
}

bool TForm_QuorixLog::logAvailable() const
{
    return m_setup.Log && m_setup.Log->DbAvailable;
}

qint64 TForm_QuorixLog::selectedId() const
{
    const QModelIndexList rows = m_grid->selectionModel()->selectedRows();
    // The grid allows at most one selected row, so the first selected row is that row; with no
    // selection the result is -1.
    return rows.isEmpty() ? -1 : m_model->idOfRow(rows.first().row());
}

void TForm_QuorixLog::ApplySelected()
{
    const qint64 id = selectedId();
    if (id < 0)
        return;
    if (prompt().ask(PromptKind::Warning,
                     pickText(QStringLiteral("Wollen Sie wirklich die gewählten Daten übernehmen?"),
                              QStringLiteral("Do you really want to apply selected data?")),
                     PromptButton::Yes | PromptButton::Cancel) != PromptButton::Yes)
        return;
    // The confirmation comes first, then ResolveSaveChanges, which may ask about unsaved changes.
    // A false result stops before m_data is overwritten.
    if (!m_fileCommands.ResolveSaveChanges() || !m_setup.Log)
        return;
    // A row deleted meanwhile (or unreadable) leaves the data and the file name as they are.
    if (!LoadLogRecord(m_data, id, *m_setup.Log)) {
        // Refilling drops a vanished row from the grid.
        FillLogGrid();
        return;
    }
    // The loaded data belong to no settings file, so the file name is cleared.
    m_setup.CurrentFileName.clear();
    m_setup.Edits.restart(m_data, true);
    m_view.showAllData();
    // The firmware label of the last read shows "---", since the data came from the log and not
    // from a read.
    m_view.setReadFirmwareText(QStringLiteral("---"));
    close();
}

void TForm_QuorixLog::DeleteRow(int row)
{
    const qint64 id = qMax<qint64>(0, m_model->idOfRow(row));
    if (prompt().ask(PromptKind::Warning,
                     pickText(QStringLiteral("Wollen Sie diesen Eintrag wirklich löschen?"),
                              QStringLiteral("Do you really want to delete ths item?")),
                     PromptButton::Yes | PromptButton::Cancel) != PromptButton::Yes)
        return;
    // With no log open nothing is deleted, but the grid is still refilled.
    if (m_setup.Log)
        DeleteLogRecord(id, *m_setup.Log);
    // After the refill the model may hold fewer rows than the deleted row's index. fetchMore is
    // repeated until that index exists again or the log has no more rows.
    FillLogGrid();
    // Stay where the user was in a long log.
    while (m_model->rowCount() <= row && m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    if (m_model->rowCount() > 0) {
        // Example: deleting row 99 of 100 leaves 99 rows, so the grid scrolls to row 98, the new
        // last row. Otherwise it scrolls to the row that moved up into the deleted place.
        const QModelIndex next = m_model->index(qMin(row, m_model->rowCount() - 1), 0);
        m_grid->scrollTo(next);
    }
    m_grid->viewport()->update();
}

void TForm_QuorixLog::DeleteAll()
{
    if (prompt().ask(PromptKind::Warning,
                     pickText(QStringLiteral("Wollen Sie wirklich alle Logdaten löschen?"),
                              QStringLiteral("Do you really want to delete all log data?")),
                     PromptButton::Yes | PromptButton::Cancel) != PromptButton::Yes)
        return;
    if (m_setup.Log)
        DeleteAllLogRecords(*m_setup.Log);
    // UpdateCommands, run by the refill, disables Delete all and Apply once the log is empty.
    FillLogGrid();
    m_grid->viewport()->update();
}

void TForm_QuorixLog::ShowSettings()
{
    // show, raise and activate together also bring an open but covered settings window to the
    // front.
    m_settings->show();
    m_settings->raise();
    m_settings->activateWindow();
}
