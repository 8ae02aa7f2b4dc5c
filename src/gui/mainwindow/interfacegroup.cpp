/*
 * The group of the serial interface: a port chooser, a fix-port box, two LEDs, and receive and
 * send buttons with help buttons and Ctrl+R/Ctrl+T keys. User actions go to m_commands, whose
 * StateChanged drives the enabling and the tooltips, while the window enables buttons and LEDs
 * through the set… methods. Each refresh rebuilds the port list from m_manager and colours every
 * port; m_shownListed and m_portReports, indexed by port minus one, remember what was shown. The
 * device arrival and removal handlers registered on the manager use that record to offer newly
 * appeared ports and to update the list.
 */
#include "gui/mainwindow/interfacegroup.h"

#include "base/language.h"
#include "base/prompt.h"
#include "commands/currentsetup.h"
#include "commands/linkhints.h"
#include "editor/windowtexts.h"
#include "gui/widgets/tled.h"
#include "gui/widgets/tnkr_combobox.h"
#include "link/portmap.h"
#include "link/tcommanager.h"
#include "link/tserial.h"
#include "model/tobject_quorix.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalBlocker>

namespace {

// Green for a port the manager lists, red for one it does not.
const QColor kListed(0, 128, 0);
const QColor kNotListed(255, 0, 0);
// There, but this program may not or cannot open it now.
const QColor kRefused(200, 100, 0);

// The buttons show their captions' bold markup as a bold font.
void setCaption(QPushButton *button, const QString &markup)
{
    // The pattern drops every tag. Bold is used if the markup holds <B> in any case, and the
    // accessible name is the plain text.
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = markup;
    text.remove(tags);
    QFont font = button->font();
    font.setBold(markup.contains(QLatin1String("<B>"), Qt::CaseInsensitive));
    button->setFont(font);
    button->setText(text);
    button->setAccessibleName(text);
}

QPushButton *helpButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("?"), parent);
    button->setObjectName(name);
    // The fixed width keeps the "?" button small beside its wide partner.
    button->setFixedWidth(26);
    return button;
}

} // namespace

