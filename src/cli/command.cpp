/*
 * Shared command-line plumbing for all commands. failWith, warnWith and printOut write the
 * messages, and two file-level flags decide whether a failure also answers in JSON. The language
 * is set early by presetLanguage and again by CommandParser::parse. CommandParser wraps
 * QCommandLineParser with --help and --lang, rewrites its help text and translates its errors into
 * German.
 */
#include "cli/command.h"

#include "base/dialogtexts.h"
#include "base/language.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace {

// A command asked for JSON, and whether its answer is out: a failure then answers with an
// object too, unless the answer came first (a write that went out but was not logged).
bool g_jsonAnswer = false;
bool g_answered = false;

} // namespace

void answerInJson(bool on)
{
    g_jsonAnswer = on;
}

// The message always goes to standard error. The JSON object is printed only when JSON was asked
// for and no answer has been printed yet, so standard output never holds two documents.
int failWith(const QString &message, int status)
{
    std::fprintf(stderr, "zqpyrant: %s\n", message.toLocal8Bit().constData());
    if (g_jsonAnswer && !g_answered)
        printOut(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("error"), message},
                                                             {QStringLiteral("exit"), status}})
                                       .toJson()));
    return status;
}

void warnWith(const QString &text)
{
    std::fprintf(
        stderr, "zqpyrant: %s: %s\n",
        pickText(QStringLiteral("Warnung"), QStringLiteral("warning")).toLocal8Bit().constData(),
        text.toLocal8Bit().constData());
}

// The flag is set first, so any failWith after this call adds no second JSON document.
void printOut(const QString &text)
{
    g_answered = true;
    QTextStream(stdout) << text;
}

CommandParser::CommandParser(const QString &command, const QString &description)
    : m_command(command),
      m_help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
             pickText(QStringLiteral("Zeigt diese Hilfe."), QStringLiteral("Shows this help."))),
      m_lang(QStringList{QStringLiteral("lang")},
             pickText(QStringLiteral("Sprache der Meldungen: en (Vorgabe) oder de; auch vor dem "
                                     "Befehl."),
                      QStringLiteral("Language of messages: en (default) or de; also before the "
                                     "command.")),
             QStringLiteral("en|de"))
{
    m_parser.setApplicationDescription(description);
    m_parser.addOption(m_help);
    m_parser.addOption(m_lang);
}

namespace {

// The parser's own messages are English; the German ones say the same.
QString parserError(const QString &english)
{
    if (!Language::isGerman())
        return english;
    // The patterns are anchored to the whole message, and \1 carries the quoted option name over
    // into the German text.
    static const std::pair<const char *, const char *> patterns[] = {
        {"^Unknown option '(.*)'\\.$", "Unbekannte Option '\\1'."},
        {"^Unknown options: (.*)\\.$", "Unbekannte Optionen: \\1."},
        {"^Missing value after '(.*)'\\.$", "Fehlender Wert nach '\\1'."},
        {"^Unexpected value after '(.*)'\\.$", "Unerwarteter Wert nach '\\1'."},
    };
    // The first matching pattern wins. A message matching none stays in English.
    for (const auto &[pattern, german] : patterns) {
        const QRegularExpression re(QString::fromLatin1(pattern));
        if (re.match(english).hasMatch())
            return QString(english).replace(re, QString::fromUtf8(german));
    }
    return english;
}

} // namespace

// Only "en" and "de" are accepted. The letter is set before SetDialogLanguage, which is handed
// Language::letter() and so sees the new value.
bool applyLanguage(const QString &code, int &status)
{
    if (code != QLatin1String("en") && code != QLatin1String("de")) {
        status = failWith(pickText(QStringLiteral("unbekannte Sprache '%1' (en oder de)"),
                                   QStringLiteral("unknown language '%1' (use en or de)"))
                              .arg(code),
                          kExitUsage);
        return false;
    }
    Language::setLetter(code == QLatin1String("de") ? QStringLiteral("D") : QStringLiteral("E"));
    SetDialogLanguage(Language::letter());
    return true;
}

// Every --lang found is applied in turn, so the last valid one wins. For "--lang=de", mid(7) drops
// the seven characters of "--lang=". Invalid codes are skipped silently here.
void presetLanguage(const QStringList &arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString code;
        if (arguments[i] == QLatin1String("--lang") && i + 1 < arguments.size())
            code = arguments[i + 1];
        else if (arguments[i].startsWith(QLatin1String("--lang=")))
            code = arguments[i].mid(7);
        else
            continue;
        int status = kExitOk;
        if (code == QLatin1String("en") || code == QLatin1String("de"))
            applyLanguage(code, status);
    }
}

QString CommandParser::helpText() const
{
    // The parser names the program by the path it was started with and leaves out the
    // command; the usage line tells both as the user types them.
    QString text = m_parser.helpText();
    // Without a newline, lineEnd is -1 and left(-1) takes the whole text.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    const QString usage = text.left(lineEnd);
    const QString program = QCoreApplication::arguments().value(0);
    // The search runs only over the first line, so a program path that also appears in a
    // description stays untouched.
    const qsizetype at = usage.indexOf(program);
    if (!program.isEmpty() && at >= 0)
        text.replace(at, program.size(), QStringLiteral("zqpyrant ") + m_command);
    if (Language::isGerman()) {
        // The parser's own headings are English.
        text.replace(QStringLiteral("Usage: "), QStringLiteral("Aufruf: "));
        text.replace(QStringLiteral("[options]"), QStringLiteral("[Optionen]"));
        text.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\nOptionen:\n"));
        text.replace(QStringLiteral("\nArguments:\n"), QStringLiteral("\nArgumente:\n"));
    }
    return text;
}

bool CommandParser::parse(const QStringList &arguments, int &status)
{
    QStringList full = arguments;
    // QCommandLineParser treats the first element as the program name, so the command's own
    // arguments start at the second.
    full.prepend(QStringLiteral("zqpyrant ") + m_command);
    // Even a usage error answers a script that asked for JSON in JSON.
    answerInJson(arguments.contains(QStringLiteral("--json")));
    if (!m_parser.parse(full)) {
        status = failWith(parserError(m_parser.errorText()), kExitUsage);
        return false;
    }
    // Help stops the command with status kExitOk, and the caller returns that status.
    if (m_parser.isSet(m_help)) {
        printOut(helpText());
        status = kExitOk;
        return false;
    }
    answerInJson(m_parser.optionNames().contains(QStringLiteral("json")));
    // Without --lang here, the language given before the command stays.
    if (m_parser.isSet(m_lang) && !applyLanguage(m_parser.value(m_lang), status))
        return false;
    return true;
}

// For example, "write a b" fails with "write expects 1 file argument(s), got 2" and kExitUsage.
bool CommandParser::expectPositional(int count, int &status)
{
    const int given = int(m_parser.positionalArguments().size());
    if (given == count)
        return true;
    status = failWith(pickText(QStringLiteral("%1 erwartet %2 Dateiangabe(n), erhielt %3; siehe "
                                              "'zqpyrant %4 --help'"),
                               QStringLiteral("%1 expects %2 file argument(s), got %3; see "
                                              "'zqpyrant %4 --help'"))
                          .arg(m_command)
                          .arg(count)
                          .arg(given)
                          .arg(m_command),
                      kExitUsage);
    return false;
}
