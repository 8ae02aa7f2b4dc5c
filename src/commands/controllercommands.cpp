/*
 * Runs the read and write commands on the one setup the window edits. The constructor builds the
 * serial port and the receive and transmit protocols over the same setup data, link state and
 * port, and the receiver's signals move the link state on. Read keeps a backup and the file name,
 * opens the port, clears the data to defaults and waits. The receiver's ReadFinished then keeps a
 * copy of the block as m_lastRead, notes its fault and records the run. SendClicked asks its
 * questions, writes a backup of m_lastRead, marks guarded changes and starts the transmitter, and
 * afterWrite logs the result and offers next steps.
 */
#include "commands/controllercommands.h"

#include "base/language.h"
#include "base/prompt.h"
#include "commands/currentsetup.h"
#include "commands/programsettingsio.h"
#include "commands/setupbackups.h"
#include "commands/setupfilecommands.h"
#include "datalog/logrecords.h"
#include "datalog/opendatabase.h"
#include "link/controllerblock.h"
#include "link/framecontent.h"
#include "link/portreport.h"
#include "link/receiveprotocol.h"
#include "link/tcommanager.h"
#include "link/transmitprotocol.h"
#include "link/tserial.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// Bit of the Reserved parameter that SendClicked tests: a value of 1 there means the temperature
// protection is off.
constexpr int TempProtectionOffBit = 0;

QString sendDataReadyHtml()
{
    return statusMarkup(
        pickText(QStringLiteral("Daten wurden gesendet!"), QStringLiteral("Send data ready!")));
}

// What was wrong with the block a read received, empty for a whole one: a length the
// controller never sends, or a 77-byte block whose checksum does not match.
QString blockFault(const ReadState &read)
{
    const int count = read.RxCount;
    // A length the controller never sends is a fault even before any checksum is looked at; for
    // example, 50 bytes gives "50 bytes instead of 17, 43 or 77".
    if (!ControllerBlock::isKnownLength(count))
        return pickText(QStringLiteral("%1 Bytes statt 17, 43 oder 77"),
                        QStringLiteral("%1 bytes instead of 17, 43 or 77"))
            .arg(count);
    // Only a Bad check result is a fault; any other result leaves the block whole and the fault
    // empty.
    if (ControllerBlock::check(read.RxBytes, count) != ControllerBlock::Check::Bad)
        return {};
    return pickText(QStringLiteral("die Prüfsumme stimmt nicht"),
                    QStringLiteral("its checksum is wrong"));
}

QString sendDataFailedHtml()
{
    return statusMarkup(
        pickText(QStringLiteral("Senden fehlgeschlagen!"), QStringLiteral("Sending data failed!")));
}

} // namespace

// The receiver and the transmitter both work on setup.data() and setup.Link through the one
// TSerial, so a read fills the very data a later write sends.
ControllerCommands::ControllerCommands(CurrentSetup &setup, TCOMManager &manager,
                                       ControllerCommandsView &view, QObject *parent)
    : QObject(parent), m_setup(setup), m_manager(manager), m_view(view),
      m_serial(std::make_unique<TSerial>(&manager)),
      m_receiver(std::make_unique<ReceiveProtocol>(setup.data(), setup.Link, *m_serial, view)),
      m_transmitter(std::make_unique<TransmitProtocol>(setup.data(), setup.Link, *m_serial, view))
{
    // Hands the receiver the copy that Read fills from the data before it clears them.
    m_receiver->SetBackup(&setup.backup());
    connect(m_receiver.get(), &ReceiveProtocol::BlockStarted, this,
            [this] { setState(LinkState::Receiving); });
    connect(m_receiver.get(), &ReceiveProtocol::ReadFinished, this, [this] {
        if (!m_lastRead)
            m_lastRead = std::make_unique<TObject_Quorix>();
        // m_lastRead is created on the first finished read and is then reused; it is what
        // keepBackup saves and what markGuardedChanges compares against.
        m_lastRead->CopyFrom(m_setup.data());
        // Must come before recordRun, which records nothing when the fault is not empty.
        m_lastBlockFault = blockFault(m_setup.Link.Read);
        // A finished read makes the old edits obsolete, so Cancel or an abort no longer puts them
        // back; the edit history starts again from the data just read.
        m_editsBeforeRead.reset();
        m_setup.Edits.restart(m_setup.data(), true);
        setState(LinkState::IdleWithData);
        recordRun();
        Q_EMIT ReadFinished();
    });
    // Only the edits and the state go back here; the data are not copied back from the backup,
    // unlike in Cancel.
    connect(m_receiver.get(), &ReceiveProtocol::ReadAborted, this, [this] {
        restoreEditsBeforeRead();
        setState(LinkState::Idle);
        Q_EMIT ReadAborted();
    });
    connect(m_transmitter.get(), &TransmitProtocol::WriteFinished, this,
            &ControllerCommands::afterWrite);
    // A failed write is told with its next steps, after the window has caught up with it.
    m_transmitter->SetReportFailure(false);
}