TInterfaceGroup::TInterfaceGroup(CurrentSetup &setup, TCOMManager &manager,
                                 ControllerCommandsView &window, QWidget *parent)
    : QGroupBox(parent), m_setup(setup), m_manager(manager), m_window(window),
      m_deviceManager(new QPushButton(this)), m_portLabel(new QLabel(this)),
      m_ports(new TNKR_ComboBox(this)), m_fixPort(new QCheckBox(this)),
      m_portLed(new TLed(this, QColor(0, 200, 0))), m_portLedLabel(new QLabel(this)),
      m_readWriteLed(new TLed(this, QColor(255, 210, 0))), m_readWriteLabel(new QLabel(this)),
      m_receive(new QPushButton(this)), m_send(new QPushButton(this)),
      m_receiveHelp(helpButton(QStringLiteral("BitBtn_Receive_Help"), this)),
      m_sendHelp(helpButton(QStringLiteral("BitBtn_Send_Help"), this)),
      m_commands(setup, manager, *this)
{
    setObjectName(QStringLiteral("GroupBox_Interface"));
    m_deviceManager->setObjectName(QStringLiteral("HTMLB_DeviceManager"));
    m_portLabel->setObjectName(QStringLiteral("Label_COMPort"));
    m_portLabel->setText(QStringLiteral("COM Port"));
    m_portLabel->setBuddy(m_ports);
    m_ports->setObjectName(QStringLiteral("NKR_ComboBox_COM"));
    m_ports->setAccessibleName(QStringLiteral("COM Port"));
    m_fixPort->setObjectName(QStringLiteral("CheckB_EnableCOM"));
    m_fixPort->setText(QStringLiteral("Fix Port"));
    m_portLed->setObjectName(QStringLiteral("ComLed_Connected"));
    m_portLedLabel->setObjectName(QStringLiteral("Label_Connected"));
    m_portLedLabel->setBuddy(m_portLed);
    m_readWriteLed->setObjectName(QStringLiteral("ComLed_ReadWrite"));
    m_readWriteLabel->setObjectName(QStringLiteral("Label_ReadWriteData"));
    m_readWriteLabel->setBuddy(m_readWriteLed);
    m_receive->setObjectName(QStringLiteral("BitBtn_Receive"));
    m_send->setObjectName(QStringLiteral("BitBtn_Send"));
    m_receive->setMinimumWidth(150);
    m_send->setMinimumWidth(130);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_deviceManager);
    layout->addSpacing(8);
    layout->addWidget(m_portLabel);
    layout->addWidget(m_ports);
    layout->addWidget(m_fixPort);
    layout->addSpacing(8);
    layout->addWidget(m_portLed);
    layout->addWidget(m_portLedLabel);
    layout->addWidget(m_readWriteLed);
    layout->addWidget(m_readWriteLabel);
    layout->addStretch();
    layout->addWidget(m_receive);
    layout->addWidget(m_receiveHelp);
    layout->addSpacing(6);
    layout->addWidget(m_send);
    layout->addWidget(m_sendHelp);

    // The list is filled from what the manager already knows, without a rescan.
    RefreshPortList(false);

    // Toggled rather than clicked: a screen reader's toggle action changes the box without a
    // click and must fix or free the port all the same.
    connect(m_fixPort, &QCheckBox::toggled, this,
            [this](bool ticked) { m_commands.FixPortClicked(ticked); });
    connect(m_receive, &QPushButton::clicked, this, [this] { m_commands.ReceiveClicked(); });
    connect(m_send, &QPushButton::clicked, this, [this] { m_commands.SendClicked(); });
    // A read or a change of port would replace the data while they go out.
    connect(&m_commands, &ControllerCommands::StateChanged, this, [this](LinkState state) {
        // Only a change between writing and not writing matters. After writing, receive comes back
        // only if the port is fixed.
        const bool writing = state == LinkState::Writing;
        if (writing == m_writing)
            return;
        m_writing = writing;
        m_fixPort->setEnabled(!writing);
        m_receive->setEnabled(!writing && m_fixPort->isChecked());
    });
    connect(m_ports, &QComboBox::activated, this, &TInterfaceGroup::portChosen);
    connect(m_deviceManager, &QPushButton::clicked, this, &TInterfaceGroup::deviceManagerRequested);
    // Tab goes from control to control; F1 on a control opens what its help button opens.
    m_receiveHelp->setFocusPolicy(Qt::NoFocus);
    m_sendHelp->setFocusPolicy(Qt::NoFocus);
    // Keys of the window for the two buttons (a button's own shortcut would be replaced
    // with every caption it shows).
    for (QPushButton *button : {m_receive, m_send}) {
        auto *key = new QShortcut(
            QKeySequence(Qt::CTRL | (button == m_receive ? Qt::Key_R : Qt::Key_T)), this);
        key->setObjectName(button->objectName() + QStringLiteral("_Key"));
        connect(key, &QShortcut::activated, button, &QPushButton::click);
        (button == m_receive ? m_receiveKey : m_sendKey) = key;
    }
    connect(m_receiveHelp, &QPushButton::clicked, this,
            [this] { Q_EMIT helpRequested(QStringLiteral("Receive")); });
    connect(m_sendHelp, &QPushButton::clicked, this,
            [this] { Q_EMIT helpRequested(QStringLiteral("Send")); });
    connect(&m_commands, &ControllerCommands::StateChanged, this,
            &TInterfaceGroup::updateButtonHints);
    // The handlers capture this, so the manager calls back into this group.
    m_manager.SetArrivalHandler([this] { deviceArrived(); });
    m_manager.SetRemovalHandler([this] { deviceRemoved(); });

    // Both buttons wait until the window allows them. ApplyTexts runs afterwards, so the first
    // tooltips give the reasons for waiting.
    m_receive->setEnabled(false);
    m_send->setEnabled(false);
    ApplyTexts();
}

void TInterfaceGroup::ApplyTexts()
{
    setTitle(pickText(QStringLiteral("Schnittstelle"), QStringLiteral("Interface")));
    setCaption(m_deviceManager, pickText(QStringLiteral("<B>Geräte Manager</B>"),
                                         QStringLiteral("<B>Device Manager</B>")));
    m_portLedLabel->setText(pickText(QStringLiteral("COM aktiv"), QStringLiteral("Port activ")));
    m_portLed->setAccessibleName(m_portLedLabel->text());
    m_readWriteLabel->setText(
        pickText(QStringLiteral("Lesen/Schreiben"), QStringLiteral("Read/Write")));
    m_readWriteLed->setAccessibleName(m_readWriteLabel->text());
    // The receive caption depends on the read phase kept in m_caption.
    setCaption(m_receive, receiveCaptionText(m_caption));
    setCaption(m_send,
               pickText(QStringLiteral("<B>Daten senden</B>"), QStringLiteral("<B>Send Data</B>")));
    const QString help = helpButtonHint().picked();
    // Set after the captions, because each help button's name includes its button's current text.
    m_receiveHelp->setAccessibleName(help + QStringLiteral(": ") + m_receive->text());
    m_sendHelp->setAccessibleName(help + QStringLiteral(": ") + m_send->text());
    showPortHints();
    updateButtonHints();
    m_receiveHelp->setToolTip(help);
    m_sendHelp->setToolTip(help);
}

