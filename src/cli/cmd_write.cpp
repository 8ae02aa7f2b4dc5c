#include "cli/command.h"
#include "cli/commands.h"
#include "cli/controllersession.h"
#include "cli/programfolder.h"
#include "cli/setupfiles.h"
#include "cli/setupreport.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "model/tobject_quorix.h"

#include <QJsonDocument>

namespace {
// The pause after each byte, in 10 ms, that the desktop program uses with its settings.
constexpr quint8 kSendInterval = 1;
} // namespace

int runWrite(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("write"),
        QStringLiteral("Writes the settings file FILE to a controller. The controller only "
                       "listens after it has sent its block, so the command first waits for "
                       "it (plug the controller in or press its button), puts the file's "
                       "settings on top of it and then writes the frame. The write is recorded "
                       "in the data log of the program folder."));
    LinkOptions link;
    link.addTo(command.parser());
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print JSON."));
    command.parser().addOption(json);
    command.parser().addPositionalArgument(QStringLiteral("FILE"),
                                           QStringLiteral("Settings file (.qd2, .qda, .sct)."));
    int status = kExitOk;
    if (!command.parse(arguments, status) || !command.expectPositional(1, status) ||
        !link.read(command.parser(), status))
        return status;
    const QString file = command.parser().positionalArguments().constFirst();

    QString error;
    {
        // Refuse a bad file before the user plugs in the controller.
        TObject_Quorix check;
        if (!loadSetupFile(check, file, error))
            return failWith(error);
    }

    ControllerSession session(link);
    TObject_Quorix &data = session.data();
    ReadOutcome outcome;
    if (!session.receive(outcome, error))
        return failWith(error);
    if (!loadSetupFile(data, file, error))
        return failWith(error);
    if (!data.CheckBrakeRange())
        return failWith(QStringLiteral("BrakeMin is above BrakeMax; nothing was written"));
    data.SendInterval = kSendInterval;
    TDbConnection log;
    const bool logOpen = OpenDatabase(log, programDatabaseFile());
    bool logged = false;
    if (!session.write(logOpen ? &log : nullptr, logged, error))
        return failWith(error);

    if (command.parser().isSet(json))
        printOut(QString::fromUtf8(QJsonDocument(setupJson(data, &outcome)).toJson()));
    else
        printOut(QStringLiteral("Written to the controller:\n") + setupText(data, &outcome));
    return kExitOk;
}
