#pragma once

#include <QCommandLineParser>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// One command of zqpyrant: its name, a one-line summary and its entry point, which
// gets the arguments after the command name and returns the exit status.
struct CliCommand
{
    const char *name;
    const char *summary;
    int (*run)(const QStringList &arguments);
};

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNotLogged = 3; // written to the controller, but not to the data log

// Prints "zqpyrant: message" on standard error and returns status. When the command was
// asked for JSON and has printed nothing yet, {"error": message, "exit": status} goes to
// standard output as well.
int failWith(const QString &message, int status = kExitFailure);
// Whether failures answer in JSON as well (set from the command's --json).
void answerInJson(bool on);

// Prints "zqpyrant: warning: text" on standard error.
void warnWith(const QString &text);

// Prints text on standard output.
void printOut(const QString &text);

// Sets the language of every text from "en" or "de"; false after the usage error.
bool applyLanguage(const QString &code, int &status);

// Takes the language of a "--lang CODE" or "--lang=CODE" among arguments at once, so that
// the texts made before the arguments are parsed (help, option descriptions) follow it.
// A wrong code is left for the parser to report.
void presetLanguage(const QStringList &arguments);

// Sets up a parser for one command: description, --help and --lang. Returns false (after
// printing help or the error) when the command must stop; status tells how.
class CommandParser
{
public:
    CommandParser(const QString &command, const QString &description);
    QCommandLineParser &parser() { return m_parser; }
    // Parses "zqpyrant COMMAND args"; handles --help and --lang.
    bool parse(const QStringList &arguments, int &status);
    // Fails with a usage error unless exactly count positional arguments were given.
    bool expectPositional(int count, int &status);
    // The parser's help with "zqpyrant COMMAND" in its usage line.
    QString helpText() const;

private:
    QString m_command;
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_lang;
};