std::optional<QString> TInterfaceGroup::helpTopicOf(const QWidget *widget) const
{
    // A button and its help button share a topic, so F1 on either opens the same help.
    if (widget == m_receive || widget == m_receiveHelp)
        return QStringLiteral("Receive");
    if (widget == m_send || widget == m_sendHelp)
        return QStringLiteral("Send");
    return std::nullopt;
}

void TInterfaceGroup::ResetFixPort()
{
    {
        // The blocker keeps this unticking from calling FixPortClicked; its scope ends before the
        // other controls change.
        const QSignalBlocker quiet(m_fixPort);
        m_fixPort->setChecked(false);
    }
    m_ports->setEnabled(true);
    // With the port freed, the list can be changed again and reading must wait.
    m_receive->setEnabled(false);
    updateButtonHints();
}

void TInterfaceGroup::RefreshPortList(bool rescan)
{
    if (rescan)
        m_manager.Rescan();
    // The selected port is read before Clear so it can be selected again after the rebuild.
    const int selected = m_setup.Link.ComPort;
    m_ports->BeginUpdate();
    m_ports->Clear();
    m_shownListed.clear();
    m_portReports.clear();
    // Every port from 1 to MaxPort is added, listed or not, so item i stands for port i + 1.
    // Unlisted ports are red, listed but refused ones orange, and the rest green.
    for (int n = 1; n <= PortMap::MaxPort; ++n) {
        m_shownListed.append(m_manager.HasPort(n));
        m_portReports.append(ExplainPortBriefly(m_manager, n));
        const QColor colour = !m_shownListed.last()            ? kNotListed
                              : m_portReports.last().Refused() ? kRefused
                                                               : kListed;
        m_ports->AddItem(QString::number(n), n, colour, true);
    }
    m_ports->EndUpdate();
    m_ports->SelectId(selected);
    showPortHints();
    colourPortLabel();
}

void TInterfaceGroup::showPortHints()
{
    // The loop is bounded by both lists, so a list of another size cannot index past either.
    for (int i = 0; i < m_portReports.size() && i < m_ports->count(); ++i)
        m_ports->setItemData(i, PortEntryHint(m_portReports.at(i)).picked(), Qt::ToolTipRole);
}

void TInterfaceGroup::colourPortLabel()
{
    const int n = m_setup.Link.ComPort;
    QColor colour = m_manager.HasPort(n) ? kListed : kNotListed;
    QString hint;
    // A port outside the reports keeps its plain listed or unlisted colour and gets no hint.
    if (n >= 1 && n <= m_portReports.size()) {
        const PortReport &report = m_portReports.at(n - 1);
        if (colour == kListed && report.Refused())
            colour = kRefused;
        hint = PortEntryHint(report).picked();
    }
    m_ports->setToolTip(hint);
    m_ports->setAccessibleDescription(hint);
    const QString sheet = QStringLiteral("color: %1;").arg(colour.name());
    // Setting a style sheet polishes the label anew even when it is the same.
    if (m_portLabel->styleSheet() != sheet)
        m_portLabel->setStyleSheet(sheet);
}

void TInterfaceGroup::portChosen()
{
    const int n = m_ports->SelectedId();
    // An id outside 1..MaxPort leaves the port unchanged, but the label is still recoloured.
    if (n >= 1 && n <= PortMap::MaxPort)
        m_setup.Link.ComPort = n;
    colourPortLabel();
}

void TInterfaceGroup::deviceArrived()
{
    // Only while the port is not fixed: each port that was absent at the last refresh, is present
    // now and is not the current one is offered. An accepted offer changes ComPort, so later ports
    // are compared with the new one. The refresh afterwards updates m_shownListed and selects
    // ComPort.
    if (!m_fixPort->isChecked()) {
        for (int n = 1; n <= PortMap::MaxPort; ++n) {
            // value() returns false past the end of the list, so such a port counts as absent
            // before.
            const bool shownAbsent = !m_shownListed.value(n - 1);
            if (!shownAbsent || !m_manager.HasPort(n) || n == m_setup.Link.ComPort)
                continue;
            offerPort(n);
        }
    }
    RefreshPortList(false);
}

