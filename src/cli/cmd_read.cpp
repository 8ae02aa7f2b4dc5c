#include "cli/command.h"
#include "cli/commands.h"
#include "cli/controllersession.h"
#include "cli/setupfiles.h"
#include "cli/setupreport.h"
#include "model/tobject_quorix.h"

#include <QJsonDocument>

int runRead(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("read"),
        QStringLiteral("Waits for the controller's parameter block on a serial port (plug the "
                       "controller in or press its button), prints the values and optionally "
                       "saves them as a settings file (.qd2, .qda or .sct by extension). "
                       "Warnings about the block go to standard error and do not fail the "
                       "command."));
    PortOptions ports;
    ports.addTo(command.parser());
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Save the values to FILE."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print JSON."));
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     QStringLiteral("Seconds to wait for the block (default 60)."),
                                     QStringLiteral("SECONDS"), QStringLiteral("60"));
    command.parser().addOptions({out, json, timeout});
    int status = kExitOk;
    if (!command.parse(arguments, status) || !command.expectPositional(0, status) ||
        !ports.read(command.parser(), status))
        return status;
    bool isNumber = false;
    const int seconds = command.parser().value(timeout).toInt(&isNumber);
    if (!isNumber || seconds < 1 || seconds > 24 * 3600)
        return failWith(QStringLiteral("--timeout takes a number of seconds from 1 to 86400"),
                        kExitUsage);

    TObject_Quorix data;
    ControllerSession session(ports);
    ReadOutcome outcome;
    QString error;
    if (!session.receive(data, seconds, outcome, error))
        return failWith(error);
    if (command.parser().isSet(out) && !saveSetupFile(data, command.parser().value(out), error))
        return failWith(error);
    if (command.parser().isSet(json))
        printOut(QString::fromUtf8(QJsonDocument(setupJson(data, &outcome)).toJson()));
    else
        printOut(setupText(data, &outcome));
    return kExitOk;
}
