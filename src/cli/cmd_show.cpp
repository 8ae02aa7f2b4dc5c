#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/setupfiles.h"
#include "cli/setupreport.h"
#include "model/tobject_quorix.h"

#include <QJsonDocument>

int runShow(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("show"),
        pickText(QStringLiteral("Zeigt die Einstellungen einer Einstellungsdatei (.qd2, .qda oder "
                                ".sct) mit umgerechneten Werten und Einheiten."),
                 QStringLiteral("Shows the settings of a settings file (.qd2, .qda or "
                                ".sct) with their converted values and units.")));
    const QCommandLineOption json(
        QStringLiteral("json"),
        pickText(QStringLiteral("Als JSON ausgeben."), QStringLiteral("Print JSON.")));
    command.parser().addOption(json);
    command.parser().addPositionalArgument(
        QStringLiteral("FILE"),
        pickText(QStringLiteral("Einstellungsdatei."), QStringLiteral("Settings file.")));
    int status = kExitOk;
    if (!command.parse(arguments, status) || !command.expectPositional(1, status))
        return status;

    TObject_Quorix data;
    QString error;
    if (!loadSetupFile(data, command.parser().positionalArguments().constFirst(), error))
        return failWith(error);
    if (command.parser().isSet(json))
        printOut(QString::fromUtf8(QJsonDocument(setupJson(data, nullptr)).toJson()));
    else
        printOut(setupText(data, nullptr));
    return kExitOk;
}
