/*
 * Implements the history command. It opens the program's data-log database, asks RunHistory for
 * runs filtered by car text and starting day, and prints them as JSON, CSV or text. Each
 * RunListing pairs a run record with the setup changes since the run before. The text and JSON
 * forms are built here, while CSV comes from RunsCsv. answerInJson is told about --json before any
 * refusal below is reported.
 */
#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/programfolder.h"
#include "commands/runhistory.h"
#include "datalog/logdatetime.h"
#include "datalog/nkr_database_fast.h"
#include "datalog/opendatabase.h"
#include "editor/numbertext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Drive values go in raw under each quantity's key, and changes are listed as ChangesByKey returns
// them. The stored date text is converted to ISO form, while firmware stays in tenths, so firmware
// 1.2 appears as 12.
QJsonObject runJson(const RunListing &entry)
{
    const TRunRecord &run = entry.run;
    QJsonObject drive;
    for (const DriveQuantity &q : DriveQuantities())
        drive.insert(q.key, run.driveValue(q.id));
    QJsonArray changes;
    for (const SetupChange &change : ChangesByKey(entry.changes))
        changes.append(QJsonObject{{QStringLiteral("key"), change.key},
                                   {QStringLiteral("before"), change.beforeValue},
                                   {QStringLiteral("after"), change.afterValue}});
    return QJsonObject{
        {QStringLiteral("when"), LogDateTimeFromText(run.when).toString(Qt::ISODate)},
        {QStringLiteral("car"), run.car},
        {QStringLiteral("place"), run.place},
        {QStringLiteral("motor"), run.motor},
        {QStringLiteral("firmware"), run.firmwareX10},
        {QStringLiteral("drive"), drive},
        {QStringLiteral("changes"), changes},
    };
}

