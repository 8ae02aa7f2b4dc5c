#pragma once

#include "commands/edithistory.h"
#include "datalog/runrecords.h"
#include "link/linkview.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class CurrentSetup;
class ReceiveProtocol;
class SetupBackups;
class SetupFileCommands;
class Stopwatch;
class TObject_Quorix;
class TCOMManager;
class TransmitProtocol;
class TSerial;

// What the read and write commands tell the window beyond the link's own view.
class ControllerCommandsView : public LinkView
{
public:
    virtual void setPortListEnabled(bool enabled) { (void)enabled; }
    // The connect hint, shown modal while the controller is plugged in; the completion of
    // the read closes it.
    virtual void showConnectHint() {}
    // A record was added to the data log.
    virtual void dataLogChanged() {}
    // A run was added to the drive data history.
    virtual void driveHistoryChanged() {}
};

// The link states of the window.
enum class LinkState
{
    Idle,         // port closed, nothing read yet (or the read was cancelled)
    Waiting,      // read started: port open, waiting for the controller's block
    Receiving,    // the block is arriving
    IdleWithData, // a block was read: port closed, send enabled
    Writing,      // the frame is going out
};

// The receive and send buttons and "Fix Port": reading the controller's block into the
// current setup, cancelling a read, writing the setup back and logging the write, and the
// guard that keeps the program from closing while a write runs. The window and zqpyrant
// drive the same steps through their views.
class ControllerCommands : public QObject
{
    Q_OBJECT
public:
    // How a read or write ended before it got going.
    enum class Start
    {
        Started,
        Refused,      // the user said no (save question, temperature protection, brake range)
        PortMissing,  // the port is not listed
        OpenFailed,   // listed, but could not be opened; nothing changed
        BackupFailed, // the controller's settings could not be kept before a write
    };

    ControllerCommands(CurrentSetup &setup, TCOMManager &manager, ControllerCommandsView &view,
                       QObject *parent = nullptr);
    ~ControllerCommands() override;

    // Asks about unsaved changes before a read; may be null (nothing is ever unsaved then).
    void setFileCommands(SetupFileCommands *files) { m_files = files; }
    // Where the controller's settings as last read are kept before every write; may be
    // null (no backups).
    void setBackups(const SetupBackups *backups) { m_backups = backups; }
    // What became of the run of the last read in the drive data history (Unavailable
    // when nothing was recorded: no data log, recording off, or a block not trusted).
    RunRecording LastRunRecording() const { return m_lastRunRecording; }

    // The backup written before the last write, or empty.
    QString LastBackup() const { return m_lastBackup; }
    // Whether the send button asks first after a block with a wrong length or checksum
    // (true); a caller that decides that itself turns it off.
    void setAskAfterFaultyBlock(bool ask) { m_askAfterFaultyBlock = ask; }
    // The clock that measures the silence ending the controller's block; null takes the real
    // one. Tests hand in one they move by hand, so that no read waits a real second.
    void setStopwatch(std::unique_ptr<Stopwatch> stopwatch);

    LinkState State() const { return m_state; }
    bool Writing() const;
    TSerial &Serial() { return *m_serial; }
    ReceiveProtocol &Receiver() { return *m_receiver; }
    TransmitProtocol &Transmitter() { return *m_transmitter; }

    // "Fix Port" clicked.
    void FixPortClicked(bool ticked);
    // The receive button: cancels while the port is open, reads otherwise.
    Start ReceiveClicked();
    Start Read();
    void Cancel();
    // The send button. The write then runs paced; WriteFinished tells its end.
    Start SendClicked();
    // Puts the backup kept before the last write back into the controller: loads it (after
    // the question about unsaved changes) and sends it.
    Start RestoreLastBackup();
    // Closing the main window: false when it must stay open.
    bool CloseRequested();

Q_SIGNALS:
    void StateChanged(LinkState state);
    void ReadFinished();
    void ReadAborted();
    // logged: the record of the write went into the data log.
    void WriteFinished(bool ok, bool logged);

private:
    void setState(LinkState state);
    bool openPort();
    void closePort();
    void afterWrite(bool ok);
    // The box after a failed write: the cause, what the controller may hold now, and the
    // next steps as its buttons, which it then takes.
    void offerNextStepAfterFailedWrite();
    // Puts back the controller's values of the entries the last frame did not carry, so
    // that data say what the controller holds after it.
    void keepUnsentAsHeld(TObject_Quorix &data) const;
    void restoreEditsBeforeRead();
    QString portUnavailableText() const;
    // The one question on closing with unsaved changes: save, discard or cancel. False
    // when the window stays open.
    bool resolveUnsavedOnClose();
    bool keepBackup();
    void recordRun();

    CurrentSetup &m_setup;
    TCOMManager &m_manager;
    ControllerCommandsView &m_view;
    SetupFileCommands *m_files = nullptr;
    const SetupBackups *m_backups = nullptr;
    std::unique_ptr<TObject_Quorix> m_lastRead; // the controller's block as last read
    QString m_lastBackup;
    QString m_lastBlockFault; // what was wrong with the block last read, in the language then
    bool m_askAfterFaultyBlock = true;
    bool m_lastWriteBrokeOff = false; // the last write failed after bytes went out
    RunRecording m_lastRunRecording = RunRecording::Unavailable;
    std::unique_ptr<TSerial> m_serial;
    std::unique_ptr<ReceiveProtocol> m_receiver;
    std::unique_ptr<TransmitProtocol> m_transmitter;
    LinkState m_state = LinkState::Idle;
    QString m_fileNameBeforeRead;
    // The edits before a read began, put back with the data when the read does not end.
    std::optional<EditHistory> m_editsBeforeRead;
};
