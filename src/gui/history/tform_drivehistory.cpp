/*
 * Builds the drive history window and keeps its parts in step. The period buttons and the search
 * box feed a TRunFilter to RunHistory, and the resulting listings go into the table model; the
 * chart, the detail line and the exports all read their runs from that model. Refill is the only
 * path that queries the log again: it refills the model, redraws the chart and selects a row.
 * Selecting a row, hovering over a row and hovering over a chart point all end in showDetails,
 * which writes the three-line detail text. The chart is rebuilt from scratch on every redraw, with
 * one series and one value axis for each checked quantity.
 */
#include "gui/history/tform_drivehistory.h"

#include "base/language.h"
#include "base/prompt.h"
#include "commands/currentsetup.h"
#include "commands/filedialogs.h"
#include "commands/runhistory.h"
#include "datalog/logquery.h"
#include "files/atomicfile.h"
#include "gui/history/runtablemodel.h"
#include "model/parameterid.h"

#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QScatterSeries>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <cmath>

namespace {

// Caption and tooltip of one period button, each as a German/English pair.
struct PeriodText
{
    // Text of the period button.
    TextPair caption;
    // Tooltip of the period button, also used as its accessible description.
    TextPair hint;
};

// The index of an entry is the id of its button in m_periods, and so the m_timeRange value it
// selects. ApplyTexts fetches button i for each entry, so the list must have as many entries as
// the button names in buildControls.
const QList<PeriodText> &periodTexts()
{
    // Built on the first call and shared after that.
    static const QList<PeriodText> texts{
        {{QStringLiteral("Alle"), QStringLiteral("All")},
         {QStringLiteral("Alle Daten anzeigen"), QStringLiteral("Show all data")}},
        {{QStringLiteral("Jahr"), QStringLiteral("Year")},
         {QStringLiteral("Daten innerhalb eines Jahres"),
          QStringLiteral("Data from the last 12 month")}},
        {{QStringLiteral("Monat"), QStringLiteral("Month")},
         {QStringLiteral("Daten innerhalb der letzten 4 Wochen"),
          QStringLiteral("Data from the last 4 weeks")}},
        {{QStringLiteral("Heute"), QStringLiteral("Today")},
         {QStringLiteral("Heute erstellte Daten"), QStringLiteral("Today created data")}},
    };
    return texts;
}

// Charted when the window first opens: what a racer looks at after a run.
const QList<int> kFirstChosen{ParamId::MaxMotorTemp, ParamId::MaxESCTemp, ParamId::DisCapacity};

} // namespace

// Keeps references to setup and dialogs, so both must outlive the window. The constructor only
// sets the texts; runs are first queried in showEvent.
TForm_DriveHistory::TForm_DriveHistory(CurrentSetup &setup, FileDialogs &dialogs, QWidget *parent)
    : QWidget(parent), m_setup(setup), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("Form_DriveHistory"));
    buildControls();
    ApplyTexts();
    resize(1100, 640);
}