QString runsText(const QList<RunListing> &runs)
{
    // An empty history still prints one sentence rather than nothing.
    if (runs.isEmpty())
        return pickText(QStringLiteral("Keine Läufe im Fahrdaten-Verlauf.\n"),
                        QStringLiteral("No runs in the drive data history.\n"));
    QString text;
    for (const RunListing &entry : runs) {
        const TRunRecord &run = entry.run;
        // The date is printed as stored, unlike the JSON form, which converts it.
        text += run.when;
        const QList<std::pair<TextPair, QString>> names{
            {{QStringLiteral("Fahrzeug"), QStringLiteral("Car")}, run.car},
            {{QStringLiteral("Ort"), QStringLiteral("Place")}, run.place},
            {TextPair::both(QStringLiteral("Motor")), run.motor}};
        // Blank or whitespace-only names are left out, so a run with only a car shows "  Car: X"
        // and nothing for place or motor.
        for (const auto &[caption, value] : names)
            if (!value.trimmed().isEmpty())
                text += QStringLiteral("  ") + caption.picked() + QStringLiteral(": ") + value;
        // firmwareX10 is stored in tenths and shown with one decimal place, so a stored 12 prints
        // as firmware 1.2.
        text += QStringLiteral("  Firmware ") + formatFixed(run.firmwareX10 / 10.0, 1) +
                QLatin1Char('\n');
        // The negative field width left-aligns each caption padded to 34 characters, so the values
        // line up in a column; a longer caption pushes its value to the right.
        for (const DriveQuantity &q : DriveQuantities())
            text += QStringLiteral("  %1 %2\n")
                        .arg(q.caption.picked(), -34)
                        .arg(DriveValueText(run, q.id));
        // The changed line appears only when the run has changes; a blank line then separates
        // runs.
        if (!entry.changes.isEmpty())
            text += pickText(QStringLiteral("  Geändert: "), QStringLiteral("  Changed: ")) +
                    SetupChangesText(entry.changes) + QLatin1Char('\n');
        text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

int runHistory(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("history"),
        pickText(QStringLiteral("Listet die Läufe des Fahrdaten-Verlaufs, die ältesten zuerst: "
                                "jeder vollständig gelesene Block hält Datum, Fahrzeug, Ort, "
                                "Motor, Firmware, die Fahrdaten (Temperaturen, Strom, Kapazität, "
                                "Drehzahl, Spannung, EEPROM-Zähler) und die Einstellungen fest. "
                                "Zu jedem Lauf stehen die Einstellungen, die sich seit dem Lauf "
                                "davor geändert haben. Mit --json stehen die Fahrdaten roh unter "
                                "den Schlüsseln von 'show --json', mit --csv und im Text in den "
                                "Einheiten der Telemetrie-Seite."),
                 QStringLiteral("Lists the runs of the drive data history, oldest first: every "
                                "whole block read keeps date, car, place, motor, firmware, the "
                                "drive data (temperatures, current, capacity, rotation speed, "
                                "voltage, EEPROM counter) and the setup. Each run names the "
                                "setup values changed since the run before. With --json the "
                                "drive data are raw under the keys of 'show --json'; with --csv "
                                "and as text they are in the units of the Telemetry page.")));
    const QCommandLineOption car(QStringLiteral("car"),
                                 pickText(QStringLiteral("Nur Läufe, deren Fahrzeug TEXT enthält."),
                                          QStringLiteral("Only runs whose car contains TEXT.")),
                                 QStringLiteral("TEXT"));
    const QCommandLineOption since(
        QStringLiteral("since"),
        pickText(QStringLiteral("Nur Läufe ab diesem Tag (JJJJ-MM-TT)."),
                 QStringLiteral("Only runs on or after this day (YYYY-MM-DD).")),
        QStringLiteral("DATE"));
    const QCommandLineOption json(
        QStringLiteral("json"),
        pickText(QStringLiteral("Als JSON ausgeben."), QStringLiteral("Print JSON.")));
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        pickText(QStringLiteral("Als CSV ausgeben."), QStringLiteral("Print CSV.")));
    command.parser().addOptions({car, since, json, csv});
    int status = kExitOk;
    if (!command.parse(arguments, status) || !command.expectPositional(0, status))
        return status;
    answerInJson(command.parser().isSet(json));
    // Both flags together are refused instead of one silently winning.
    if (command.parser().isSet(json) && command.parser().isSet(csv))
        return failWith(pickText(QStringLiteral("--json und --csv schließen einander aus"),
                                 QStringLiteral("--json and --csv exclude each other")),
                        kExitUsage);
    TRunFilter filter;
    filter.car = command.parser().value(car);
    if (command.parser().isSet(since)) {
        // Only the YYYY-MM-DD form parses, so a day such as month 13 or another layout is refused
        // as a usage error.
        filter.since = QDate::fromString(command.parser().value(since), Qt::ISODate);
        if (!filter.since.isValid())
            return failWith(pickText(QStringLiteral("--since erwartet einen Tag als JJJJ-MM-TT, "
                                                    "nicht \"%1\""),
                                     QStringLiteral("--since takes a day as YYYY-MM-DD, "
                                                    "not \"%1\""))
                                .arg(command.parser().value(since)),
                            kExitUsage);
    }

    TDbConnection log;
    // Failure names the database file and returns failWith's default status.
    if (!OpenDatabase(log, programDatabaseFile()))
        return failWith(pickText(QStringLiteral("das Datenlog konnte nicht geöffnet werden: "),
                                 QStringLiteral("the data log could not be opened: ")) +
                        programDatabaseFile());
    const QList<RunListing> runs = RunHistory(log, filter);
    if (command.parser().isSet(json)) {
        QJsonArray list;
        for (const RunListing &entry : runs)
            list.append(runJson(entry));
        // The list is wrapped in an object under "runs" rather than printed as a bare array.
        printOut(
            QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("runs"), list}}).toJson()));
    } else if (command.parser().isSet(csv)) {
        printOut(RunsCsv(runs));
    } else {
        printOut(runsText(runs));
    }
    // Returns success even when no run matched.
    return kExitOk;
}
