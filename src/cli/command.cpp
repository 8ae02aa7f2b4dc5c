#include "cli/command.h"

#include "base/language.h"

#include <QTextStream>

#include <cstdio>

int failWith(const QString &message, int status)
{
    std::fprintf(stderr, "zqpyrant: %s\n", message.toLocal8Bit().constData());
    return status;
}

void printOut(const QString &text)
{
    QTextStream(stdout) << text;
}

CommandParser::CommandParser(const QString &command, const QString &description)
    : m_command(command), m_lang(QStringList{QStringLiteral("lang")},
                                 QStringLiteral("Language of messages: en (default) or de."),
                                 QStringLiteral("en|de"), QStringLiteral("en"))
{
    m_parser.setApplicationDescription(description);
    m_parser.addHelpOption();
    m_parser.addOption(m_lang);
}

bool CommandParser::parse(const QStringList &arguments, int &status)
{
    QStringList full = arguments;
    full.prepend(QStringLiteral("zqpyrant ") + m_command);
    if (!m_parser.parse(full)) {
        status = failWith(m_parser.errorText(), kExitUsage);
        return false;
    }
    if (m_parser.isSet(QStringLiteral("help"))) {
        printOut(m_parser.helpText());
        status = kExitOk;
        return false;
    }
    const QString lang = m_parser.value(m_lang);
    if (lang != QLatin1String("en") && lang != QLatin1String("de")) {
        status = failWith(QStringLiteral("unknown language '") + lang +
                              QStringLiteral("' (use en or de)"),
                          kExitUsage);
        return false;
    }
    Language::setLetter(lang == QLatin1String("de") ? QStringLiteral("D") : QStringLiteral("E"));
    return true;
}

bool CommandParser::expectPositional(int count, int &status)
{
    const int given = int(m_parser.positionalArguments().size());
    if (given == count)
        return true;
    status =
        failWith(QStringLiteral("%1 expects %2 file argument(s), got %3; see 'zqpyrant %4 --help'")
                     .arg(m_command)
                     .arg(count)
                     .arg(given)
                     .arg(m_command),
                 kExitUsage);
    return false;
}