void TForm_DriveHistory::buildControls()
{
    auto *layout = new QVBoxLayout(this);

    auto *filterRow = new QHBoxLayout;
    m_periodLabel = new QLabel(this);
    m_periodLabel->setObjectName(QStringLiteral("Lab_Period"));
    filterRow->addWidget(m_periodLabel);
    // An exclusive group allows one period at a time. The id of each button is its index in names.
    m_periods = new QButtonGroup(this);
    m_periods->setExclusive(true);
    const QStringList names{QStringLiteral("SB_All"), QStringLiteral("SB_Year"),
                            QStringLiteral("SB_Month"), QStringLiteral("SB_Today")};
    for (int i = 0; i < names.size(); ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(names.at(i));
        button->setCheckable(true);
        // Checks the button matching the starting m_timeRange (0, the first button), so the
        // checked button and the filter agree from the start.
        button->setChecked(i == m_timeRange);
        m_periods->addButton(button, i);
        filterRow->addWidget(button);
    }
    // idClicked comes only from user clicks, not from setChecked. The clicked id becomes the
    // filter's time range.
    connect(m_periods, &QButtonGroup::idClicked, this, [this](int id) {
        m_timeRange = id;
        Refill();
    });
    filterRow->addSpacing(16);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Edit_Search"));
    m_search->setClearButtonEnabled(true);
    // Every change to the search text queries the log again.
    connect(m_search, &QLineEdit::textChanged, this, [this] { Refill(); });
    filterRow->addWidget(m_search, 1);
    layout->addLayout(filterRow);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    m_model = new RunTableModel(this);
    m_table = new QTableView(splitter);
    m_table->setObjectName(QStringLiteral("Grid_Runs"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Mouse tracking makes the view emit entered on plain hovering, so the detail line follows the
    // pointer over the rows.
    m_table->setMouseTracking(true);
    // If the current index becomes invalid, row() is -1, and showDetails treats that as no run.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showDetails(current.row()); });
    connect(m_table, &QTableView::entered, this,
            [this](const QModelIndex &index) { showDetails(index.row()); });

    auto *right = new QWidget(splitter);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    m_quantities = new QListWidget(right);
    m_quantities->setObjectName(QStringLiteral("List_Quantities"));
    m_quantities->setFlow(QListView::LeftToRight);
    m_quantities->setWrapping(true);
    m_quantities->setResizeMode(QListView::Adjust);
    m_quantities->setMaximumHeight(80);
    // One checkable item per quantity, with the quantity id stored in UserRole. ApplyTexts sets
    // the item texts, and chosenQuantities reads back the ids of the checked items.
    for (const DriveQuantity &q : DriveQuantities()) {
        auto *item = new QListWidgetItem(m_quantities);
        item->setData(Qt::UserRole, q.id);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(kFirstChosen.contains(q.id) ? Qt::Checked : Qt::Unchecked);
    }
    // itemChanged fires on text changes as well as check changes, so setting the texts in
    // ApplyTexts also redraws the chart.
    connect(m_quantities, &QListWidget::itemChanged, this, [this] { redrawChart(); });
    rightLayout->addWidget(m_quantities);
    // Created without a parent; the chart view below takes ownership of it.
    m_chart = new QChart;
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_chartView = new QChartView(m_chart, right);
    m_chartView->setObjectName(QStringLiteral("Chart_Runs"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setMinimumSize(420, 300);
    rightLayout->addWidget(m_chartView, 1);
    splitter->addWidget(m_table);
    splitter->addWidget(right);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    // Room for the date, the texts and the start of the changes beside the chart.
    splitter->setSizes({470, 610});
    layout->addWidget(splitter, 1);

    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("Lab_RunDetails"));
    m_details->setWordWrap(true);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the three lines that showDetails writes (head, figures, changes) plus one line of
    // wrapping.
    m_details->setMinimumHeight(m_details->fontMetrics().lineSpacing() * 4);
    m_details->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_details);

    auto *buttons = new QHBoxLayout;
    m_delete = new QPushButton(this);
    m_delete->setObjectName(QStringLiteral("Btn_DeleteRun"));
    m_csv = new QPushButton(this);
    m_csv->setObjectName(QStringLiteral("Btn_ExportCsv"));
    m_png = new QPushButton(this);
    m_png->setObjectName(QStringLiteral("Btn_ChartPng"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("Btn_Close"));
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(m_csv);
    buttons->addWidget(m_png);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    connect(m_delete, &QPushButton::clicked, this, &TForm_DriveHistory::DeleteSelectedRun);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // The button text doubles as the dialog title. An empty name writes nothing.
    connect(m_csv, &QPushButton::clicked, this, [this] {
        const FileDialogs::SaveChoice choice = m_dialogs.saveFileName(
            m_csv->text(),
            pickText(QStringLiteral("CSV-Dateien (*.csv)"), QStringLiteral("CSV files (*.csv)")),
            m_setup.lastFolder(), QStringLiteral("drive-history.csv"), 1);
        if (!choice.name.isEmpty())
            ExportCsv(choice.name);
    });
    // Same flow as the CSV button, but saves a picture of the chart view.
    connect(m_png, &QPushButton::clicked, this, [this] {
        const FileDialogs::SaveChoice choice = m_dialogs.saveFileName(
            m_png->text(),
            pickText(QStringLiteral("PNG-Bilder (*.png)"), QStringLiteral("PNG pictures (*.png)")),
            m_setup.lastFolder(), QStringLiteral("drive-history.png"), 1);
        if (!choice.name.isEmpty())
            SaveChartPng(choice.name);
    });
}

// Sets every visible and accessible text from its German/English pair. Called by the constructor
// and on each show. It ends by redrawing the chart and rewriting the detail line, because series
// names, axis titles and detail texts come from the same pairs.
void TForm_DriveHistory::ApplyTexts()
{
    setWindowTitle(
        pickText(QStringLiteral("Fahrdaten-Verlauf"), QStringLiteral("Drive data history")));
    m_periodLabel->setText(pickText(QStringLiteral("Zeitraum:"), QStringLiteral("Period:")));
    for (int i = 0; i < periodTexts().size(); ++i) {
        QAbstractButton *button = m_periods->button(i);
        button->setText(periodTexts().at(i).caption.picked());
        button->setToolTip(periodTexts().at(i).hint.picked());
        // Accessible names and descriptions copy the texts just set, so they change language with
        // them.
        button->setAccessibleName(button->text());
        button->setAccessibleDescription(button->toolTip());
    }
    m_search->setPlaceholderText(pickText(QStringLiteral("Suche in Fahrzeug, Ort, Motor"),
                                          QStringLiteral("Search car, place, motor")));
    m_search->setAccessibleName(pickText(QStringLiteral("Suche"), QStringLiteral("Search")));
    m_search->setAccessibleDescription(m_search->placeholderText());
    for (int i = 0; i < m_quantities->count(); ++i) {
        QListWidgetItem *item = m_quantities->item(i);
        // Items whose id has no matching quantity keep their old text.
        if (const DriveQuantity *q = DriveQuantityOf(item->data(Qt::UserRole).toInt()))
            item->setText(q->caption.picked());
    }
    m_quantities->setAccessibleName(
        pickText(QStringLiteral("Größen im Diagramm"), QStringLiteral("Quantities in the chart")));
    m_table->setAccessibleName(pickText(QStringLiteral("Läufe"), QStringLiteral("Runs")));
    m_chartView->setAccessibleName(
        pickText(QStringLiteral("Diagramm der Läufe"), QStringLiteral("Chart of the runs")));
    m_delete->setText(pickText(QStringLiteral("Lauf löschen"), QStringLiteral("Delete run")));
    m_csv->setText(
        pickText(QStringLiteral("Als CSV exportieren..."), QStringLiteral("Export as CSV...")));
    m_png->setText(
        pickText(QStringLiteral("Diagramm als PNG..."), QStringLiteral("Chart as PNG...")));
    m_close->setText(pickText(QStringLiteral("Schließen"), QStringLiteral("Close")));
    for (QPushButton *button : {m_delete, m_csv, m_png, m_close})
        button->setAccessibleName(QString(button->text()).remove(QStringLiteral("...")));
    m_model->retranslate();
    redrawChart();
    // Rewrites the detail line for the current row in the new language, or the empty or no-runs
    // text when there is none.
    showDetails(selectedRow());
}

// Every show applies the texts and queries again, so reopening a hidden window shows runs kept
// while it was hidden.
void TForm_DriveHistory::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ApplyTexts();
    Refill();
}

const QList<RunListing> &TForm_DriveHistory::Runs() const
{
    return m_model->runs();
}

// Rebuilds the runs from the current period and search text, then brings the chart, the selection
// and the buttons up to date.
void TForm_DriveHistory::Refill()
{
    // Read before the model gets its new runs, so the row can be restored afterwards.
    const int keep = selectedRow();
    TRunFilter filter;
    filter.timeRange = m_timeRange;
    filter.search = m_search->text();
    // Without an open log, the table is emptied rather than left showing the old runs.
    m_model->setRuns(m_setup.Log ? RunHistory(*m_setup.Log, filter) : QList<RunListing>());
    m_table->resizeColumnsToContents();
    redrawChart();
    // The newest run is what the user just read; otherwise stay where the user was.
    const int rows = m_model->rowCount();
    // Worked example: with 10 rows, a kept row 3 stays 3, while a kept row 9 or no row (-1) gives
    // 9. With 5 rows left after a delete, a kept row 7 gives 4.
    if (rows > 0)
        SelectRun(keep >= 0 && keep < rows - 1 ? keep : rows - 1);
    else
        showDetails(-1);
    // Delete and CSV need at least one run; the PNG button stays enabled.
    m_delete->setEnabled(rows > 0);
    m_csv->setEnabled(rows > 0);
}

// Ids of the checked items in list order. Their position in this list decides which side each axis
// is placed on.
QList<int> TForm_DriveHistory::chosenQuantities() const
{
    QList<int> ids;
    for (int i = 0; i < m_quantities->count(); ++i)
        if (m_quantities->item(i)->checkState() == Qt::Checked)
            ids << m_quantities->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// Discards all series and axes and builds them again from the model's runs and the checked
// quantities. On the x axis, run number i+1 stands for table row i.
void TForm_DriveHistory::redrawChart()
{
    m_chart->removeAllSeries();
    for (QAbstractAxis *axis : m_chart->axes())
        m_chart->removeAxis(axis);
    const QList<RunListing> &runs = m_model->runs();
    auto *xAxis = new QValueAxis;
    xAxis->setTitleText(pickText(QStringLiteral("Lauf"), QStringLiteral("Run")));
    xAxis->setLabelFormat(QStringLiteral("%d"));
    // Worked example: 0 or 1 runs give the range 0..2, so a lone point at x=1 sits in the middle;
    // 5 runs give 1..5.
    xAxis->setRange(runs.size() > 1 ? 1 : 0, qMax<qsizetype>(runs.size(), 2));
    m_chart->addAxis(xAxis, Qt::AlignBottom);
    const QList<int> chosen = chosenQuantities();
    for (int n = 0; n < chosen.size(); ++n) {
        const DriveQuantity *q = DriveQuantityOf(chosen.at(n));
        if (!q)
            continue;
        QList<QPointF> points;
        points.reserve(runs.size());
        // Starts at 0..1 so a quantity with no values still gets a usable axis; the first real
        // value replaces both bounds.
        double low = 0;
        double high = 1;
        for (qsizetype i = 0; i < runs.size(); ++i) {
            const double value = DriveValue(runs.at(i).run, q->id);
            // A run without this value gets no point, and the line joins the points on either side
            // of it.
            if (std::isnan(value))
                continue;
            if (points.isEmpty())
                low = high = value;
            low = qMin(low, value);
            high = qMax(high, value);
            points << QPointF(double(i + 1), value);
        }
        // A lone run is a point, not a line that is not there.
        QXYSeries *series =
            runs.size() == 1 ? static_cast<QXYSeries *>(new QScatterSeries) : new QLineSeries;
        series->setName(q->caption.picked());
        series->replace(points);
        m_chart->addSeries(series);
        auto *yAxis = new QValueAxis;
        yAxis->setTitleText(q->caption.picked());
        // Worked example: values 20..60 give a margin of 4 and an axis of 16..64. All values at 50
        // give max(1, 5) = 5, so 45..55. All values at 0 give 1, so -1..1. With no values, 0..1
        // gives 0.1, so -0.1..1.1.
        const double margin = high > low ? (high - low) * 0.1 : qMax(1.0, std::abs(high) * 0.1);
        yAxis->setRange(low - margin, high + margin);
        // Whole numbers over a narrow range would repeat the same label.
        const int decimals = q->decimals > 0 ? q->decimals : (high - low < 4 ? 1 : 0);
        yAxis->setLabelFormat(QStringLiteral("%.") + QString::number(decimals) + QLatin1Char('f'));
        // n counts every chosen id, including ones skipped above. Even positions go on the left
        // and odd positions on the right, so the axes alternate sides.
        m_chart->addAxis(yAxis, n % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight);
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
        // Each axis in its series' colour, so that it is clear which scale a line is read on.
        yAxis->setLinePenColor(series->color());
        yAxis->setTitleBrush(series->color());
        yAxis->setLabelsColor(series->color());
        // Point markers are shown only up to 200 runs.
        series->setPointsVisible(runs.size() <= 200);
        // The x value of a point is its run number, so subtracting 1 gives the row. When the hover
        // ends, the detail line goes back to the selected row.
        connect(series, &QXYSeries::hovered, this, [this](const QPointF &point, bool state) {
            showDetails(state ? qRound(point.x()) - 1 : selectedRow());
        });
    }
}

// Uses the current index rather than the selection; -1 means there is none.
int TForm_DriveHistory::selectedRow() const
{
    const QModelIndex current = m_table->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Rows out of range are ignored. The explicit showDetails at the end also covers the case where
// the row was already current, when currentRowChanged does not fire.
void TForm_DriveHistory::SelectRun(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_table->selectRow(row);
    m_table->setCurrentIndex(m_model->index(row, 0));
    m_table->scrollTo(m_model->index(row, 0));
    showDetails(row);
}

// Writes three lines: run number, date and the non-empty texts; every quantity with its value; and
// the setup changes since the previous run.
void TForm_DriveHistory::showDetails(int row)
{
    const QList<RunListing> &runs = m_model->runs();
    // No valid row: shows the hint when there are no runs at all, else clears the text.
    if (row < 0 || row >= runs.size()) {
        m_details->setText(runs.isEmpty()
                               ? pickText(QStringLiteral("Noch keine Läufe: jedes vollständige "
                                                         "Lesen des Reglers hält einen Lauf fest."),
                                          QStringLiteral("No runs yet: every whole read of the "
                                                         "controller keeps one run."))
                               : QString());
        return;
    }
    const RunListing &entry = runs.at(row);
    const TRunRecord &run = entry.run;
    // The run number is row + 1, the same as the x value in the chart.
    QStringList head{pickText(QStringLiteral("Lauf %1"), QStringLiteral("Run %1")).arg(row + 1),
                     run.when};
    // Blank car, place or motor texts are left out, so no empty separators appear.
    for (const QString &text : {run.car, run.place, run.motor})
        if (!text.trimmed().isEmpty())
            head << text;
    QStringList figures;
    // Lists every quantity, not only the charted ones.
    for (const DriveQuantity &q : DriveQuantities())
        figures << q.caption.picked() + QStringLiteral(": ") + DriveValueText(run, q.id);
    QString changes;
    if (!entry.hasPrevious)
        changes = pickText(QStringLiteral("Erster Lauf: nichts zu vergleichen."),
                           QStringLiteral("First run: nothing to compare."));
    else if (entry.changes.isEmpty())
        changes = pickText(QStringLiteral("Einstellungen unverändert seit dem Lauf davor."),
                           QStringLiteral("Setup unchanged since the run before."));
    else
        changes = pickText(QStringLiteral("Geändert seit dem Lauf davor: "),
                           QStringLiteral("Changed since the run before: ")) +
                  SetupChangesText(entry.changes);
    m_details->setText(head.join(QStringLiteral(" · ")) + QLatin1Char('\n') +
                       figures.join(QStringLiteral("; ")) + QLatin1Char('\n') + changes);
}

QString TForm_DriveHistory::DetailText() const
{
    return m_details->text();
}

// Does nothing without an open log or a current row, and deletes only after confirmation.
void TForm_DriveHistory::DeleteSelectedRun()
{
    const int row = selectedRow();
    if (!m_setup.Log || row < 0 || row >= m_model->rowCount())
        return;
    if (!prompt().confirm(pickText(QStringLiteral("Wollen Sie diesen Lauf wirklich löschen?"),
                                   QStringLiteral("Do you really want to delete this run?"))))
        return;
    // Deletes by the run's id, not by its row. A failure is reported, and Refill runs either way
    // so the table matches the log.
    if (!DeleteRun(*m_setup.Log, m_model->runs().at(row).run.id))
        prompt().error(pickText(QStringLiteral("Fehler : Lauf löschen!"),
                                QStringLiteral("Error : Delete run!")));
    Refill();
}

// Writes the runs now in the model, that is, only the runs passing the period and search filter.
// The error message shows the file name with native separators. Returns whether the write
// succeeded.
bool TForm_DriveHistory::ExportCsv(const QString &fileName)
{
    if (writeFileAtomically(fileName, RunsCsv(m_model->runs()).toUtf8()))
        return true;
    prompt().error(pickText(QStringLiteral("Die Datei kann nicht geschrieben werden:\n"),
                            QStringLiteral("The file cannot be written:\n")) +
                   QDir::toNativeSeparators(fileName));
    return false;
}

// Saves the chart view as it is drawn now, at its current on-screen size. Returns false after
// reporting the error.
bool TForm_DriveHistory::SaveChartPng(const QString &fileName)
{
    if (m_chartView->grab().save(fileName, "PNG"))
        return true;
    prompt().error(pickText(QStringLiteral("Die Datei kann nicht geschrieben werden:\n"),
                            QStringLiteral("The file cannot be written:\n")) +
                   QDir::toNativeSeparators(fileName));
    return false;
}
