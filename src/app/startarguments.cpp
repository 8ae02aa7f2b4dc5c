/*
 * Turns the program's command-line words into a StartArguments record and builds the usage text
 * shown for help. ParseStartArguments first gets the data folder from takeChosenDataFolder, which
 * receives the list and the error field. It then walks the words: "--" ends option handling, help
 * and version set flags, any other word starting with '-' is an unknown option, and the first
 * remaining word becomes the file to open, made absolute against the working folder. StartUsage
 * fills in the environment variable's name and the user's folders.
 */
#include "app/startarguments.h"

#include "base/language.h"
#include "files/programfolders.h"

#include <QDir>

StartArguments ParseStartArguments(QStringList arguments, const QString &workingFolder)
{
    StartArguments result;
    result.dataFolder = takeChosenDataFolder(arguments, result.error);
    // Once "--" is seen, later words are never read as options, so a file named "-x" can follow
    // it; a second "--" is then taken as a file.
    bool options = true;
    // A lone "-" fails the size check below, so it is taken as the file rather than as an unknown
    // option.
    for (const QString &argument : std::as_const(arguments)) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options &&
                   (argument == QLatin1String("--help") || argument == QLatin1String("-h"))) {
            result.help = true;
        } else if (options && argument == QLatin1String("--version")) {
            result.version = true;
        } else if (options && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            // Only the first unknown option is reported; later ones leave the error as it is.
            if (result.error.isEmpty())
                result.error = pickText(QStringLiteral("unbekannte Option '%1'"),
                                        QStringLiteral("unknown option '%1'"))
                                   .arg(argument);
        } else if (result.file.isEmpty()) {
            // A desktop hands over several files at once; one setup is open at a time.
            result.file = QDir::cleanPath(QDir(workingFolder).absoluteFilePath(argument));
        }
    }
    // Flags and the file are returned even alongside an error; main looks at the error before help
    // or version, so "--help -z" ends with the error.
    return result;
}

QString StartUsage(const QStringList &userFolders)
{
    // %1 becomes the variable's name and %2 the user's folders joined by ", ", in the German or
    // the English text.
    return pickText(QStringLiteral("Aufruf: zqpyrant-setup [--data-folder ORDNER] [DATEI]\n\n"
                                   "Öffnet DATEI (.qd2, .qda, .sct oder .tda) nach dem Start; "
                                   "läuft das Programm schon, öffnet es die Datei dort.\n\n"
                                   "  --data-folder ORDNER  Einstellungen, Datenlog und "
                                   "Sicherungen in ORDNER (auch %1=ORDNER)\n"
                                   "  --version             nennt die Version\n\n"
                                   "Ihre Dateien: %2\n"),
                    QStringLiteral("Usage: zqpyrant-setup [--data-folder DIR] [FILE]\n\n"
                                   "Opens FILE (.qd2, .qda, .sct or .tda) after start-up; when "
                                   "the program runs already, it opens the file there.\n\n"
                                   "  --data-folder DIR  settings, data log and backups in DIR "
                                   "(also %1=DIR)\n"
                                   "  --version          tells the version\n\n"
                                   "Your files: %2\n"))
        .arg(QString::fromLatin1(kDataFolderVariable), userFolders.join(QStringLiteral(", ")));
}
