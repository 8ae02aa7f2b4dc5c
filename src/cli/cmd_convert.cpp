/*
 * Implements the convert command. It reads IN and OUT, refuses them when they name the same
 * existing file or when OUT's extension is not qd2, qda or sct, then loads IN into a
 * TObject_Quorix and saves it to OUT. Load and save pick their forms from the file names. Usage
 * problems return kExitUsage; load or save failures return failWith's default status with the
 * message those calls set.
 */
#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/setupfiles.h"
#include "model/tobject_quorix.h"

#include <QFileInfo>

int runConvert(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("convert"),
        pickText(QStringLiteral("Wandelt eine Einstellungsdatei zwischen den Formen .qd2, .qda und "
                                ".sct um, gewählt nach den Endungen der Dateien."),
                 QStringLiteral("Converts a settings file between the .qd2, .qda and "
                                ".sct forms, chosen by the files' extensions.")));
    command.parser().addPositionalArgument(
        QStringLiteral("IN"),
        pickText(QStringLiteral("Zu lesende Datei."), QStringLiteral("File to read.")));
    command.parser().addPositionalArgument(
        QStringLiteral("OUT"),
        pickText(QStringLiteral("Zu schreibende Datei."), QStringLiteral("File to write.")));
    int status = kExitOk;
    // When parsing fails or the count is not exactly two, the status those calls left in status is
    // returned unchanged.
    if (!command.parse(arguments, status) || !command.expectPositional(2, status))
        return status;
    const QString in = command.parser().positionalArguments().at(0);
    const QString out = command.parser().positionalArguments().at(1);
    // canonicalFilePath is empty for a file that does not exist, so two missing files would
    // compare equal. The exists check on OUT keeps a new output file from being refused here.
    if (QFileInfo(in).canonicalFilePath() == QFileInfo(out).canonicalFilePath() &&
        QFileInfo::exists(out))
        return failWith(pickText(QStringLiteral("IN und OUT sind dieselbe Datei"),
                                 QStringLiteral("IN and OUT are the same file")),
                        kExitUsage);

    // Any other extension would be written in the old form under a name no one expects.
    // A folder is refused by the save with what it is.
    const QString suffix = QFileInfo(out).suffix().toLower();
    // The suffix is lower-cased, so "x.QDA" passes while "x.txt" and a name without any extension
    // (empty suffix) are refused.
    if (!QFileInfo(out).isDir() && suffix != QLatin1String("qd2") &&
        suffix != QLatin1String("qda") && suffix != QLatin1String("sct"))
        return failWith(pickText(QStringLiteral("%1: unbekannte Endung; OUT endet auf .qd2, .qda "
                                                "oder .sct"),
                                 QStringLiteral("%1: unknown extension; OUT ends in .qd2, .qda "
                                                "or .sct"))
                            .arg(out),
                        kExitUsage);

    TObject_Quorix data;
    QString error;
    // Short-circuit order: saving runs only after a successful load, and error holds the message
    // of whichever step failed.
    if (!loadSetupFile(data, in, error) || !saveSetupFile(data, out, error))
        return failWith(error);
    return kExitOk;
}
