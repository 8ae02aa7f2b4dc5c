/*
 * Loads one settings file and prints its converted values as text. With --json it prints them as
 * JSON instead, together with the load's warnings and each value that was adjusted into range.
 */
#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/setupfiles.h"
#include "cli/setupreport.h"
#include "files/settingsfile.h"
#include "model/tobject_quorix.h"

#include <QJsonArray>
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
    // Exactly one FILE is required.
    if (!command.parse(arguments, status) || !command.expectPositional(1, status))
        return status;

    TObject_Quorix data;
    QString error;
    // notes collects what loadSetupFile found while reading; only the JSON branch below reports
    // it.
    SettingsLoadNotes notes;
    const QString file = command.parser().positionalArguments().constFirst();
    if (!loadSetupFile(data, file, error, &notes))
        return failWith(error);
    if (command.parser().isSet(json)) {
        QJsonObject object = setupJson(data, nullptr);
        // The warnings are the notes turned into lines by loadNoteLines, which also gets the file
        // name.
        object.insert(QStringLiteral("warnings"),
                      QJsonArray::fromStringList(loadNoteLines(file, notes)));
        QJsonArray adjusted;
        // Each adjustment becomes one object with the key, the value the file gave and the value
        // kept, so a reader can see exactly what changed.
        for (const RangeAdjustment &a : notes.outOfRange)
            adjusted.append(QJsonObject{{QStringLiteral("key"), a.key},
                                        {QStringLiteral("file"), a.given},
                                        {QStringLiteral("value"), a.kept}});
        object.insert(QStringLiteral("adjusted"), adjusted);
        printOut(QString::fromUtf8(QJsonDocument(object).toJson()));
    } else
        printOut(setupText(data, nullptr));
    return kExitOk;
}