ControllerCommands::~ControllerCommands() = default;

void ControllerCommands::setStopwatch(std::unique_ptr<Stopwatch> stopwatch)
{
    m_receiver->SetStopwatch(std::move(stopwatch));
}

bool ControllerCommands::Writing() const
{
    return m_setup.Link.Writing;
}

// StateChanged is emitted only on a real change, so setting the same state twice sends one signal.
void ControllerCommands::setState(LinkState state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT StateChanged(state);
}

QString ControllerCommands::portUnavailableText() const
{
    // The port number becomes part of the text, for example ComPort 5 gives "COM5 port not
    // available at the moment".
    const QString port = QStringLiteral("COM") + QString::number(m_setup.Link.ComPort);
    return pickText(port + QStringLiteral(" Schnittstelle momentan nicht verfügbar!"),
                    port + QStringLiteral(" port not available at the moment"));
}

// The port is set again only when it differs; if setting it fails, an error is shown, but
// activation is still tried and Active() decides the result.
bool ControllerCommands::openPort()
{
    const int port = m_setup.Link.ComPort;
    if (m_serial->COMPort() != port) {
        m_serial->SetCOMPort(port);
        if (m_serial->COMPort() != port)
            prompt().error(pickText(QStringLiteral("COM Port konnte nicht gesetzt werden!"),
                                    QStringLiteral("COM Port could not set!")));
    }
    m_serial->SetActive(true);
    return m_serial->Active();
}

void ControllerCommands::closePort()
{
    m_serial->SetActive(false);
    m_view.setPortOpen(false);
}

// Ignored while a write runs. Ticking locks the port list; unticking cancels any read, closes an
// open port, resets the view and returns to Idle, without a block.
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
        m_view.portsChanged(wasOpen);
        m_view.setReadPhase(ReadPhase::Idle);
        m_view.setTransferActive(false);
        m_view.setPortListEnabled(true);
        m_view.setWriteAllowed(false);
        setState(LinkState::Idle);
    }
    // The read button follows the tick: it is enabled only while the port is fixed.
    m_view.setReadAllowed(ticked);
}

ControllerCommands::Start ControllerCommands::ReceiveClicked()
{
    if (Writing())
        return Start::Refused;
    // An open port means a read is waiting or receiving, so the button acts as cancel; the result
    // is Refused even though the cancel took place.
    if (m_serial->Active()) {
        Cancel();
        return Start::Refused;
    }
    return Read();
}

void ControllerCommands::Cancel()
{
    // The port is closed before the read is cancelled, then the data, the file name and the edits
    // from before the read are put back.
    closePort();
    m_receiver->CancelRead();
    m_view.portsChanged(true);
    m_view.setReadPhase(ReadPhase::Idle);
    m_view.setTransferActive(false);
    m_setup.data().CopyFrom(m_setup.backup());
    m_setup.CurrentFileName = m_fileNameBeforeRead;
    restoreEditsBeforeRead();
    m_view.dataChanged();
    setState(LinkState::Idle);
}

