#include "base/dialogtexts.h"
#include "cli/command.h"
#include "cli/commands.h"

#include <QCoreApplication>
#include <QLocale>

#include <clocale>
#include <iterator>

namespace {

const CliCommand kCommands[] = {
    {"ports", "List the port numbers 1 to 20 with their device paths.", runPorts},
    {"read", "Read a controller's settings over a serial port.", runRead},
    {"write", "Write a settings file to a controller.", runWrite},
    {"restore", "Write the controller's settings from before a write back to it.", runRestore},
    {"show", "Show the settings of a file with converted values.", runShow},
    {"convert", "Convert a settings file between .qd2, .qda and .sct.", runConvert},
    {"simulate", "Run a virtual controller on a pseudo-terminal.", runSimulate},
};

QString usage()
{
    QString text = QStringLiteral("Usage: zqpyrant COMMAND [options]\n\n"
                                  "Reads, writes, shows and converts speed controller setups.\n\n"
                                  "Commands:\n");
    for (const CliCommand &command : kCommands)
        text += QStringLiteral("  %1%2\n")
                    .arg(QString::fromLatin1(command.name), -10)
                    .arg(QString::fromLatin1(command.summary));
    text += QStringLiteral("\n'zqpyrant COMMAND --help' tells the options of a command.\n");
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zqpyrant"));
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_NUMERIC, "C");
    SetDialogLanguage(QStringLiteral("Init"));
    SetDialogLanguage(QStringLiteral("E"));

    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return failWith(QStringLiteral("no command given; see 'zqpyrant --help'"), kExitUsage);
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        printOut(usage());
        return kExitOk;
    }
    for (const CliCommand &command : kCommands)
        if (name == QLatin1String(command.name))
            return command.run(arguments);
    return failWith(QStringLiteral("unknown command '") + name +
                        QStringLiteral("'; see 'zqpyrant --help'"),
                    kExitUsage);
}
