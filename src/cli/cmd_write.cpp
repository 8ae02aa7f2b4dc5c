/*
 * Implements the write command, which puts a settings file onto a connected controller. runWrite
 * builds a parser with the link options, --json, --strict, --force and one FILE, then passes a
 * WriteRequest to writeSetup. writeSetup first checks that the file loads, so nothing waits on the
 * controller for a bad file. It then takes the controller's block through
 * ControllerSession::receive and lays the file's values over it. Values are clamped to the editor
 * ranges and the brake range is checked before ControllerSession::write sends the frame and logs
 * it to the program database. The result is printed as text or JSON, and a write that went out but
 * was not logged gives kExitNotLogged.
 */
#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/controllersession.h"
#include "cli/programfolder.h"
#include "cli/setupfiles.h"
#include "cli/setupreport.h"
#include "cli/writesetup.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "editor/parameterranges.h"
#include "files/filecommandtexts.h"
#include "files/settingsfile.h"
#include "model/brakerange.h"
#include "model/tobject_quorix.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace {

// The pause after each byte, in 10 ms, that the desktop program uses with its settings.
constexpr quint8 kSendInterval = 1;

// Firmware is held in tenths, so 23 prints as "2.3": one decimal, never more.
QString firmwareText(int x10)
{
    return QString::number(x10 / 10.0, 'f', 1);
}

// Writes "zqpyrant: warning: text" (or the German label) to standard error, in the local 8-bit
// encoding, for the warnings this command adds after the read.
void warn(const QString &text)
{
    std::fprintf(
        stderr, "zqpyrant: %s: %s\n",
        pickText(QStringLiteral("Warnung"), QStringLiteral("warning")).toLocal8Bit().constData(),
        text.toLocal8Bit().constData());
}

// Each clamp becomes {"key", "file", "sent"}: the value the file gave and the value actually sent.
// The list is empty when nothing was clamped.
QJsonArray adjustedJson(const QList<RangeAdjustment> &adjusted)
{
    QJsonArray list;
    for (const RangeAdjustment &a : adjusted)
        list.append(QJsonObject{{QStringLiteral("key"), a.key},
                                {QStringLiteral("file"), a.given},
                                {QStringLiteral("sent"), a.kept}});
    return list;
}

} // namespace

// The checks short-circuit in order, so status holds the exit code of the first one that stopped.
// That is kExitOk after --help, or kExitUsage for a bad option, a wrong count of files or bad link
// options.
int runWrite(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("write"),
        pickText(
            QStringLiteral(
                "Schreibt die Einstellungsdatei FILE in einen Regler. Der Regler hört erst zu, "
                "nachdem er seinen Block gesendet hat; daher wartet der Befehl zuerst darauf "
                "(Regler anstecken oder seine Taste drücken), legt die Einstellungen der "
                "Datei darüber und schreibt dann die Daten.\n"
                "Was geschrieben wird: genau die Werte der Datei ändern sich; der Regler "
                "behält jeden Wert, der in der Datei fehlt, und seine Messwerte; gesendet "
                "wird der Datensatz des eben gelesenen Reglers (seine Länge und Firmware), "
                "gleich unter welcher Firmware die Datei gespeichert wurde. Ein Wert außerhalb "
                "des Bereichs, den das Desktop-Programm anbietet, wird auf die nächste Grenze "
                "gesetzt und als Warnung genannt (--strict verweigert dann das Schreiben). "
                "Nach einem Block mit falscher Länge oder Prüfsumme wird nichts gesendet, "
                "außer mit --force. Das Schreiben wird im Datenlog des Programmordners "
                "festgehalten.\n"
                "Rückgabewert: 0 geschrieben und festgehalten, 1 nichts geschrieben (oder das "
                "Schreiben scheiterte), 2 Aufruffehler, 3 geschrieben, aber nicht im Datenlog "
                "festgehalten."),
            QStringLiteral(
                "Writes the settings file FILE to a controller. The controller only listens after "
                "it has sent its block, so the command first waits for it (plug the controller in "
                "or press its button), puts the file's settings on top of it and then writes the "
                "frame.\n"
                "What is written: exactly the values the file holds change; the controller keeps "
                "every value the file lacks and its measured values; the frame is the one of the "
                "controller just read (its length and firmware), whatever firmware the file was "
                "saved from. A value outside the range the desktop program offers is brought to "
                "the nearest limit and listed as a warning (--strict refuses the write instead). "
                "Nothing is sent after a block with a wrong length or checksum unless --force is "
                "given. The write is recorded in the data log of the program folder.\n"
                "Exit status: 0 written and logged, 1 nothing written (or the write failed), "
                "2 usage error, 3 written but not recorded in the data log.")));
    // The port, device and timeout options go onto the same parser, so one parse covers them and
    // link.read can check them afterwards.
    LinkOptions link;
    link.addTo(command.parser());
    const QCommandLineOption json(
        QStringLiteral("json"),
        pickText(QStringLiteral("Als JSON ausgeben."), QStringLiteral("Print JSON.")));
    const QCommandLineOption strict(
        QStringLiteral("strict"),
        pickText(QStringLiteral("Nicht schreiben, wenn ein Wert außerhalb seines Bereichs liegt."),
                 QStringLiteral("Refuse the write when a value is outside its range.")));
    const QCommandLineOption force(
        QStringLiteral("force"),
        pickText(
            QStringLiteral("Auch nach einem Block mit falscher Länge oder Prüfsumme schreiben."),
            QStringLiteral("Write even after a block with a wrong length or checksum.")));
    command.parser().addOptions({json, strict, force});
    command.parser().addPositionalArgument(
        QStringLiteral("FILE"), pickText(QStringLiteral("Einstellungsdatei (.qd2, .qda, .sct)."),
                                         QStringLiteral("Settings file (.qd2, .qda, .sct).")));
    int status = kExitOk;
    if (!command.parse(arguments, status) || !command.expectPositional(1, status) ||
        !link.read(command.parser(), status))
        return status;
    // expectPositional(1) has passed, so constFirst has exactly one file to return.
    return writeSetup({link, command.parser().positionalArguments().constFirst(),
                       command.parser().isSet(json), command.parser().isSet(strict),
                       command.parser().isSet(force)});
}

