/*
 * Implements the diff command. It loads two settings files together with their load notes,
 * compares them value by value as the program's pages show them, and adds held differences: keys
 * that read the same in both files but were written differently. The result is printed either as
 * text under "---"/"+++" header lines or as a JSON object. The JSON form also carries warnings
 * built from the load notes. The exit status is 0 when nothing differs, 1 when something does, and
 * 2 when a file cannot be loaded.
 */
#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/setupfiles.h"
#include "editor/bindingtable.h"
#include "editor/setupcompare.h"
#include "editor/setupsheet.h"
#include "files/settingsfile.h"
#include "model/tobject_quorix.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Exit statuses of diff: equal, different, or the files could not be compared.
constexpr int kEqual = 0;
constexpr int kDifferent = 1;
constexpr int kCannotCompare = 2;

// A value the files hold differently although both read the same: one held a number beyond
// its field (300 read as 255) or a text that is no number, the other the value as read.
struct HeldDifference
{
    QString key;
    QString a; // as file A holds it
    QString b;
    QString read; // what both read as
};

// Returns this file's own text for the key, using the first matching note. An out-of-range note
// gives the number as written (300 rather than the 255 read); an unreadable note gives its text in
// double quotes. A key with no note in this file gives the value as read.
QString heldText(const SettingsLoadNotes &notes, const QString &key, const TObject_Quorix &data)
{
    for (const RangeAdjustment &r : notes.outOfRange)
        if (r.key == key)
            return QString::number(r.given);
    for (const UnreadValue &u : notes.unreadable)
        if (u.key == key)
            return QStringLiteral("\"") + u.text + QLatin1Char('"');
    return NotedValueText(data, key);
}

QList<HeldDifference> heldDifferences(const TObject_Quorix &a, const SettingsLoadNotes &notesA,
                                      const TObject_Quorix &b, const SettingsLoadNotes &notesB)
{
    // Keys come from the notes of either file, so a key noted only in A is checked against B's
    // plain read value.
    QStringList keys;
    for (const SettingsLoadNotes *notes : {&notesA, &notesB}) {
        for (const RangeAdjustment &r : notes->outOfRange)
            keys << r.key;
        for (const UnreadValue &u : notes->unreadable)
            keys << u.key;
    }
    keys.removeDuplicates();
    QList<HeldDifference> held;
    for (const QString &key : keys) {
        const QString readA = NotedValueText(a, key);
        // Values read differently are among the differences already.
        if (readA != NotedValueText(b, key))
            continue;
        const QString heldA = heldText(notesA, key, a);
        const QString heldB = heldText(notesB, key, b);
        // Example: A held 300, read as 255, and B holds 255. The held texts "300" and "255"
        // differ, so the key is listed with read "255". If both files held 300, nothing is listed.
        if (heldA != heldB)
            held.append({key, heldA, heldB, readA});
    }
    return held;
}

QString differencesText(const QList<CompareRow> &differences, const QList<HeldDifference> &held,
                        const QString &a, const QString &b)
{
    // With both lists empty only the one-line message is printed, without the header lines.
    if (differences.isEmpty() && held.isEmpty())
        return pickText(QStringLiteral("Keine Unterschiede.\n"),
                        QStringLiteral("No differences.\n"));
    // The header names the files as they were given on the command line.
    QString text = QStringLiteral("--- ") + a + QStringLiteral("\n+++ ") + b + QLatin1Char('\n');
    // Each compared row prints as "page / caption: A's text -> B's text" in the current language.
    for (const CompareRow &row : differences)
        text += row.group.picked() + QStringLiteral(" / ") + row.caption.picked() +
                QStringLiteral(": ") + row.aText.picked() + QStringLiteral(" -> ") +
                row.bText.picked() + QLatin1Char('\n');
    // Held lines use the settings key itself, since they have no page row, and end with the value
    // both files read as.
    for (const HeldDifference &h : held)
        text += h.key + QStringLiteral(": ") + h.a + QStringLiteral(" -> ") + h.b +
                pickText(QStringLiteral(" (in der Datei; gelesen als %1)"),
                         QStringLiteral(" (in the file; read as %1)"))
                    .arg(h.read) +
                QLatin1Char('\n');
    return text;
}

