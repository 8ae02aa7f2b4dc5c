#include "gui/dialogs/portoverview.h"

#include "base/language.h"
#include "link/portreport.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

enum Column
{
    Port,
    Device,
    StableName,
    Description,
    Maker,
    UsbIds,
    State,
    ColumnCount
};

QColor stateColour(PortReport::State state)
{
    switch (state) {
    case PortReport::State::Available:
    case PortReport::State::InUseHere:
        return QColor(0, 128, 0);
    case PortReport::State::Unassigned:
    case PortReport::State::Absent:
        return QColor(128, 128, 128);
    default:
        return QColor(192, 0, 0);
    }
}

} // namespace

TForm_PortOverview::TForm_PortOverview(TCOMManager &manager, QWidget *parent)
    : QDialog(parent), m_manager(manager), m_table(new QTableWidget(0, ColumnCount, this)),
      m_reason(new QLabel(this)), m_refresh(new QPushButton(this))
{
    setObjectName(QStringLiteral("Form_PortOverview"));
    m_table->setObjectName(QStringLiteral("Grid_Ports"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_reason->setObjectName(QStringLiteral("Label_Reason"));
    m_reason->setWordWrap(true);
    m_reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_reason->setMinimumHeight(48);
    m_refresh->setObjectName(QStringLiteral("Button_Refresh"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_refresh, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_refresh, &QPushButton::clicked, this, &TForm_PortOverview::Refresh);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &TForm_PortOverview::showReason);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(m_reason);
    layout->addWidget(buttons);
    resize(900, 520);
    ApplyTexts();
}

void TForm_PortOverview::ApplyTexts()
{
    setWindowTitle(pickText(QStringLiteral("Schnittstellen"), QStringLiteral("Ports")));
    m_table->setHorizontalHeaderLabels(
        {QStringLiteral("Port"), pickText(QStringLiteral("Gerät"), QStringLiteral("Device")),
         pickText(QStringLiteral("Fester Name"), QStringLiteral("Stable name")),
         pickText(QStringLiteral("Beschreibung"), QStringLiteral("Description")),
         pickText(QStringLiteral("Hersteller"), QStringLiteral("Maker")), QStringLiteral("USB"),
         pickText(QStringLiteral("Zustand"), QStringLiteral("State"))});
    m_table->setAccessibleName(windowTitle());
    m_refresh->setText(pickText(QStringLiteral("Aktualisieren"), QStringLiteral("Refresh")));
}

void TForm_PortOverview::showEvent(QShowEvent *event)
{
    ApplyTexts();
    Refresh();
    QDialog::showEvent(event);
}

void TForm_PortOverview::Refresh()
{
    const QList<PortReport> reports = ExplainPorts(m_manager);
    m_table->setRowCount(int(reports.size()));
    m_reasons.clear();
    for (int row = 0; row < reports.size(); ++row) {
        const PortReport &r = reports.at(row);
        const QStringList cells{QStringLiteral("COM%1").arg(r.number),
                                r.target,
                                r.path != r.target ? r.path : QString(),
                                r.description,
                                r.manufacturer,
                                r.UsbIds(),
                                r.StateText().picked()};
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            if (column == State)
                item->setForeground(stateColour(r.state));
            m_table->setItem(row, column, item);
        }
        m_reasons << r.Reason().picked();
    }
    m_table->resizeColumnsToContents();
    showReason();
}

void TForm_PortOverview::showReason()
{
    const int row = m_table->currentRow();
    m_reason->setText(row >= 0 ? m_reasons.value(row) : QString());
}
