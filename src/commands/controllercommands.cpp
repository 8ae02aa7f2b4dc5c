#include "commands/controllercommands.h"

#include "base/language.h"
#include "base/prompt.h"
#include "commands/currentsetup.h"
#include "commands/programsettingsio.h"
#include "commands/setupbackups.h"
#include "commands/setupfilecommands.h"
#include "datalog/logrecords.h"
#include "link/receiveprotocol.h"
#include "link/tcommanager.h"
#include "link/transmitprotocol.h"
#include "link/tserial.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QDateTime>

namespace {

constexpr int TempProtectionOffBit = 0;

QString sendDataReadyHtml()
{
    return statusMarkup(
        pickText(QStringLiteral("Daten wurden gesendet!"), QStringLiteral("Send data ready!")));
}

} // namespace

ControllerCommands::ControllerCommands(CurrentSetup &setup, TCOMManager &manager,
                                       ControllerCommandsView &view, QObject *parent)
    : QObject(parent), m_setup(setup), m_manager(manager), m_view(view),
      m_serial(std::make_unique<TSerial>(&manager)),
      m_receiver(std::make_unique<ReceiveProtocol>(setup.data(), *m_serial, view)),
      m_transmitter(std::make_unique<TransmitProtocol>(setup.data(), *m_serial, view))
{
    m_receiver->SetBackup(&setup.backup());
    connect(m_receiver.get(), &ReceiveProtocol::BlockStarted, this,
            [this] { setState(LinkState::Receiving); });
    connect(m_receiver.get(), &ReceiveProtocol::ReadFinished, this, [this] {
        if (!m_lastRead)
            m_lastRead = std::make_unique<TObject_Quorix>();
        m_lastRead->CopyFrom(m_setup.data());
        setState(LinkState::IdleWithData);
        Q_EMIT ReadFinished();
    });
    connect(m_receiver.get(), &ReceiveProtocol::ReadAborted, this, [this] {
        setState(LinkState::Idle);
        Q_EMIT ReadAborted();
    });
    connect(m_transmitter.get(), &TransmitProtocol::WriteFinished, this,
            &ControllerCommands::afterWrite);
}

ControllerCommands::~ControllerCommands() = default;

bool ControllerCommands::Writing() const
{
    return m_setup.data().Writing;
}

void ControllerCommands::setState(LinkState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT StateChanged(state);
}

QString ControllerCommands::portUnavailableText() const
{
    const QString port = QStringLiteral("COM") + QString::number(m_setup.data().ComPort);
    return pickText(port + QStringLiteral(" Schnittstelle momentan nicht verfügbar!"),
                    port + QStringLiteral(" port not available at the moment"));
}

bool ControllerCommands::openPort()
{
    TObject_Quorix &data = m_setup.data();
    if (m_serial->COMPort() != data.ComPort) {
        m_serial->SetCOMPort(data.ComPort);
        if (m_serial->COMPort() != data.ComPort)
            prompt().error(pickText(QStringLiteral("COM Port konnte nicht gesetzt werden!"),
                                    QStringLiteral("COM Port could not set!")));
    }
    m_serial->SetActive(true);
    return m_serial->Active();
}

void ControllerCommands::closePort()
{
    m_serial->SetActive(false);
    m_view.setPortLed(false);
}

void ControllerCommands::FixPortClicked(bool ticked)
{
    if (Writing())
        return;
    if (ticked) {
        m_view.setPortListEnabled(false);
    } else {
        const bool wasOpen = m_serial->Active();
        if (m_receiver->IsActive())
            m_receiver->CancelRead();
        if (wasOpen)
            closePort();
        m_view.refreshPortList(wasOpen);
        m_view.setReceiveCaption(ReceiveCaption::Idle);
        m_view.setReadWriteLed(false);
        m_view.setPortListEnabled(true);
        m_view.setSendButtonEnabled(false);
        setState(LinkState::Idle);
    }
    m_view.setReceiveButtonEnabled(ticked);
}

ControllerCommands::Start ControllerCommands::ReceiveClicked()
{
    if (Writing())
        return Start::Refused;
    if (m_serial->Active()) {
        Cancel();
        return Start::Refused;
    }
    return Read();
}

void ControllerCommands::Cancel()
{
    closePort();
    m_receiver->CancelRead();
    m_view.refreshPortList(true);
    m_view.setReceiveCaption(ReceiveCaption::Idle);
    m_view.setReadWriteLed(false);
    m_setup.data().CopyFrom(m_setup.backup());
    m_setup.CurrentFileName = m_fileNameBeforeRead;
    m_view.showAllData();
    setState(LinkState::Idle);
}

