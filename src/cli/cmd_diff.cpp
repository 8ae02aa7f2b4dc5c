#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/setupfiles.h"
#include "editor/setupcompare.h"
#include "model/tobject_quorix.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Exit statuses of diff: equal, different, or the files could not be compared.
constexpr int kEqual = 0;
constexpr int kDifferent = 1;
constexpr int kCannotCompare = 2;

QString differencesText(const QList<CompareRow> &differences, const QString &a, const QString &b)
{
    if (differences.isEmpty())
        return pickText(QStringLiteral("Keine Unterschiede.\n"),
                        QStringLiteral("No differences.\n"));
    QString text = QStringLiteral("--- ") + a + QStringLiteral("\n+++ ") + b + QLatin1Char('\n');
    for (const CompareRow &row : differences)
        text += row.group.picked() + QStringLiteral(" / ") + row.caption.picked() +
                QStringLiteral(": ") + row.aText.picked() + QStringLiteral(" -> ") +
                row.bText.picked() + QLatin1Char('\n');
    return text;
}

QJsonObject differencesJson(const QList<CompareRow> &differences)
{
    QJsonArray list;
    for (const CompareRow &row : differences)
        list.append(QJsonObject{{QStringLiteral("key"), row.key},
                                {QStringLiteral("page"), row.group.picked()},
                                {QStringLiteral("caption"), row.caption.picked()},
                                {QStringLiteral("a"), row.aText.picked()},
                                {QStringLiteral("b"), row.bText.picked()}});
    return {{QStringLiteral("equal"), differences.isEmpty()},
            {QStringLiteral("differences"), list}};
}

} // namespace

int runDiff(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("diff"),
        pickText(QStringLiteral("Vergleicht zwei Einstellungsdateien Wert für Wert, so wie die "
                                "Seiten des Programms sie zeigen, und listet die Unterschiede. "
                                "Rückgabewert: 0 gleich, 1 verschieden, 2 Fehler."),
                 QStringLiteral("Compares two settings files value by value, as the pages of "
                                "the program show them, and lists what differs. Exit status: "
                                "0 equal, 1 different, 2 error.")));
    const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("Print JSON."));
    command.parser().addOption(json);
    command.parser().addPositionalArgument(QStringLiteral("A"),
                                           QStringLiteral("Settings file (.qd2, .qda, .sct)."));
    command.parser().addPositionalArgument(QStringLiteral("B"),
                                           QStringLiteral("Settings file (.qd2, .qda, .sct)."));
    int status = kExitOk;
    if (!command.parse(arguments, status) || !command.expectPositional(2, status))
        return status;
    const QStringList files = command.parser().positionalArguments();
    TObject_Quorix a;
    TObject_Quorix b;
    QString error;
    if (!loadSetupFile(a, files.at(0), error) || !loadSetupFile(b, files.at(1), error))
        return failWith(error, kCannotCompare);
    const QList<CompareRow> differences = Differences(CompareSetups(a, b));
    if (command.parser().isSet(json))
        printOut(QString::fromUtf8(QJsonDocument(differencesJson(differences)).toJson()));
    else
        printOut(differencesText(differences, files.at(0), files.at(1)));
    return differences.isEmpty() ? kEqual : kDifferent;
}