ControllerCommands::Start ControllerCommands::Read()
{
    if (Writing())
        return Start::Refused;
    // Without file commands there is no save question, and the read goes on.
    if (m_files && !m_files->ResolveSaveChanges())
        return Start::Refused;
    TObject_Quorix &data = m_setup.data();
    // The backup is taken before anything else changes, so Cancel can restore exactly these data.
    m_setup.backup().CopyFrom(data);
    m_fileNameBeforeRead = m_setup.CurrentFileName;
    m_view.setWriteAllowed(false);

    m_view.setReadPhase(ReadPhase::CheckPort);
    // The port list is scanned again first, so that HasPort sees a port plugged in since the last
    // scan.
    m_manager.Rescan();
    if (!m_manager.HasPort(m_setup.Link.ComPort)) {
        const QString reason =
            ExplainPortBriefly(m_manager, m_setup.Link.ComPort).Reason().picked();
        prompt().inform(portUnavailableText() +
                        (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason));
        m_view.setReadPhase(ReadPhase::Idle);
        return Start::PortMissing;
    }

    // The port is opened before the data are cleared for the block: a port that cannot be
    // opened ends the read after its message, so that nothing waits for a block that cannot
    // come and the data, the file name and the buttons stay as they were.
    if (!openPort()) {
        prompt().error(m_serial->NotConnectedMessage());
        m_view.setPortOpen(false);
        m_view.setReadPhase(ReadPhase::Idle);
        // Sending is allowed again only if a block had been read before this attempt.
        m_view.setWriteAllowed(m_state == LinkState::IdleWithData);
        return Start::OpenFailed;
    }
    m_view.setReadPhase(ReadPhase::Waiting);
    m_setup.CurrentFileName.clear();
    // The data become defaults built with the standard pole count while they wait for the block.
    data.Reset(m_setup.Settings.StdPoles);
    // The save question has just been answered: the defaults that wait for the block are
    // nothing to save.
    m_editsBeforeRead = m_setup.Edits;
    m_setup.Edits.restart(data, true);
    m_view.dataChanged();
    m_view.startLog();
    m_receiver->PrepareRead();
    m_view.setPortOpen(true);
    setState(LinkState::Waiting);
    // The hint is shown only when the program settings ask for it.
    if (m_setup.Settings.Settings.ShowConnectMessage)
        m_view.showConnectHint();
    return Start::Started;
}

ControllerCommands::Start ControllerCommands::SendClicked()
{
    if (Writing() || m_receiver->IsActive())
        return Start::Refused;
    TObject_Quorix &data = m_setup.data();
    // The warning is asked only when it is turned on and the protection bit is 1; any answer but
    // Yes refuses the send and says so.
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
    // A brake range that fails the check refuses the send.
    if (!data.CheckBrakeRange())
        return Start::Refused;
    // The frame follows the block last read; after a damaged one the user decides.
    if (m_askAfterFaultyBlock && !m_lastBlockFault.isEmpty() &&
        prompt().ask(PromptKind::Warning,
                     pickText(QStringLiteral("Der zuletzt gelesene Block des Reglers war "
                                             "fehlerhaft: "),
                              QStringLiteral("The controller's block last read was faulty: ")) +
                         m_lastBlockFault +
                         pickText(QStringLiteral(".\nDaten trotzdem senden?"),
                                  QStringLiteral(".\nSend the data anyway?")),
                     PromptButton::Yes | PromptButton::No, PromptButton::No) != PromptButton::Yes)
        return Start::Refused;
    // The backup is written before the frame is touched or the port opened; if it fails, nothing
    // is sent.
    if (!keepBackup())
        return Start::BackupFailed;
    // Below firmware 10.0 a changed entry from Reserved2 on reaches the controller only
    // behind the marker, however it was changed (an edit, a loaded file, an option dialog).
    if (m_lastRead)
        FrameContent::markGuardedChanges(data, *m_lastRead, m_setup.Link.Read.RxCount);
    // By this point the backup file is already written, so a port that fails to open leaves it in
    // place and named in LastBackup.
    if (!openPort()) {
        m_view.setPortOpen(false);
        const QString reason = m_serial->OpenFailureHint();
        prompt().inform(portUnavailableText() +
                        (reason.isEmpty() ? QString() : QStringLiteral("\n") + reason));
        return Start::OpenFailed;
    }
    m_view.setPortOpen(true);
    // The state is Writing before the transmitter starts, so the guards that check Writing() hold
    // from the first byte on.
    setState(LinkState::Writing);
    m_transmitter->Start();
    return Start::Started;
}

