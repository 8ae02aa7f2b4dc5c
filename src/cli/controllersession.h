#pragma once

#include "link/linkview.h"
#include "link/tcommanager.h"
#include "link/tserial.h"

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
    QCommandLineOption m_port{QStringLiteral("port"),
                              QStringLiteral("Port number 1 to 20 (as in the desktop program)."),
                              QStringLiteral("N")};
    QCommandLineOption m_device{QStringLiteral("device"),
                                QStringLiteral("Device path of the serial port, e.g. /dev/ttyUSB0 "
                                               "or a pseudo-terminal."),
                                QStringLiteral("PATH")};
    QCommandLineOption m_timeout{QStringLiteral("timeout"),
                                 QStringLiteral("Seconds to wait for the block (default 60)."),
                                 QStringLiteral("SECONDS"), QStringLiteral("60")};
};

// A controller on one serial port: waits for its block and writes frames to it, with the
// same protocols as the desktop program.
class ControllerSession
{
public:
    explicit ControllerSession(const LinkOptions &choice);

    // Waits until the controller has sent its block (at most the timeout of the options)
    // and unpacks it into data. False with error set when no block came or the port failed.
    bool receive(TObject_Quorix &data, ReadOutcome &outcome, QString &error);

    // Writes data to the controller. False with error set when the frame did not go out.
    bool write(TObject_Quorix &data, QString &error);

private:
    bool openPort(QString &error);

    LinkOptions m_choice;
    TCOMManager m_manager;
    TSerial m_serial;
    LinkView m_view;
};
