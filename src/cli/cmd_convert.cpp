#include "cli/command.h"
#include "cli/commands.h"
#include "cli/setupfiles.h"
#include "model/tobject_quorix.h"

#include <QFileInfo>

int runConvert(const QStringList &arguments)
{
    CommandParser command(QStringLiteral("convert"),
                          QStringLiteral("Converts a settings file between the .qd2, .qda and "
                                         ".sct forms, chosen by the files' extensions."));
    command.parser().addPositionalArgument(QStringLiteral("IN"), QStringLiteral("File to read."));
    command.parser().addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("File to write."));
    int status = kExitOk;
    if (!command.parse(arguments, status) || !command.expectPositional(2, status))
        return status;
    const QString in = command.parser().positionalArguments().at(0);
    const QString out = command.parser().positionalArguments().at(1);
    if (QFileInfo(in).canonicalFilePath() == QFileInfo(out).canonicalFilePath() &&
        QFileInfo::exists(out))
        return failWith(QStringLiteral("IN and OUT are the same file"), kExitUsage);

    TObject_Quorix data;
    QString error;
    if (!loadSetupFile(data, in, error) || !saveSetupFile(data, out, error))
        return failWith(error);
    return kExitOk;
}