bool ControllerCommands::keepBackup()
{
    // Cleared first, so LastBackup names only a backup written for this write.
    m_lastBackup.clear();
    // With no backup store, or with no block read yet, the write goes on with no backup and
    // LastBackup empty.
    if (!m_backups || !m_lastRead)
        return true;
    QString error;
    if (m_backups->Save(*m_lastRead, QDateTime::currentDateTime(), m_lastBackup, error))
        return true;
    // Cleared again, so that a name Save may have set on failure does not offer a restore.
    m_lastBackup.clear();
    prompt().error(pickText(QStringLiteral("Die Reglerdaten konnten nicht gesichert werden, "
                                           "daher wurde nichts gesendet:\n"),
                            QStringLiteral("The controller's settings could not be backed up, "
                                           "so nothing was sent:\n")) +
                   error);
    return false;
}

// Puts the edits back at most once, since the saved copy is dropped after use.
void ControllerCommands::restoreEditsBeforeRead()
{
    if (!m_editsBeforeRead)
        return;
    m_setup.Edits = *m_editsBeforeRead;
    m_editsBeforeRead.reset();
}

void ControllerCommands::afterWrite(bool ok)
{
    // Only a complete write counts as keeping the edits, so only then do they become clean.
    if (ok)
        m_setup.Edits.markClean(m_setup.data());
    // True only for a failed write that sent at least one byte; a write that failed before sending
    // anything leaves the controller as it was.
    m_lastWriteBrokeOff = !ok && m_transmitter->AnyByteSent();
    closePort();
    m_view.setWriteAllowed(false);
    m_view.dataChanged();
    bool logged = false;
    if (m_setup.Log) {
        // A failed attempt is logged too, marked, so that it is never taken for a setup the
        // controller holds.
        TObject_Quorix recorded;
        // The log gets a copy, so keepUnsentAsHeld never changes the data the window shows.
        recorded.CopyFrom(m_setup.data());
        if (ok)
            keepUnsentAsHeld(recorded);
        // The !ok argument marks a failed attempt; logged is true only when the insert returns
        // DbDone.
        logged =
            InsertLogRecord(recorded, *m_setup.Log, QDateTime::currentDateTime(), !ok) == DbDone;
        m_view.dataLogChanged();
    }
    m_view.setTransferActive(false);
    m_view.showStatus(ok ? sendDataReadyHtml() : sendDataFailedHtml());
    setState(LinkState::Idle);
    Q_EMIT WriteFinished(ok, logged);
    // The box comes after the state and the signal, so the window shows the failure before it
    // asks.
    if (!ok)
        offerNextStepAfterFailedWrite();
}

