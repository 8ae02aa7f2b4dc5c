/*
 * Starts the command-line tool and hands the run to one command. It picks the kind of Qt
 * application first, since the sheet command needs Qt's drawing support. It then fixes number
 * formatting to the C locale and takes the data-folder option and any leading language options off
 * the argument list. The first remaining word is looked up in kCommands, which also supplies the
 * help listing, so adding an entry there both lists and dispatches a command. Help and version are
 * answered here without running a command.
 */
#include "base/dialogtexts.h"
#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/programfolder.h"
#include "gui/print/drawingapplication.h"
#include "version.h"

#include <QCoreApplication>
#include <QLocale>

#include <clocale>
#include <memory>

namespace {

// One row of the command table: the command's name, English summary and run function, plus the
// German summary that usage() shows instead when German is picked.
struct CommandEntry
{
    CliCommand command;
    const char *germanSummary;
};

// The order here is the order of the help listing. Dispatch compares the command word exactly
// against each name and runs the first match.
const CommandEntry kCommands[] = {
    {{"ports", "List the port numbers 1 to 20 with their device paths.", runPorts},
     "Zeigt die Portnummern 1 bis 20 mit ihren Gerätepfaden."},
    {{"read", "Read a controller's settings over a serial port.", runRead},
     "Liest die Einstellungen eines Reglers über eine serielle Schnittstelle."},
    {{"write", "Write a settings file to a controller.", runWrite},
     "Schreibt eine Einstellungsdatei in einen Regler."},
    {{"restore", "Write the controller's settings from before a write back to it.", runRestore},
     "Schreibt die Einstellungen des Reglers von vor einem Schreiben in ihn zurück."},
    {{"show", "Show the settings of a file with converted values.", runShow},
     "Zeigt die Einstellungen einer Datei mit umgerechneten Werten."},
    {{"sheet", "Make a setup sheet to print or share (PDF, HTML).", runSheet},
     "Macht ein Setup-Blatt zum Drucken oder Weitergeben (PDF, HTML)."},
    {{"convert", "Convert a settings file between .qd2, .qda and .sct.", runConvert},
     "Wandelt eine Einstellungsdatei zwischen .qd2, .qda und .sct um."},
    {{"diff", "Compare two settings files value by value.", runDiff},
     "Vergleicht zwei Einstellungsdateien Wert für Wert."},
    {{"history", "List the drive data of the runs kept by reads, with setup changes.", runHistory},
     "Listet die Fahrdaten der bei Lesevorgängen festgehaltenen Läufe mit den Änderungen."},
    {{"simulate", "Run a virtual controller on a pseudo-terminal.", runSimulate},
     "Startet einen virtuellen Regler auf einem Pseudo-Terminal."},
};

// Built when called, in the language picked by then, so it must come after the language options
// have been applied.
QString usage()
{
    QString text = pickText(QStringLiteral("Aufruf: zqpyrant [--lang en|de] [--data-folder ORDNER] "
                                           "BEFEHL [Optionen]\n\n"
                                           "Liest, schreibt, zeigt und wandelt Einstellungen von "
                                           "Fahrtreglern.\n\nBefehle:\n"),
                            QStringLiteral("Usage: zqpyrant [--lang en|de] [--data-folder DIR] "
                                           "COMMAND [options]\n\n"
                                           "Reads, writes, shows and converts speed controller "
                                           "setups.\n\nCommands:\n"));
    // A field width of -10 pads the name on the right to ten characters, so "ports" is followed by
    // five spaces before its summary. A name longer than ten is not cut, but its summary is then
    // not aligned with the others.
    for (const CommandEntry &entry : kCommands)
        text += QStringLiteral("  %1%2\n")
                    .arg(QString::fromLatin1(entry.command.name), -10)
                    .arg(pickText(QString::fromUtf8(entry.germanSummary),
                                  QString::fromLatin1(entry.command.summary)));
    text += pickText(QStringLiteral("\n'zqpyrant BEFEHL --help' nennt die Optionen eines "
                                    "Befehls, 'zqpyrant --version' die Version.\n"),
                     QStringLiteral("\n'zqpyrant COMMAND --help' tells the options of a "
                                    "command, 'zqpyrant --version' the version.\n"));
    // Help makes no folder: it only names them.
    const ProgramFolders folders = decidedProgramFolders();
    // %3 is the name of the environment variable that chooses another data folder, shown beside
    // the --data-folder option.
    text += pickText(QStringLiteral("\nEinstellungen (\"ZQ Tool.ini\"): %1\n"
                                    "Datenlog und Sicherungen: %2\n"
                                    "Ein anderer Ordner: --data-folder ORDNER oder %3=ORDNER.\n"),
                     QStringLiteral("\nSettings (\"ZQ Tool.ini\"): %1\n"
                                    "Data log and backups: %2\n"
                                    "Another folder: --data-folder DIR or %3=DIR.\n"))
                .arg(folders.settingsFolder, folders.dataFolder,
                     QString::fromLatin1(kDataFolderVariable));
    return text;
}

// The sheet draws text and pictures, which takes Qt's GUI, though never a display.
bool drawsSheet(int argc, char *argv[])
{
    // Walks the raw arguments before any Qt object exists, passing over "--lang X" (two arguments)
    // and "--lang=X". The first other argument decides: for "--lang de sheet", i goes 1, 3 and
    // "sheet" gives true. Any other option in front makes the answer false.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--lang")
            ++i;
        else if (!argument.startsWith("--lang="))
            return argument == "sheet";
    }
    // No arguments, or only language options: the plain core application is enough.
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object must exist before QCoreApplication::arguments() and the folder
    // lookups below, which go through it.
    std::unique_ptr<QCoreApplication> app;
    if (drawsSheet(argc, argv))
        app = MakeDrawingApplication(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zqpyrant"));
    // Both Qt and the C runtime use the C locale, so numbers are read and written with a point as
    // the decimal sign whatever the user's locale.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
    SetDialogLanguage(QStringLiteral("Init"));
    SetDialogLanguage(QStringLiteral("E"));

    // Drops the program name; what is left is the global options, the command word and that
    // command's options.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    presetLanguage(arguments);
    QString folderError;
    // The data folder is chosen before anything asks for the program folders. An unusable value
    // ends the run with the usage status.
    chooseDataFolder(takeChosenDataFolder(arguments, folderError));
    if (!folderError.isEmpty())
        return failWith(folderError, kExitUsage);
    // The language may stand before the command, as "--lang de" or "--lang=de".
    while (!arguments.isEmpty() && (arguments.first() == QLatin1String("--lang") ||
                                    arguments.first().startsWith(QLatin1String("--lang=")))) {
        // Repeated language options are each applied in turn until the first argument is something
        // else.
        QString code;
        if (arguments.first() == QLatin1String("--lang")) {
            // "--lang" as the last argument has no code to take.
            if (arguments.size() < 2)
                return failWith(pickText(QStringLiteral("--lang erwartet en oder de"),
                                         QStringLiteral("--lang takes en or de")),
                                kExitUsage);
            // Takes both the option and its value off the front.
            code = arguments.at(1);
            arguments.remove(0, 2);
        } else {
            // Drops the seven characters of "--lang=", so "--lang=de" gives "de".
            code = arguments.takeFirst().mid(7);
        }
        int status = kExitOk;
        // applyLanguage sets the exit status it wants when the code is not accepted.
        if (!applyLanguage(code, status))
            return status;
    }
    presetLanguage(arguments);

    // Nothing left after the global options means there is no command word.
    if (arguments.isEmpty())
        return failWith(pickText(QStringLiteral("kein Befehl angegeben; siehe 'zqpyrant --help'"),
                                 QStringLiteral("no command given; see 'zqpyrant --help'")),
                        kExitUsage);
    const QString name = arguments.takeFirst();
    // Three spellings of help, all answered with the full usage text and exit status 0.
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        printOut(usage());
        return kExitOk;
    }
    if (name == QLatin1String("--version")) {
        // The version text is put together at compile time from the string literal
        // ZQ_FILE_VERSION.
        printOut(QStringLiteral("zqpyrant " ZQ_FILE_VERSION "\n"));
        return kExitOk;
    }
    // The command gets only the arguments after its own name.
    for (const CommandEntry &entry : kCommands)
        if (name == QLatin1String(entry.command.name))
            return entry.command.run(arguments);
    // No entry matched: the unknown word is named back in the usage error.
    return failWith(pickText(QStringLiteral("unbekannter Befehl '%1'; siehe 'zqpyrant --help'"),
                             QStringLiteral("unknown command '%1'; see 'zqpyrant --help'"))
                        .arg(name),
                    kExitUsage);
}
