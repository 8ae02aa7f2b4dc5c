/*
 * Writes a kept backup of a controller block back to a controller, or lists the kept backups. The
 * backups come from SetupBackups on the program's data folder. With no argument its newest file is
 * written, otherwise the one named. The write itself is handed to writeSetup together with the
 * link options and the JSON choice.
 */
#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/programfolder.h"
#include "cli/writesetup.h"
#include "commands/setupbackups.h"

#include <QFileInfo>

#include <cstdio>

int runRestore(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("restore"),
        pickText(QStringLiteral("Setzt einen Regler auf die Einstellungen vor einem Schreiben "
                                "zurück: jedes Schreiben bewahrt den Block des Reglers, wie er "
                                "gelesen wurde, im Ordner \"Backups\" des Programmordners auf "
                                "(die neuesten 50). Schreibt die neueste Sicherung oder BACKUP "
                                "genau wie `write`; --list zeigt die Sicherungen, neueste zuerst."),
                 QStringLiteral("Puts a controller back to the settings it had before a write: "
                                "every write keeps the controller's block as read in the folder "
                                "\"Backups\" of the program folder (the newest 50). Writes the "
                                "newest backup, or BACKUP, exactly as `write` does; --list shows "
                                "the backups, newest first.")));
    LinkOptions link;
    link.addTo(command.parser());
    const QCommandLineOption json(
        QStringLiteral("json"),
        pickText(QStringLiteral("Als JSON ausgeben."), QStringLiteral("Print JSON.")));
    const QCommandLineOption list(QStringLiteral("list"),
                                  pickText(QStringLiteral("Die Sicherungen auflisten."),
                                           QStringLiteral("List the backups.")));
    command.parser().addOptions({json, list});
    command.parser().addPositionalArgument(
        QStringLiteral("BACKUP"),
        pickText(QStringLiteral("Eine Sicherung, die statt der neuesten geschrieben wird."),
                 QStringLiteral("A backup to write instead of the newest.")),
        QStringLiteral("[BACKUP]"));
    int status = kExitOk;
    if (!command.parse(arguments, status))
        return status;
    const SetupBackups backups(programFolders().dataFolder);
    // The --list path takes no BACKUP argument and never reads the link options.
    if (command.parser().isSet(list)) {
        if (!command.expectPositional(0, status))
            return status;
        const QStringList files = backups.List();
        // With no backups the output is empty rather than a blank line; otherwise each name ends
        // in a newline.
        printOut(files.isEmpty() ? QString() : files.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        return kExitOk;
    }
    const QStringList given = command.parser().positionalArguments();
    // Positional arguments are counted by hand here, because --list and a write accept different
    // numbers of them.
    if (given.size() > 1)
        return failWith(pickText(QStringLiteral("restore erwartet höchstens ein BACKUP"),
                                 QStringLiteral("restore takes at most one BACKUP")),
                        kExitUsage);
    if (!link.read(command.parser(), status))
        return status;
    // An empty result from Newest means the folder holds no backup yet, and the check below
    // catches it.
    const QString file = given.isEmpty() ? backups.Newest() : given.first();
    if (file.isEmpty())
        return failWith(pickText(QStringLiteral("noch keine Sicherung in %1: jedes Schreiben "
                                                "bewahrt eine auf"),
                                 QStringLiteral("no backup in %1 yet: every write keeps one"))
                            .arg(backups.folder()));
    // The progress line goes to standard error, which leaves standard output to the write's own
    // result, such as its JSON.
    std::fprintf(
        stderr, "zqpyrant: %s\n",
        qPrintable(pickText(QStringLiteral("stelle %1 wieder her"), QStringLiteral("restoring %1"))
                       .arg(QFileInfo(file).fileName())));
    return writeSetup({link, file, command.parser().isSet(json), false, false, true});
}