void ControllerCommands::offerNextStepAfterFailedWrite()
{
    QString text = m_transmitter->FailureText();
    QStringList choices{pickText(QStringLiteral("Erneut lesen"), QStringLiteral("Read again"))};
    // Putting the backup back is worth it only when the controller may have changed.
    const bool restorable = !m_lastBackup.isEmpty() && m_files && m_transmitter->AnyByteSent();
    if (restorable) {
        choices << pickText(QStringLiteral("Sicherung zurückspielen"),
                            QStringLiteral("Restore backup"));
        text += pickText(QStringLiteral("\nDie Sicherung von vor diesem Schreibvorgang: "),
                         QStringLiteral("\nThe backup made before this write: ")) +
                m_lastBackup;
    }
    text += pickText(QStringLiteral("\n\nNächster Schritt: Erneut lesen zeigt, was der Regler "
                                    "jetzt hat (Adapter einstecken, Regler verbinden)."),
                     QStringLiteral("\n\nNext step: Read again shows what the controller holds "
                                    "now (plug in the adapter, connect the controller)."));
    if (restorable)
        text += pickText(QStringLiteral(" Sicherung zurückspielen sendet die Einstellungen von "
                                        "vor diesem Schreibvorgang."),
                         QStringLiteral(" Restore backup sends the settings from before this "
                                        "write."));
    // Close is the last button: with a backup to restore the choices are Read again (0), Restore
    // backup (1), Close (2); without one they are Read again (0), Close (1).
    const int close = int(choices.size());
    choices << pickText(QStringLiteral("Schließen"), QStringLiteral("Close"));
    const int choice = prompt().choose(
        PromptKind::Error,
        pickText(QStringLiteral("Senden fehlgeschlagen"), QStringLiteral("Sending data failed")),
        text, choices, 0, close);
    // Read again goes through ReceiveClicked, which starts a new read because closePort has
    // already closed the port.
    if (choice == 0)
        ReceiveClicked();
    else if (restorable && choice == 1)
        RestoreLastBackup();
}

// Called only from CloseRequested when m_files is set, which is why m_files is used here without a
// check.
bool ControllerCommands::resolveUnsavedOnClose()
{
    const QString name = QFileInfo(m_setup.CurrentFileName).fileName();
    QString text =
        name.isEmpty()
            ? pickText(QStringLiteral("Die Änderungen sind nicht gespeichert."),
                       QStringLiteral("The changes are not saved."))
            : pickText(QStringLiteral("Die Änderungen an \"%1\" sind nicht gespeichert."),
                       QStringLiteral("The changes to \"%1\" are not saved."))
                  .arg(name);
    text += QLatin1Char('\n');
    // Unsaved changes are never all in the controller: a whole write counts as keeping them.
    text += m_lastWriteBrokeOff
                ? pickText(QStringLiteral("Sie sind nicht vollständig im Regler: Der letzte "
                                          "Schreibvorgang brach ab, der Regler kann einen Teil "
                                          "davon haben."),
                           QStringLiteral("They are not fully in the controller: the last write "
                                          "broke off, the controller may hold part of them."))
                : pickText(QStringLiteral("Sie wurden nicht an den Regler gesendet."),
                           QStringLiteral("They were not sent to the controller."));
    text += pickText(QStringLiteral("\n\nVor dem Schließen speichern?"),
                     QStringLiteral("\n\nSave them before closing?"));
    // The values 0, 1 and 2 match the order of the three buttons passed to choose.
    enum
    {
        Save,
        Discard,
        Cancel
    };
    const int choice = prompt().choose(
        PromptKind::Warning,
        pickText(QStringLiteral("Anwendung schließen"), QStringLiteral("Close the application")),
        text,
        {pickText(QStringLiteral("Speichern"), QStringLiteral("Save")),
         pickText(QStringLiteral("Verwerfen"), QStringLiteral("Discard")),
         pickText(QStringLiteral("Abbrechen"), QStringLiteral("Cancel"))},
        Save, Cancel);
    if (choice == Discard)
        return true;
    // A save dialog cancelled, or a file that could not be written, keeps the window open.
    return choice == Save && m_files->Save();
}

// Refused while a read or write runs, or when there is no backup or no file commands.
ControllerCommands::Start ControllerCommands::RestoreLastBackup()
{
    if (Writing() || m_receiver->IsActive() || m_lastBackup.isEmpty() || !m_files)
        return Start::Refused;
    // Copied because SendClicked's keepBackup clears m_lastBackup and may replace it with a new
    // backup.
    const QString backup = m_lastBackup;
    if (!m_files->ResolveSaveChanges() || !m_files->OpenSettingsFile(backup))
        return Start::Refused;
    // The backup is no file of the user's: a later Save asks for a name.
    m_setup.CurrentFileName.clear();
    return SendClicked();
}

