/*
 * Waits on a serial link for one parameter block and rejects a damaged one unless --force is
 * given. It then optionally saves the block and prints it as text or JSON. Options and the output
 * file are checked before waiting, since a read cannot be repeated at will. The drive-data history
 * is opened before receiving so the session can record the run as it arrives. The save comes
 * before printing, so a failed save prints nothing. Car, place and motor are copied into the
 * session's data so that a recorded run carries them.
 */
#include "base/language.h"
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

int runRead(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("read"),
        pickText(QStringLiteral("Wartet an einer seriellen Schnittstelle auf den Parameterblock "
                                "des Reglers (Regler anstecken oder seine Taste drücken), zeigt "
                                "die Werte und speichert sie auf Wunsch als Einstellungsdatei "
                                "(.qd2, .qda oder .sct nach der Endung). Warnungen zum Block "
                                "gehen auf die Standardfehlerausgabe; ein Block mit falscher "
                                "Länge oder Prüfsumme lässt den Befehl scheitern und wird nicht "
                                "gespeichert, außer mit --force. Ein vollständiger Block mit "
                                "richtiger Prüfsumme wird mit seinen Fahrdaten im "
                                "Fahrdaten-Verlauf des Datenlogs festgehalten (siehe 'zqpyrant "
                                "history'), außer mit --no-record."),
                 QStringLiteral("Waits for the controller's parameter block on a serial port (plug "
                                "the controller in or press its button), prints the values and "
                                "optionally saves them as a settings file (.qd2, .qda or .sct by "
                                "extension). Warnings about the block go to standard error; a "
                                "block with a wrong length or checksum fails the command and is "
                                "not saved unless --force is given. A whole block with a good "
                                "checksum is kept with its drive data in the drive data history "
                                "of the data log (see 'zqpyrant history') unless --no-record is "
                                "given.")));
    // LinkOptions adds its own options to the parser and is read after parsing; the session below
    // is built from it.
    LinkOptions link;
    link.addTo(command.parser());
    const QCommandLineOption out(QStringLiteral("out"),
                                 pickText(QStringLiteral("Die Werte in FILE speichern."),
                                          QStringLiteral("Save the values to FILE.")),
                                 QStringLiteral("FILE"));
    const QCommandLineOption json(
        QStringLiteral("json"),
        pickText(QStringLiteral("Als JSON ausgeben."), QStringLiteral("Print JSON.")));
    const QCommandLineOption force(
        QStringLiteral("force"),
        pickText(QStringLiteral("Auch einen Block mit falscher Länge oder Prüfsumme zeigen und "
                                "speichern."),
                 QStringLiteral("Show and save a block with a wrong length or checksum too.")));
    const QCommandLineOption noRecord(
        QStringLiteral("no-record"),
        pickText(QStringLiteral("Den Lauf nicht im Fahrdaten-Verlauf festhalten."),
                 QStringLiteral("Do not keep the run in the drive data history.")));
    // A read keeps no general data of its own: the run is named by these.
    const QCommandLineOption car(QStringLiteral("car"),
                                 pickText(QStringLiteral("Fahrzeug des Laufs im Verlauf."),
                                          QStringLiteral("The run's car in the history.")),
                                 QStringLiteral("TEXT"));
    const QCommandLineOption place(QStringLiteral("place"),
                                   pickText(QStringLiteral("Ort des Laufs im Verlauf."),
                                            QStringLiteral("The run's place in the history.")),
                                   QStringLiteral("TEXT"));
    const QCommandLineOption motor(QStringLiteral("motor"),
                                   pickText(QStringLiteral("Motor des Laufs im Verlauf."),
                                            QStringLiteral("The run's motor in the history.")),
                                   QStringLiteral("TEXT"));
    command.parser().addOptions({out, json, force, noRecord, car, place, motor});
    int status = kExitOk;
    // link.read runs only after the general parse succeeds and no positional argument was given.
    // Each failure leaves its exit status in status.
    if (!command.parse(arguments, status) || !command.expectPositional(0, status) ||
        !link.read(command.parser(), status))
        return status;

    QString error;
    // A read cannot be repeated at will: refuse an unusable file before waiting for it.
    if (command.parser().isSet(out) && !checkSetupTarget(command.parser().value(out), error))
        return failWith(error);

    ControllerSession session(link);
    TObject_Quorix &data = session.data();
    // Unset options give empty text, so a run recorded without --car has an empty car field.
    data.AddInfo.Car = command.parser().value(car);
    data.AddInfo.Place = command.parser().value(place);
    data.AddInfo.Motor = command.parser().value(motor);
    ReadOutcome outcome;
    TDbConnection history;
    // The history is used only when --no-record is absent and the data log opens. If the log
    // cannot be opened, the read still goes on, just without recording.
    const bool record =
        !command.parser().isSet(noRecord) && OpenDatabase(history, programDatabaseFile());
    // A null history pointer leaves receive with no database to record the run in.
    if (!session.receive(outcome, error, record ? &history : nullptr))
        return failWith(error);
    // The recording outcome is taken from the session right after receiving and reported later in
    // both text and JSON output.
    const bool recorded = session.runRecording() == RunRecording::Recorded;
    // Values from a damaged block are nothing to keep or to build on.
    if (!blockIsWhole(outcome) && !command.parser().isSet(force))
        return failWith(
            pickText(QStringLiteral("der Block des Reglers kam nicht vollständig an (%1 "
                                    "Bytes, Prüfsumme %2); nichts wurde gespeichert "
                                    "(--force zeigt und speichert ihn trotzdem)"),
                     QStringLiteral("the controller's block was not received whole "
                                    "(%1 bytes, checksum %2); nothing was saved "
                                    "(--force shows and saves it anyway)"))
                .arg(outcome.count)
                .arg(checksumText(outcome.checksum)));
    // Saving comes after the block check, so without --force a damaged block never reaches the
    // file. The link's port number is handed to the save along with the data.
    if (command.parser().isSet(out) &&
        !saveSetupFile(data, command.parser().value(out), error, session.link().ComPort))
        return failWith(error);
    if (command.parser().isSet(json)) {
        // The JSON holds the outcome of the read next to the values, plus a "recorded" flag
        // telling whether the run went into the history.
        QJsonObject object = setupJson(data, &outcome);
        object.insert(QStringLiteral("recorded"), recorded);
        printOut(QString::fromUtf8(QJsonDocument(object).toJson()));
    } else {
        printOut(setupText(data, &outcome));
        // The text output mentions the history only when the run was actually recorded.
        if (recorded)
            printOut(pickText(QStringLiteral("\nDer Lauf ist im Fahrdaten-Verlauf festgehalten.\n"),
                              QStringLiteral("\nThe run is kept in the drive data history.\n")));
    }
    return kExitOk;
}