// A value as its page shows it, with the figure in units beside it where there is one:
// "17000 (1.700 [ms])".
QString shownText(const TObject_Quorix &data, const CompareRow &row, const TextPair &value)
{
    // Without a binding there is no derived text, so the plain value is returned. The derived
    // figure is also dropped when it is empty or equal to the value; otherwise 17000 with derived
    // "1.700 [ms]" gives "17000 (1.700 [ms])".
    const QString derived = row.binding ? DerivedValueText(data, *row.binding).picked() : QString();
    return derived.isEmpty() || derived == value.picked()
               ? value.picked()
               : value.picked() + QStringLiteral(" (") + derived + QLatin1Char(')');
}

// Keyed as `show --json` keys the values, so scripts match the two; the general data are
// texts, every parameter a number as its page holds it (an option bit 0 or 1, with its
// mask in the byte).
QJsonObject differencesJson(const QList<CompareRow> &differences, const QList<HeldDifference> &held,
                            const TObject_Quorix &a, const TObject_Quorix &b)
{
    QJsonArray list;
    for (const CompareRow &row : differences) {
        QJsonObject entry{{QStringLiteral("key"), row.settingsKey},
                          {QStringLiteral("control"), row.key},
                          {QStringLiteral("page"), row.group.picked()},
                          {QStringLiteral("caption"), row.caption.picked()},
                          {QStringLiteral("aText"), shownText(a, row, row.aText)},
                          {QStringLiteral("bText"), shownText(b, row, row.bText)}};
        // Bound rows give row.a and row.b as numbers, and bit boxes add their mask. Unbound
        // general data put the texts under a and b instead.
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
    // The file's text beside what was read, so that a script sees why equal values differ.
    for (const HeldDifference &h : held)
        list.append(QJsonObject{{QStringLiteral("key"), h.key},
                                {QStringLiteral("aText"), h.a},
                                {QStringLiteral("bText"), h.b},
                                {QStringLiteral("a"), h.a},
                                {QStringLiteral("b"), h.b},
                                {QStringLiteral("read"), h.read}});
    // "equal" uses the same test as the exit status, so it is true exactly when the command
    // returns 0.
    return {{QStringLiteral("equal"), differences.isEmpty() && held.isEmpty()},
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
    const QCommandLineOption json(
        QStringLiteral("json"),
        pickText(QStringLiteral("Als JSON ausgeben."), QStringLiteral("Print JSON.")));
    command.parser().addOption(json);
    const QString settingsFile = pickText(QStringLiteral("Einstellungsdatei (.qd2, .qda, .sct)."),
                                          QStringLiteral("Settings file (.qd2, .qda, .sct)."));
    command.parser().addPositionalArgument(QStringLiteral("A"), settingsFile);
    command.parser().addPositionalArgument(QStringLiteral("B"), settingsFile);
    int status = kExitOk;
    // Argument errors return the status left by the parser, not one of the diff statuses.
    if (!command.parse(arguments, status) || !command.expectPositional(2, status))
        return status;
    const QStringList files = command.parser().positionalArguments();
    TObject_Quorix a;
    TObject_Quorix b;
    SettingsLoadNotes notesA;
    SettingsLoadNotes notesB;
    QString error;
    // Short-circuit: B is not loaded when A fails, and error holds the first failure. Either way
    // the status is kCannotCompare, not failWith's default.
    if (!loadSetupFile(a, files.at(0), error, &notesA) ||
        !loadSetupFile(b, files.at(1), error, &notesB))
        return failWith(error, kCannotCompare);
    const QList<CompareRow> differences = Differences(CompareSetups(a, b));
    const QList<HeldDifference> held = heldDifferences(a, notesA, b, notesB);
    // Only the JSON form carries the load warnings, those of A first; the text form leaves them
    // out.
    if (command.parser().isSet(json)) {
        QJsonObject object = differencesJson(differences, held, a, b);
        object.insert(QStringLiteral("warnings"),
                      QJsonArray::fromStringList(loadNoteLines(files.at(0), notesA) +
                                                 loadNoteLines(files.at(1), notesB)));
        printOut(QString::fromUtf8(QJsonDocument(object).toJson()));
    } else {
        printOut(differencesText(differences, held, files.at(0), files.at(1)));
    }
    return differences.isEmpty() && held.isEmpty() ? kEqual : kDifferent;
}