bool TInterfaceGroup::offerPort(int n)
{
    // A port the user cannot open is not offered: what stands in the way is said instead,
    // in the words of the port overview.
    const PortReport report = ExplainPortBriefly(m_manager, n);
    // A refused port only gets a notice and returns false, so the caller keeps the old port.
    if (report.Refused()) {
        prompt().inform(pickText(QStringLiteral("Neues Gerät an COM Port %1 gefunden, es kann "
                                                "aber nicht benutzt werden:\n"),
                                 QStringLiteral("New device found at COM port %1, but it cannot "
                                                "be used:\n"))
                            .arg(n) +
                        report.Reason().picked());
        return false;
    }
    if (prompt().ask(PromptKind::Information,
                     pickText(QStringLiteral("Neues Gerät an COM Port %1 gefunden!\n"
                                             "Wollen Sie dieses benutzen?")
                                  .arg(n),
                              QStringLiteral("New device found at COM port %1!\n"
                                             "Do you want to use it?")
                                  .arg(n)),
                     PromptButton::Yes | PromptButton::No) != PromptButton::Yes)
        return false;
    // Only Yes changes the port. The caller refreshes the list to show the choice.
    m_setup.Link.ComPort = n;
    return true;
}

void TInterfaceGroup::OfferSingleAdapter()
{
    const QList<int> ports = m_manager.Ports();
    // The offer is made only for exactly one port, while the current port is missing and the port
    // is not fixed.
    if (ports.size() != 1 || m_manager.HasPort(m_setup.Link.ComPort) || m_fixPort->isChecked())
        return;
    if (offerPort(ports.first()))
        RefreshPortList(false);
}

void TInterfaceGroup::deviceRemoved()
{
    RefreshPortList(false);
    // After a removal, sending waits. If the serial link is active, the receive caption is shown
    // again for the current read phase.
    m_send->setEnabled(false);
    updateButtonHints();
    if (m_commands.Serial().Active())
        setCaption(m_receive, receiveCaptionText(m_caption));
}

void TInterfaceGroup::setReadAllowed(bool enabled)
{
    m_receive->setEnabled(enabled);
    updateButtonHints();
}

// An enabled button names what it does, a disabled one says why it waits; both name its key.
void TInterfaceGroup::updateButtonHints()
{
    // The keys as the desktop writes them in the language of the window.
    const auto keys = [](const QShortcut *key) -> QString {
        // PortableText gives "Ctrl+R"; in German it becomes "Strg+R", so the hint ends in "
        // (Strg+R)".
        QString text = key->key().toString(QKeySequence::PortableText);
        if (Language::isGerman())
            text.replace(QStringLiteral("Ctrl+"), QStringLiteral("Strg+"));
        return QStringLiteral(" (") + text + QLatin1Char(')');
    };
    const LinkState state = m_commands.State();
    // An enabled button names its action and a disabled one gives the reason from the link state;
    // each hint ends with its key.
    m_receive->setToolTip((m_receive->isEnabled()
                               ? pickText(QStringLiteral("Daten vom Regler lesen"),
                                          QStringLiteral("Read the data from the controller"))
                               : ReceiveDisabledReason(state, m_fixPort->isChecked()).picked()) +
                          keys(m_receiveKey));
    m_send->setToolTip((m_send->isEnabled()
                            ? pickText(QStringLiteral("Daten zum Regler senden"),
                                       QStringLiteral("Send the data to the controller"))
                            : SendDisabledReason(state).picked()) +
                       keys(m_sendKey));
}

void TInterfaceGroup::setPortFixAllowed(bool enabled)
{
    m_fixPort->setEnabled(enabled);
}

void TInterfaceGroup::setTransferActive(bool on)
{
    m_readWriteLed->setOn(on);
}

void TInterfaceGroup::pulseTransfer()
{
    // Each call flips the LED, so repeated calls make it blink.
    m_readWriteLed->toggle();
}

void TInterfaceGroup::setReadPhase(ReadPhase caption)
{
    // Kept so that ApplyTexts can show the same phase again in another language.
    m_caption = caption;
    setCaption(m_receive, receiveCaptionText(caption));
}

void TInterfaceGroup::setWriteAllowed(bool enabled)
{
    m_send->setEnabled(enabled);
    updateButtonHints();
}

void TInterfaceGroup::setPortOpen(bool on)
{
    m_portLed->setOn(on);
}

void TInterfaceGroup::setPortListEnabled(bool enabled)
{
    m_ports->setEnabled(enabled);
}
