/*
 * Dialog that compares the current setup, held by reference and changed in place, with a second
 * setup the dialog owns in m_other. Each Compare call fills m_other, sets its caption, then calls
 * ApplyTexts and refill; refill rebuilds m_rows with CompareSetups and rebuilds the table from
 * them. Each table item stores its index into m_rows, so a selection maps back to the right row
 * even when matching rows are hidden. Taking values calls TakeValue on the current setup, then the
 * dataChanged callback, then refill, so the marks follow the new state. The source combo box uses
 * index 0 for the reference and 1 for a file; a cancelled or failed file choice falls back to the
 * reference.
 */
#include "gui/dialogs/comparewindow.h"

#include "base/language.h"
#include "base/prompt.h"
#include "files/settingsfile.h"
#include "model/tcolour.h"
#include "model/tobject_quorix.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Table column indices; ColumnCount sizes the table and bounds the per-row cell loop.
enum Column
{
    Page,
    Parameter,
    Current,
    Other,
    ColumnCount
};

// Converts the shared Changed state colour into the QColor used behind differing value cells.
QColor changedColour()
{
    const TColour c = StateColours::Changed;
    return QColor(c.Red, c.Green, c.Blue);
}

} // namespace

// m_other starts as a fresh object until a Compare call fills it; every widget is parented to the
// dialog.
TForm_Compare::TForm_Compare(TObject_Quorix &current, std::function<QString()> chooseFile,
                             std::function<void()> dataChanged, QWidget *parent)
    : QDialog(parent), m_current(current), m_other(std::make_unique<TObject_Quorix>()),
      m_chooseFile(std::move(chooseFile)), m_dataChanged(std::move(dataChanged)),
      m_source(new QComboBox(this)), m_otherLabel(new QLabel(this)),
      m_differencesOnly(new QCheckBox(this)), m_table(new QTableWidget(0, ColumnCount, this)),
      m_take(new QPushButton(this)), m_takeAll(new QPushButton(this)),
      m_close(new QPushButton(this))
{
    setObjectName(QStringLiteral("Form_Compare"));
    m_source->setObjectName(QStringLiteral("ComboBox_CompareWith"));
    m_otherLabel->setObjectName(QStringLiteral("Label_CompareWith"));
    m_differencesOnly->setObjectName(QStringLiteral("CheckBox_DifferencesOnly"));
    // Starts in differences-only mode; toggling the box later refills the table.
    m_differencesOnly->setChecked(true);
    m_table->setObjectName(QStringLiteral("Grid_Compare"));
    // Read-only cells with whole-row selection, so any selected item carries its row's index.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    // Both values share the room the captions leave.
    m_table->horizontalHeader()->setSectionResizeMode(Current, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(Other, QHeaderView::Stretch);
    m_take->setObjectName(QStringLiteral("Button_Take"));
    m_takeAll->setObjectName(QStringLiteral("Button_TakeAll"));
    m_close->setObjectName(QStringLiteral("Button_Close"));

    auto *top = new QHBoxLayout;
    top->addWidget(m_source);
    top->addWidget(m_otherLabel, 1);
    top->addWidget(m_differencesOnly);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_take);
    buttons->addWidget(m_takeAll);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    resize(760, 560);

    // activated is emitted only for user choices, not for setCurrentIndex, so the Compare methods
    // can set the index without re-entering sourceChosen.
    connect(m_source, &QComboBox::activated, this, &TForm_Compare::sourceChosen);
    connect(m_differencesOnly, &QCheckBox::toggled, this, &TForm_Compare::refill);
    connect(m_take, &QPushButton::clicked, this, &TForm_Compare::TakeSelected);
    connect(m_takeAll, &QPushButton::clicked, this, &TForm_Compare::TakeAllDifferences);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // Take is enabled only while something is selected; refill disables it again after rebuilding.
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            [this] { m_take->setEnabled(!m_table->selectedItems().isEmpty()); });
    ApplyTexts();
}

TForm_Compare::~TForm_Compare() = default;

void TForm_Compare::ApplyTexts()
{
    setWindowTitle(
        pickText(QStringLiteral("Einstellungen vergleichen"), QStringLiteral("Compare setups")));
    // Rebuilding the combo box for a new language would reset its choice, so the index is saved
    // first. The first call sees -1 on the empty box, and qMax turns that into 0.
    const int chosen = m_source->currentIndex();
    m_source->clear();
    m_source->addItem(pickText(QStringLiteral("Referenz (zuletzt gelesen, geladen, geschrieben)"),
                               QStringLiteral("Reference (last read, load or write)")));
    m_source->addItem(
        pickText(QStringLiteral("Einstellungsdatei..."), QStringLiteral("Settings file...")));
    m_source->setCurrentIndex(qMax(0, chosen));
    m_source->setAccessibleName(
        pickText(QStringLiteral("Vergleichen mit"), QStringLiteral("Compare with")));
    m_differencesOnly->setText(
        pickText(QStringLiteral("Nur Unterschiede"), QStringLiteral("Differences only")));
    // The fourth header shows the caption of the compared setup (Reference, a file name or a given
    // caption), or a generic word before any comparison.
    m_table->setHorizontalHeaderLabels(
        {pickText(QStringLiteral("Seite"), QStringLiteral("Page")),
         pickText(QStringLiteral("Parameter"), QStringLiteral("Parameter")),
         pickText(QStringLiteral("Aktuell"), QStringLiteral("Current")),
         m_otherCaption.isEmpty() ? pickText(QStringLiteral("Vergleich"), QStringLiteral("Other"))
                                  : m_otherCaption});
    m_table->setAccessibleName(windowTitle());
    m_take->setText(pickText(QStringLiteral("Wert übernehmen"), QStringLiteral("Take value")));
    m_takeAll->setText(pickText(QStringLiteral("Alle Unterschiede übernehmen"),
                                QStringLiteral("Take all differences")));
    m_close->setText(pickText(QStringLiteral("Schließen"), QStringLiteral("Close")));
}

