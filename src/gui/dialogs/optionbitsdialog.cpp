/*
 * Shows one option byte as a table with one row per bit: a text, a check box and the bit's weight,
 * all built from an OptionBitModel that Prepare creates afresh. A click on a check box reaches
 * clickRow through the grid's itemChanged signal. The model decides whether the click counts, and
 * showChecks then redraws every mark, row text and the value label from the model, so the grid
 * holds no state of its own. fillGrid must create the items before showChecks can address them,
 * and both block the grid's signals so their own writes are not taken for clicks.
 */
#include "gui/dialogs/optionbitsdialog.h"

#include "base/language.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The enumerators are the grid's column indices, so their order is the column order.
enum Column
{
    TextColumn,
    CheckColumn,
    WeightColumn,
};
} // namespace

TForm_OptionBits::TForm_OptionBits(QWidget *parent)
    : QDialog(parent), m_header(new QLabel(this)), m_grid(new QTableWidget(this)),
      m_value(new QLabel(this))
{
    setObjectName(QStringLiteral("Form_OptionBits"));
    setModal(true);
    m_header->setObjectName(QStringLiteral("Label_Header"));
    m_header->setStyleSheet(QStringLiteral("color: rgb(255, 128, 64); font-weight: bold;"));
    m_header->setWordWrap(true);
    m_grid->setObjectName(QStringLiteral("ASG"));
    m_grid->setAccessibleName(QStringLiteral("ASG"));
    m_grid->setColumnCount(3);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setSectionResizeMode(TextColumn, QHeaderView::Stretch);
    m_grid->setColumnWidth(CheckColumn, 20);
    // Wide enough for "128" in the desktop's font.
    m_grid->setColumnWidth(
        WeightColumn, qMax(26, m_grid->fontMetrics().horizontalAdvance(QStringLiteral("8888"))));
    m_value->setObjectName(QStringLiteral("Label1"));
    m_value->setMinimumWidth(
        m_value->fontMetrics().horizontalAdvance(QStringLiteral("Value : 8888")));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("ButtonBox"));
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("BitBtn_OK"));
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_cancel->setObjectName(QStringLiteral("BitBtn_Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_value);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    // Only the check column carries user changes; the other items are neither checkable nor
    // editable.
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == CheckColumn)
            clickRow(item->row(), item->checkState() == Qt::Checked);
    });
}

void TForm_OptionBits::Prepare(int dispatchId, int firmwareX10, int value)
{
    // Replaces any model from an earlier run, so no check state carries over from one byte to the
    // next.
    m_model = std::make_unique<OptionBitModel>(dispatchId, firmwareX10, value);
    setWindowTitle(m_model->title().picked());
    setAccessibleName(windowTitle());
    m_header->setVisible(m_model->hasHeader());
    m_header->setText(m_model->header().picked());
    m_header->setAccessibleName(m_header->text());
    // The buttons speak the window's language, also where Qt has no translation of its own.
    m_ok->setText(QStringLiteral("OK"));
    m_ok->setAccessibleName(m_ok->text());
    m_cancel->setText(pickText(QStringLiteral("Abbrechen"), QStringLiteral("Cancel")));
    m_cancel->setAccessibleName(m_cancel->text());
    fillGrid();
}

std::optional<int> TForm_OptionBits::Execute(int dispatchId, int firmwareX10, int value)
{
    Prepare(dispatchId, firmwareX10, value);
    // Centres the dialog over its parent before it is shown.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    // The model is read only after OK; on Cancel its state is simply left unused until the next
    // Prepare replaces it.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_model->value();
}

int TForm_OptionBits::value() const
{
    // Zero before the first Prepare.
    return m_model ? m_model->value() : 0;
}

void TForm_OptionBits::fillGrid()
{
    // Blocked so that setting up the items does not emit itemChanged into clickRow.
    const QSignalBlocker blocker(m_grid);
    m_grid->clearContents();
    m_grid->setRowCount(m_model->rowCount());
    for (int i = 0; i < m_model->rowCount(); ++i) {
        const OptionBitRow &row = m_model->row(i);
        auto *check = new QTableWidgetItem;
        Qt::ItemFlags flags = Qt::ItemIsEnabled;
        // A row whose bit cannot be toggled still shows its mark, but the user gets no check box
        // to change it.
        if (row.toggles)
            flags |= Qt::ItemIsUserCheckable;
        check->setFlags(flags);
        auto *weight = new QTableWidgetItem(QString::number(row.weight));
        weight->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        weight->setFlags(Qt::ItemIsEnabled);
        auto *text = new QTableWidgetItem;
        text->setFlags(Qt::ItemIsEnabled);
        m_grid->setItem(i, TextColumn, text);
        m_grid->setItem(i, CheckColumn, check);
        m_grid->setItem(i, WeightColumn, weight);
        m_grid->setRowHeight(i, row.height);
    }
    // Every row in sight without scrolling, and no empty space below the last one.
    int height = 2 * m_grid->frameWidth();
    for (int i = 0; i < m_model->rowCount(); ++i)
        height += m_grid->rowHeight(i);
    m_grid->setFixedHeight(height);
    // Must come before the width loop, because the text items are created empty and get their text
    // only here.
    showChecks();
    // Wide enough for the longest row text, as far as a sensible dialog width allows.
    int textWidth = 400;
    for (int i = 0; i < m_model->rowCount(); ++i)
        for (const QString &line : m_grid->item(i, TextColumn)->text().split(QLatin1Char('\n')))
            textWidth = qMax(textWidth, m_grid->fontMetrics().horizontalAdvance(line) + 12);
    m_grid->setMinimumWidth(qMin(textWidth, 680) + m_grid->columnWidth(CheckColumn) +
                            m_grid->columnWidth(WeightColumn) + 2 * m_grid->frameWidth());
    adjustSize();
}

void TForm_OptionBits::showChecks()
{
    const QSignalBlocker blocker(m_grid);
    for (int i = 0; i < m_model->rowCount(); ++i) {
        const QString text = m_model->row(i).text.picked();
        m_grid->item(i, TextColumn)->setText(text);
        m_grid->item(i, CheckColumn)
            ->setCheckState(m_model->checked(i) ? Qt::Checked : Qt::Unchecked);
        m_grid->item(i, CheckColumn)->setData(Qt::AccessibleTextRole, text);
    }
    m_value->setText(m_model->valueText().picked());
    m_value->setAccessibleName(m_value->text());
}

void TForm_OptionBits::clickRow(int row, bool on)
{
    if (m_model)
        m_model->click(row, on);
    showChecks(); // a refused click shows the old mark again
}
