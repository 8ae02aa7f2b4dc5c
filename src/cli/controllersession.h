#pragma once

#include "base/language.h"
#include "commands/controllercommands.h"
#include "commands/currentsetup.h"
#include "commands/globalconfig.h"
#include "commands/setupbackups.h"
#include "link/tcommanager.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

struct ReadOutcome;
class TObject_Quorix;

// The options of the commands that talk to a controller: --port N or --device PATH, and
// --timeout SECONDS for the wait for its block.
class LinkOptions
{
public:
    void addTo(QCommandLineParser &parser) const;
    // Exactly one of port and device, a port number 1..20 and a timeout of 1 to 86400
    // seconds; false after the usage error.
    bool read(const QCommandLineParser &parser, int &status);
    int port = 0;
    QString device;
    int timeoutSeconds = 60;

private:
    QCommandLineOption m_port{
        QStringLiteral("port"),
        pickText(QStringLiteral("Portnummer 1 bis 20 (wie im Desktop-Programm)."),
                 QStringLiteral("Port number 1 to 20 (as in the desktop program).")),
        QStringLiteral("N")};
    QCommandLineOption m_device{
        QStringLiteral("device"),
        pickText(QStringLiteral("Gerätepfad der seriellen Schnittstelle, z. B. "
                                "/dev/ttyUSB0 oder ein Pseudo-Terminal."),
                 QStringLiteral("Device path of the serial port, e.g. "
                                "/dev/ttyUSB0 or a pseudo-terminal.")),
        QStringLiteral("PATH")};
    QCommandLineOption m_timeout{
        QStringLiteral("timeout"),
        pickText(QStringLiteral("Sekunden Wartezeit auf den Block (Vorgabe 60)."),
                 QStringLiteral("Seconds to wait for the block (default 60).")),
        QStringLiteral("SECONDS"), QStringLiteral("60")};
};

// A controller on one serial port: waits for its block and writes frames to it through
// the same read and write commands as the desktop program.
class ControllerSession
{
public:
    explicit ControllerSession(const LinkOptions &choice);
    ~ControllerSession();

    // The setup the session reads into and writes from.
    TObject_Quorix &data() { return m_setup.data(); }
    // The link's state: the block as last read and how the frame goes out.
    LinkSession &link() { return m_setup.Link; }

    // Waits until the controller has sent its block (at most the timeout of the options)
    // and unpacks it into data(). False with error set when no block came or the port
    // failed. A trusted block's run is kept in history when one is given.
    bool receive(ReadOutcome &outcome, QString &error, TDbConnection *history = nullptr);
    // What became of the run of the last read in the history.
    RunRecording runRecording() const { return m_commands.LastRunRecording(); }

    // Writes data() to the controller and records the write in log (may be null); logged
    // tells whether the record went in. The block as read is kept in the program folder's
    // backups first. False with error set when the frame did not go out.
    bool write(TDbConnection *log, bool &logged, QString &error);
    // The backup written before the write.
    QString backup() const { return m_commands.LastBackup(); }

private:
    bool choosePort(QString &error);
    // "COMn port not available", or the device path when one was given.
    QString portMissing();
    // The reasons, each as ": reason" for the end of that message's line, or empty.
    QString missingPortReason(int port);
    QString openFailureReason();

    LinkOptions m_choice;
    GlobalConfig m_config;
    CurrentSetup m_setup;
    TCOMManager m_manager;
    SetupBackups m_backups;
    ControllerCommandsView m_view;
    ControllerCommands m_commands;
};