// The steps run in a fixed order: validate the file, read the controller, overlay and judge the
// values, then send and report. Each early return before session.write leaves the controller
// unwritten.
int writeSetup(const WriteRequest &request)
{
    const QString &file = request.file;
    // Refuse a bad file before the user plugs in the controller.
    QString error;
    QStringList lines;
    // The lines are read once here and reused below, both for the check and for the real load onto
    // the controller's data.
    if (!readSetupLines(file, lines, error))
        return failWith(error);
    {
        // This throwaway object only proves the file loads. The scope ends it before any
        // controller contact.
        TObject_Quorix check;
        if (!LoadSettingsLines(check, file, lines))
            return failWith(file + pickText(QStringLiteral(": keine gültige Einstellungsdatei"),
                                            QStringLiteral(": not a valid settings file")));
    }

    // Said before the controller is touched: the write still goes out, unrecorded (exit 3).
    if (const TextPair protection = DatabaseWriteProtection(programDatabaseFile());
        !protection.english.isEmpty())
        warn(protection.picked().replace(QLatin1Char('\n'), QLatin1Char(' ')));

    // data refers to the session's own model. receive fills it from the controller, and write
    // sends whatever it then holds.
    ControllerSession session(request.link);
    TObject_Quorix &data = session.data();
    ReadOutcome outcome;
    // This blocks until a whole frame arrives, the port vanishes, the read is aborted or the link
    // timeout runs out.
    if (!session.receive(outcome, error))
        return failWith(error);
    // A block with a wrong length or checksum stops the command with exit 1, unless --force is
    // given. The message names the byte count and the checksum verdict.
    if (!blockIsWhole(outcome) && !request.force)
        return failWith(
            pickText(QStringLiteral("der Block des Reglers kam nicht vollständig an (%1 "
                                    "Bytes, Prüfsumme %2); nichts wurde geschrieben "
                                    "(--force schreibt trotzdem)"),
                     QStringLiteral("the controller's block was not received whole "
                                    "(%1 bytes, checksum %2); nothing was written "
                                    "(--force writes anyway)"))
                .arg(outcome.count)
                .arg(checksumText(outcome.checksum)));

    // A value of zero or less counts as unknown firmware, and the comparison below then skips the
    // mismatch warning.
    const int fileFirmware = SettingsFirmware(file, lines);
    // A snapshot of the controller before the overlay. The clamp compares against it, so only
    // values the file changed are judged.
    TObject_Quorix controller;
    controller.CopyFrom(data);
    SettingsLoadNotes notes;
    // OnTop keeps every value the file lacks. Its result is not checked again because the same
    // lines already loaded above. notes collects the values that lie outside their ranges.
    LoadSettingsLines(data, file, lines, SettingsLoad::OnTop, &notes);
    const QList<RangeAdjustment> &outOfRange = notes.outOfRange;
    // The read's warnings come first. Their count later marks where the warnings added by this
    // command begin.
    QStringList warnings = outcome.warnings;
    // Named as every command names them; the values out of range follow as sent.
    warnings << FileCommands::LoadNoteLines(file, notes, {});
    // For example, a file saved under 23 and a controller on 25 gives the warning "saved from
    // firmware 2.3; the controller has 2.5". The controller's own frame is still used.
    if (fileFirmware > 0 && fileFirmware != data.FirmwareX10) {
        warnings << pickText(
                        QStringLiteral("%1 wurde unter Firmware %2 gespeichert; der Regler hat "
                                       "%3 und erhält den Datensatz seiner eigenen Firmware"),
                        QStringLiteral("%1 was saved from firmware %2; the controller has %3 "
                                       "and gets the frame of its own firmware"))
                        .arg(file, firmwareText(fileFirmware), firmwareText(data.FirmwareX10));
    }
    // Only what the file changed is judged: the rest is what the controller holds.
    // A backup holds the controller's own bytes and goes back as it stands.
    const QList<RangeAdjustment> adjusted =
        request.asStored ? outOfRange : ClampLoadedToEditorRanges(data, outOfRange, &controller);
    // Each clamp is listed as key, file value and sent value, so the text and JSON reports show
    // what changed.
    for (const RangeAdjustment &a : adjusted)
        warnings << pickText(
                        QStringLiteral("%1 %2 liegt außerhalb seines Bereichs; %3 wird gesendet"),
                        QStringLiteral("%1 %2 is outside its range; %3 is sent"))
                        .arg(a.key)
                        .arg(a.given)
                        .arg(a.kept);
    // Under --strict, only the out-of-range keys are printed, each with the file's value, and the
    // command exits 1 before anything is sent.
    if (!adjusted.isEmpty() && request.strict) {
        for (const RangeAdjustment &a : adjusted)
            warn(pickText(QStringLiteral("%1 %2 liegt außerhalb seines Bereichs"),
                          QStringLiteral("%1 %2 is outside its range"))
                     .arg(a.key)
                     .arg(a.given));
        return failWith(
            pickText(QStringLiteral("Werte außerhalb ihrer Bereiche; nichts wurde geschrieben"),
                     QStringLiteral("values outside their ranges; nothing was written")));
    }
    // Starting after the read's warnings skips those that CollectingPrompt already printed to
    // standard error during the read, so none appears twice.
    for (qsizetype i = outcome.warnings.size(); i < warnings.size(); ++i)
        warn(warnings.at(i));
    // This is checked after clamping, on the values that would actually go out.
    if (!BrakeRangeValid(data.Fixed))
        return failWith(
            pickText(QStringLiteral("BrakeMin liegt über BrakeMax; nichts wurde geschrieben"),
                     QStringLiteral("BrakeMin is above BrakeMax; nothing was written")));
    // One unit of 10 ms between bytes.
    session.link().SendInterval = kSendInterval;

    TDbConnection log;
    // A log that fails to open does not stop the write. A null log is passed instead, and the
    // missing record is reported at the end with exit 3.
    const bool logOpen = OpenDatabase(log, programDatabaseFile());
    bool logged = false;
    if (!session.write(logOpen ? &log : nullptr, logged, error))
        return failWith(error);

    // The full list replaces the read's warnings, so the printed report carries every warning,
    // including the clamps.
    outcome.warnings = warnings;
    // JSON adds the clamps, whether the write was logged, and the session's backup value to the
    // setup report.
    if (request.json) {
        QJsonObject object = setupJson(data, &outcome);
        object.insert(QStringLiteral("adjusted"), adjustedJson(adjusted));
        object.insert(QStringLiteral("logged"), logged);
        object.insert(QStringLiteral("backup"), session.backup());
        printOut(QString::fromUtf8(QJsonDocument(object).toJson()));
    } else {
        printOut(pickText(QStringLiteral("An den Regler geschrieben:\n"),
                          QStringLiteral("Written to the controller:\n")) +
                 setupText(data, &outcome));
    }
    // The report is already printed, so printOut has marked the answer as given and failWith adds
    // no JSON error object. Only the stderr message and exit 3 follow.
    if (!logged)
        return failWith(
            (logOpen ? pickText(QStringLiteral("der Eintrag des Schreibens konnte nicht im "
                                               "Datenlog gespeichert werden: "),
                                QStringLiteral("the record of the write could not be stored in "
                                               "the data log: "))
                     : pickText(QStringLiteral("das Datenlog konnte nicht geöffnet werden: "),
                                QStringLiteral("the data log could not be opened: "))) +
                programDatabaseFile() +
                pickText(QStringLiteral("; der Regler wurde beschrieben"),
                         QStringLiteral("; the controller was written")),
            kExitNotLogged);
    return kExitOk;
}
