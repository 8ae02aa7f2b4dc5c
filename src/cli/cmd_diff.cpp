#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/setupfiles.h"
#include "editor/bindingtable.h"
#include "editor/setupcompare.h"
#include "editor/setupsheet.h"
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

// A value as its page shows it, with the figure in units beside it where there is one:
// "17000 (1.700 [ms])".
QString shownText(const TObject_Quorix &data, const CompareRow &row, const TextPair &value)
{
    const QString derived = row.binding ? DerivedValueText(data, *row.binding).picked() : QString();
    return derived.isEmpty() || derived == value.picked()
               ? value.picked()
               : value.picked() + QStringLiteral(" (") + derived + QLatin1Char(')');
}

// Keyed as `show --json` keys the values, so scripts match the two; the general data are
// texts, every parameter a number as its page holds it (an option bit 0 or 1, with its
// mask in the byte).
QJsonObject differencesJson(const QList<CompareRow> &differences, const TObject_Quorix &a,
                            const TObject_Quorix &b)
{
    QJsonArray list;
    for (const CompareRow &row : differences) {
        QJsonObject entry{{QStringLiteral("key"), row.settingsKey},
                          {QStringLiteral("control"), row.key},
                          {QStringLiteral("page"), row.group.picked()},
                          {QStringLiteral("caption"), row.caption.picked()},
                          {QStringLiteral("aText"), shownText(a, row, row.aText)},
                          {QStringLiteral("bText"), shownText(b, row, row.bText)}};
        if (row.binding) {
            entry.insert(QStringLiteral("a"), row.a);
            entry.insert(QStringLiteral("b"), row.b);
            if (row.binding->kind == ControlKind::BitBox)
                entry.insert(QStringLiteral("bit"), row.binding->bitMask);
        } else {
            entry.insert(QStringLiteral("a"), row.aText.picked());
            entry.insert(QStringLiteral("b"), row.bText.picked());
        }
        list.append(entry);
    }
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
        printOut(QString::fromUtf8(QJsonDocument(differencesJson(differences, a, b)).toJson()));
    else
        printOut(differencesText(differences, files.at(0), files.at(1)));
    return differences.isEmpty() ? kEqual : kDifferent;
}
