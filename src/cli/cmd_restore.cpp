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
        QStringLiteral(
            "Puts a controller back to the settings it had before a write: every write keeps "
            "the controller's block as read in the folder \"Backups\" of the program folder "
            "(the newest 50). Writes the newest backup, or BACKUP, exactly as `write` does; "
            "--list shows the backups, newest first."));
    LinkOptions link;
    link.addTo(command.parser());
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print JSON."));
    const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("List the backups."));
    command.parser().addOptions({json, list});
    command.parser().addPositionalArgument(
        QStringLiteral("BACKUP"), QStringLiteral("A backup to write instead of the newest."),
        QStringLiteral("[BACKUP]"));
    int status = kExitOk;
    if (!command.parse(arguments, status))
        return status;
    const SetupBackups backups(programFolder());
    if (command.parser().isSet(list)) {
        const QStringList files = backups.List();
        printOut(files.isEmpty() ? QString() : files.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        return kExitOk;
    }
    const QStringList given = command.parser().positionalArguments();
    if (given.size() > 1)
        return failWith(QStringLiteral("restore takes at most one BACKUP"), kExitUsage);
    if (!link.read(command.parser(), status))
        return status;
    const QString file = given.isEmpty() ? backups.Newest() : given.first();
    if (file.isEmpty())
        return failWith(QStringLiteral("no backup in ") + backups.folder() +
                        QStringLiteral(" yet: every write keeps one"));
    std::fprintf(stderr, "zqpyrant: restoring %s\n", qPrintable(QFileInfo(file).fileName()));
    return writeSetup({link, file, command.parser().isSet(json), false, false});
}
