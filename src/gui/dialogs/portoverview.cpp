/*
 * Shows one table row per port report from ExplainPorts, with the state cell coloured by
 * stateColour, and below the table the reason text of the selected row. Selecting a row also loads
 * its port number and device into the assignment controls, so Assign and Clear act on that row.
 * Both change the manager's mapping, rebuild the table through Refresh, select the port's row and
 * emit portsAssigned. Refresh keeps m_reasons parallel to the table rows, and showReason indexes
 * it by the current row. Texts are set at construction and again each time the window is shown.
 */
#include "gui/dialogs/portoverview.h"

#include "base/language.h"
#include "link/portmap.h"
#include "link/portreport.h"
#include "link/tcommanager.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column indices of the table; ColumnCount sizes the table and bounds the cell loop in Refresh.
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
    // Available and in use here show green, unassigned and absent show grey, and every other state
    // shows red.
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
      m_reason(new QLabel(this)), m_refresh(new QPushButton(this)), m_deviceLabel(new QLabel(this)),
      m_device(new QComboBox(this)), m_numberLabel(new QLabel(this)), m_number(new QComboBox(this)),
      m_assign(new QPushButton(this)), m_clear(new QPushButton(this))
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
    // Selectable so that the reason can be copied.
    m_reason->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_reason->setMinimumHeight(48);
    m_refresh->setObjectName(QStringLiteral("Button_Refresh"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_refresh, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_refresh, &QPushButton::clicked, this, &TForm_PortOverview::Refresh);
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &TForm_PortOverview::showReason);

    m_device->setObjectName(QStringLiteral("ComboBox_Device"));
    m_device->setEditable(true);
    // NoInsert keeps typed paths out of the item list, though the box still holds them as its
    // current text.
    m_device->setInsertPolicy(QComboBox::NoInsert);
    m_device->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_device->setMinimumContentsLength(30);
    m_deviceLabel->setBuddy(m_device);
    m_number->setObjectName(QStringLiteral("ComboBox_PortNumber"));
    // Each item's data holds its number, so item index n - 1 is port n. chosenNumber reads the
    // data, while showReason and the selectRow calls rely on this order.
    for (int n = 1; n <= PortMap::MaxPort; ++n)
        m_number->addItem(QStringLiteral("COM%1").arg(n), n);
    m_numberLabel->setBuddy(m_number);
    m_assign->setObjectName(QStringLiteral("Button_Assign"));
    m_clear->setObjectName(QStringLiteral("Button_Clear"));
    connect(m_assign, &QPushButton::clicked, this, &TForm_PortOverview::AssignChosen);
    connect(m_clear, &QPushButton::clicked, this, &TForm_PortOverview::ClearChosen);
    auto *assignRow = new QHBoxLayout;
    assignRow->addWidget(m_deviceLabel);
    assignRow->addWidget(m_device, 1);
    assignRow->addWidget(m_numberLabel);
    assignRow->addWidget(m_number);
    assignRow->addWidget(m_assign);
    assignRow->addWidget(m_clear);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table);
    layout->addWidget(m_reason);
    layout->addLayout(assignRow);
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
    m_deviceLabel->setText(pickText(QStringLiteral("&Gerät:"), QStringLiteral("&Device:")));
    m_device->setToolTip(pickText(QStringLiteral("Ein Adapter, den das System zeigt, oder ein "
                                                 "eingetippter Gerätepfad (z. B. /dev/ttyUSB0)"),
                                  QStringLiteral("An adapter the system shows, or a device path "
                                                 "typed in (e.g. /dev/ttyUSB0)")));
    m_numberLabel->setText(pickText(QStringLiteral("&Port:"), QStringLiteral("&Port:")));
    m_assign->setText(pickText(QStringLiteral("&Zuweisen"), QStringLiteral("&Assign")));
    m_assign->setToolTip(pickText(QStringLiteral("Das Gerät unter dieser Port-Nummer führen"),
                                  QStringLiteral("Reach the device under this port number")));
    m_clear->setText(pickText(QStringLiteral("&Freigeben"), QStringLiteral("C&lear")));
    m_clear->setToolTip(pickText(QStringLiteral("Die Port-Nummer wieder frei machen; ein "
                                                "eingesteckter Adapter erhält beim nächsten "
                                                "Suchen wieder eine Nummer"),
                                 QStringLiteral("Make the port number free again; an adapter "
                                                "that is plugged in gets a number again at the "
                                                "next search")));
}