// Texts and rows are rebuilt on every show, so a language change or edits made while the dialog
// was hidden appear.
void TForm_Compare::showEvent(QShowEvent *event)
{
    ApplyTexts();
    refill();
    QDialog::showEvent(event);
}

// m_other becomes a full copy of the current setup with its reference table, fixed data and
// additional info laid over it, so every non-reference part compares equal.
void TForm_Compare::CompareWithReference()
{
    m_other->CopyFrom(m_current);
    m_other->ParamTable.Table = m_current.ParamTable.Reference;
    m_other->Fixed = m_current.ReferenceFixed;
    m_other->AddInfo = m_current.ReferenceAddInfo;
    m_otherCaption = pickText(QStringLiteral("Referenz"), QStringLiteral("Reference"));
    m_source->setCurrentIndex(0);
    m_otherLabel->clear();
    ApplyTexts();
    refill();
}

bool TForm_Compare::CompareWithFile(const QString &fileName)
{
    // The file is loaded into a separate object, so a failed load leaves m_other and the whole
    // view unchanged.
    auto loaded = std::make_unique<TObject_Quorix>();
    if (!LoadSettingsFile(*loaded, fileName))
        return false;
    m_other = std::move(loaded);
    m_otherCaption = QFileInfo(fileName).fileName();
    m_source->setCurrentIndex(1);
    m_otherLabel->setText(fileName);
    ApplyTexts();
    refill();
    return true;
}

void TForm_Compare::CompareWith(const TObject_Quorix &other, const QString &caption)
{
    // Unlike the other two sources, this leaves the combo box index as it was.
    m_other->CopyFrom(other);
    m_otherCaption = caption;
    m_otherLabel->setText(caption);
    ApplyTexts();
    refill();
}

// Example: choosing index 1 while the chooser returns an empty name leads to CompareWithReference,
// which sets the combo back to 0.
void TForm_Compare::sourceChosen(int index)
{
    if (index == 0) {
        CompareWithReference();
        return;
    }
    // Without a chooser callback, a file choice is treated as cancelled.
    const QString fileName = m_chooseFile ? m_chooseFile() : QString();
    if (fileName.isEmpty() || !CompareWithFile(fileName))
        CompareWithReference();
}

void TForm_Compare::refill()
{
    // m_rows always holds every row; the filter only decides which rows get table lines, and
    // UserRole stores i, the index in m_rows, not the table row.
    m_rows = CompareSetups(m_current, *m_other);
    const bool onlyDifferences = m_differencesOnly->isChecked();
    m_table->setRowCount(0);
    for (int i = 0; i < m_rows.size(); ++i) {
        const CompareRow &row = m_rows.at(i);
        if (onlyDifferences && !row.differs)
            continue;
        const int r = m_table->rowCount();
        m_table->insertRow(r);
        const QStringList cells{row.group.picked(), row.caption.picked(), row.aText.picked(),
                                row.bText.picked()};
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            item->setData(Qt::UserRole, i);
            if (row.differs && (column == Current || column == Other))
                item->setBackground(changedColour());
            m_table->setItem(r, column, item);
        }
    }
    // Page and Parameter fit their contents but are capped at 240 pixels; the two value columns
    // stretch over the rest.
    for (const int column : {Page, Parameter}) {
        m_table->resizeColumnToContents(column);
        m_table->setColumnWidth(column, qMin(m_table->columnWidth(column), 240));
    }
    // The rebuilt table has no selection, so nothing can be taken until the user selects a row.
    m_take->setEnabled(false);
    // Take all depends on the differences in all rows, not on the rows visible under the filter.
    m_takeAll->setEnabled(!Differences(m_rows).isEmpty());
}

// Only the row of the first item in the selection list is taken, even if several rows are
// selected.
void TForm_Compare::TakeSelected()
{
    const QList<QTableWidgetItem *> items = m_table->selectedItems();
    if (items.isEmpty())
        return;
    TakeValue(m_current, *m_other, m_rows.at(items.first()->data(Qt::UserRole).toInt()));
    if (m_dataChanged)
        m_dataChanged();
    refill();
}

// The differences are gathered once before taking. dataChanged is called once after all values are
// taken, then the table is rebuilt.
void TForm_Compare::TakeAllDifferences()
{
    for (const CompareRow &row : Differences(m_rows))
        TakeValue(m_current, *m_other, row);
    if (m_dataChanged)
        m_dataChanged();
    refill();
}