ControllerCommands::Start ControllerCommands::Read()
{
    if (Writing())
        return Start::Refused;
    if (m_files && !m_files->ResolveSaveChanges())
        return Start::Refused;
    TObject_Quorix &data = m_setup.data();
    m_setup.backup().CopyFrom(data);
    m_fileNameBeforeRead = m_setup.CurrentFileName;
    m_view.setSendButtonEnabled(false);

    m_view.setReceiveCaption(ReceiveCaption::CheckPort);
    m_manager.Rescan();
    if (!m_manager.HasPort(data.ComPort)) {
        prompt().inform(portUnavailableText());
        m_view.setReceiveCaption(ReceiveCaption::Idle);
        return Start::PortMissing;
    }

    // The port is opened before the data are cleared for the block: a port that cannot be
    // opened ends the read after its message, so that nothing waits for a block that cannot
    // come and the data, the file name and the buttons stay as they were.
    if (!openPort()) {
        prompt().error(m_serial->NotConnectedMessage());
        m_view.setPortLed(false);
        m_view.setReceiveCaption(ReceiveCaption::Idle);
        m_view.setSendButtonEnabled(m_state == LinkState::IdleWithData);
        return Start::OpenFailed;
    }
    m_view.setReceiveCaption(ReceiveCaption::Waiting);
    m_setup.CurrentFileName.clear();
    data.Reset();
    m_view.showAllData();
    m_view.clearLog();
    m_receiver->PrepareRead();
    m_view.setPortLed(true);
    setState(LinkState::Waiting);
    if (m_setup.Settings.Settings.ShowConnectMessage)
        m_view.showConnectHint();
    return Start::Started;
}

ControllerCommands::Start ControllerCommands::SendClicked()
{
    if (Writing() || m_receiver->IsActive())
        return Start::Refused;
    TObject_Quorix &data = m_setup.data();
    if (m_setup.Settings.Settings.ShowTempOffWarning &&
        data.GetParamBit(ParamId::Reserved, TempProtectionOffBit) == 1 &&
        prompt().ask(PromptKind::Warning,
                     pickText(QStringLiteral("Temperaturschutz ist deaktiviert!\nDaten trotzdem "
                                             "senden (Garantie verfällt)?"),
                              QStringLiteral("Temperature protection is deaktivated\nSend data "
                                             "anyway(loose warranty)?")),
                     PromptButton::Yes | PromptButton::No) != PromptButton::Yes) {
        prompt().inform(pickText(QStringLiteral("Daten wurden NICHT gesendet!"),
                                 QStringLiteral("Data sending cancelled!")));
        return Start::Refused;
    }
    if (!data.CheckBrakeRange())
        return Start::Refused;
    if (!keepBackup())
        return Start::BackupFailed;
    if (!openPort()) {
        m_view.setPortLed(false);
        const QString reason = m_serial->OpenFailureHint();
        prompt().inform(portUnavailableText() +
                        (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason));
        return Start::OpenFailed;
    }
    m_view.setPortLed(true);
    setState(LinkState::Writing);
    m_transmitter->Start();
    return Start::Started;
}

bool ControllerCommands::keepBackup()
{
    m_lastBackup.clear();
    if (!m_backups || !m_lastRead)
        return true;
    QString error;
    if (m_backups->Save(*m_lastRead, QDateTime::currentDateTime(), m_lastBackup, error))
        return true;
    m_lastBackup.clear();
    prompt().error(pickText(QStringLiteral("Die Reglerdaten konnten nicht gesichert werden, "
                                           "daher wurde nichts gesendet:\n"),
                            QStringLiteral("The controller's settings could not be backed up, "
                                           "so nothing was sent:\n")) +
                   error);
    return false;
}

void ControllerCommands::afterWrite(bool ok)
{
    closePort();
    m_view.setSendButtonEnabled(false);
    m_view.showAllData();
    bool logged = false;
    if (m_setup.Log) {
        logged = InsertLogRecord(m_setup.data(), *m_setup.Log) == DbDone;
        m_view.dataLogChanged();
    }
    m_view.setReadWriteLed(false);
    m_view.showStatus(sendDataReadyHtml());
    setState(LinkState::Idle);
    Q_EMIT WriteFinished(ok, logged);
}

bool ControllerCommands::CloseRequested()
{
    if (Writing()) {
        prompt().inform(pickText(QStringLiteral("Schreibvorgang nicht fertig!"),
                                 QStringLiteral("Write to controller not ready!")));
        return false;
    }
    const bool close = prompt().ask(PromptKind::Information,
                                    pickText(QStringLiteral("Wollen Sie die Anwendung wirklich "
                                                            "schließen?"),
                                             QStringLiteral("Do you really want to close the "
                                                            "application?")),
                                    PromptButton::Yes | PromptButton::No) == PromptButton::Yes;
    if (close) {
        m_setup.Settings.LastComPort = quint8(m_setup.data().ComPort);
        SaveProgramSettings(m_setup.config(), m_setup.data(), m_setup.Settings);
        if (m_files && !m_files->ResolveSaveChanges())
            return false;
    }
    if (m_receiver->IsActive())
        m_receiver->CancelRead();
    closePort();
    if (!close)
        setState(LinkState::Idle);
    return close;
}