// Texts and table are renewed at every showing, so the window reflects the language and the ports
// as they are at that moment.
void TForm_PortOverview::showEvent(QShowEvent *event)
{
    ApplyTexts();
    Refresh();
    QDialog::showEvent(event);
}

void TForm_PortOverview::Refresh()
{
    const QList<PortReport> reports = ExplainPorts(m_manager);
    // m_reasons is rebuilt in step with the rows, so entry i explains row i.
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
    fillDevices();
    showReason();
}

void TForm_PortOverview::fillDevices()
{
    // The box is refilled from the manager's current devices, but the text typed or taken from a
    // row is put back. The blocker keeps the clear and refill from emitting change signals
    // meanwhile.
    const QString typed = m_device->currentText();
    const QSignalBlocker blocker(m_device);
    m_device->clear();
    m_device->addItems(m_manager.Devices());
    m_device->setEditText(typed);
}

int TForm_PortOverview::chosenNumber() const
{
    // The port number stored with the chosen item, not its index.
    return m_number->currentData().toInt();
}

bool TForm_PortOverview::AssignChosen()
{
    const QString path = m_device->currentText().trimmed();
    const int n = chosenNumber();
    // An empty box and a path that is no character device fail the same check; the message then
    // tells which of the two happened.
    if (!PortMap::isCharacterDevice(path)) {
        m_reason->setText(
            path.isEmpty()
                ? pickText(QStringLiteral("Bitte ein Gerät wählen oder seinen Pfad eintippen."),
                           QStringLiteral("Please choose a device or type its path."))
                : pickText(QStringLiteral("\"%1\" ist kein serielles Gerät: nicht vorhanden "
                                          "oder keine Gerätedatei. Ist der Adapter "
                                          "eingesteckt?"),
                           QStringLiteral("\"%1\" is no serial device: not there or no device "
                                          "file. Is the adapter plugged in?"))
                      .arg(path));
        // Nothing is assigned when the check fails, and the manager is left unchanged.
        return false;
    }
    m_manager.AssignDevice(n, path);
    Refresh();
    // Puts the selection on the row of the port just changed, relying on row n - 1 being port n.
    m_table->selectRow(n - 1);
    Q_EMIT portsAssigned();
    return true;
}

void TForm_PortOverview::ClearChosen()
{
    const int n = chosenNumber();
    // Clearing needs no device check; the number is freed whatever it led to.
    m_manager.ClearPort(n);
    Refresh();
    m_table->selectRow(n - 1);
    Q_EMIT portsAssigned();
}

void TForm_PortOverview::showReason()
{
    const int row = m_table->currentRow();
    // value() yields an empty text for a row without a reason entry, so the label shows nothing
    // instead of indexing past the list.
    m_reason->setText(row >= 0 ? m_reasons.value(row) : QString());
    // The chosen row is what the assignment below works on.
    if (row >= 0) {
        m_number->setCurrentIndex(row);
        // The stable name is preferred over the device column; when both are empty, the device
        // text already in the box stays as it was.
        if (const QTableWidgetItem *device = m_table->item(row, StableName);
            device && !device->text().isEmpty())
            m_device->setEditText(device->text());
        else if (const QTableWidgetItem *target = m_table->item(row, Device);
                 target && !target->text().isEmpty())
            m_device->setEditText(target->text());
    }
}