void ControllerCommands::recordRun()
{
    // Reset on each finished read, so a block that is not recorded never keeps an older result.
    m_lastRunRecording = RunRecording::Unavailable;
    const TObject_Quorix &data = m_setup.data();
    // Only a whole block with a good checksum tells what the controller measured.
    if (!m_setup.Log || !m_setup.Settings.RecordRuns || !m_lastBlockFault.isEmpty() ||
        m_setup.Link.Read.RxCount != ControllerBlock::Length)
        return;
    const ReadState &read = m_setup.Link.Read;
    QByteArray block;
    // Bounded by both RxCount and the buffer size, so a count larger than the bytes held cannot
    // read past them.
    for (int i = 0; i < read.RxCount && i < read.RxBytes.size(); ++i)
        block.append(char(read.RxBytes.at(i)));
    m_lastRunRecording = RecordRun(*m_setup.Log, RunRecordOf(data, block));
    if (m_lastRunRecording == RunRecording::Recorded)
        m_view.driveHistoryChanged();
    // A write-protected log was named once at the start; any other failure is told here.
    if (m_lastRunRecording == RunRecording::Failed &&
        DatabaseWriteProtection(m_setup.Log->filePath()).english.isEmpty()) {
        const QString reason = m_setup.Log->LastError.databaseText();
        prompt().warn(pickText(QStringLiteral("Die Fahrdaten dieses Laufs konnten nicht im "
                                              "Fahrdaten-Verlauf gespeichert werden."),
                               QStringLiteral("The drive data of this run could not be kept in "
                                              "the drive data history.")) +
                      (reason.isEmpty() ? QString() : u'\n' + reason));
    }
}

// For each position the last frame did not carry, the reference value replaces the table value, so
// the logged record shows what the controller still holds there.
void ControllerCommands::keepUnsentAsHeld(TObject_Quorix &data) const
{
    TObject_QuorixBaseDat &table = data.ParamTable;
    for (const int position : m_transmitter->UnsentPositions())
        table.Table[position] = table.Reference.at(position);
}

bool ControllerCommands::CloseRequested()
{
    if (Writing()) {
        prompt().inform(pickText(QStringLiteral("Schreibvorgang nicht fertig!"),
                                 QStringLiteral("Write to controller not ready!")));
        return false;
    }
    // With unsaved changes one question decides both, closing and saving; cancelling it
    // leaves everything as it was, a read that waits included.
    const bool unsaved = m_files && m_files->HasUnsavedChanges();
    if (unsaved && !resolveUnsavedOnClose())
        return false;
    // After the unsaved question has been answered, closing is already decided, so a second
    // question is asked only when nothing is unsaved.
    const bool close =
        unsaved || prompt().ask(PromptKind::Information,
                                pickText(QStringLiteral("Wollen Sie die Anwendung wirklich "
                                                        "schließen?"),
                                         QStringLiteral("Do you really want to close the "
                                                        "application?")),
                                PromptButton::Yes | PromptButton::No) == PromptButton::Yes;
    if (close) {
        // The port and the program settings are saved only when the window really closes.
        m_setup.Settings.LastComPort = quint8(m_setup.Link.ComPort);
        SaveProgramSettings(m_setup.config(), m_setup.data(), m_setup.Link, m_setup.Settings);
    }
    // A waiting read is cancelled and the port closed whether or not the window closes.
    const bool reading = m_receiver->IsActive();
    if (reading)
        m_receiver->CancelRead();
    closePort();
    if (!close) {
        if (reading) {
            // The read ends with the port: the buttons that a block's arrival disabled come
            // back, as the completion of the read would have brought them.
            m_view.setReadPhase(ReadPhase::Idle);
            m_view.setTransferActive(false);
            m_view.setReadAllowed(true);
            m_view.setPortFixAllowed(true);
            m_view.portsChanged(true);
        }
        setState(LinkState::Idle);
    }
    return close;
}
