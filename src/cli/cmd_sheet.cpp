/*
 * Builds a one-page setup sheet from a settings file or a data-log record. It prints the sheet as
 * text or writes it as PDF, HTML or both. Arguments are checked in a fixed order: positional
 * count, paper size, then each output path, all before any data is read. The data is loaded by
 * loadRecord or loadSetupFile. With --compare a second file is loaded, and compareWith makes its
 * values the reference so the sheet can mark differences. buildSetupSheet then turns the data into
 * one SetupSheet that every output format shares.
 */
#include "base/language.h"
#include "base/prompt.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/programfolder.h"
#include "cli/setupfiles.h"
#include "datalog/logrecords.h"
#include "datalog/opendatabase.h"
#include "editor/setupsheet.h"
#include "model/tobject_quorix.h"
#include "gui/print/setupsheetdocument.h"
#include "gui/print/setupsheetexport.h"

namespace {

// The record of the data log with its id, as the log window applies it.
bool loadRecord(TObject_Quorix &data, const QString &idText, QString &error)
{
    bool ok = false;
    // toLongLong fails on text such as "12a" or an empty string. Ids of zero or below are refused
    // too, and both cases fail before the data log is opened.
    const qint64 id = idText.toLongLong(&ok);
    TDbConnection log;
    if (!ok || id <= 0) {
        error = pickText(QStringLiteral("--record erwartet die Nummer eines Eintrags im "
                                        "Datenlog"),
                         QStringLiteral("--record takes the number of a data log record"));
        return false;
    }
    if (!OpenDatabase(log, programDatabaseFile())) {
        error = pickText(QStringLiteral("das Datenlog kann nicht geöffnet werden: "),
                         QStringLiteral("the data log cannot be opened: ")) +
                programDatabaseFile();
        return false;
    }
    // The routine's own message would name no record; the command says it once, with it.
    QuietPrompt quiet;
    // The quiet prompt stays installed for the rest of this function. Any message LoadLogRecord
    // would show is kept in quiet instead and read back below.
    ScopedPrompt silence(quiet);
    if (!LoadLogRecord(data, id, log)) {
        // The routine's last message, if there is one, follows after a colon, as in "record 7 of
        // the data log cannot be read: " plus that message.
        error = pickText(QStringLiteral("Eintrag %1 des Datenlogs kann nicht gelesen werden"),
                         QStringLiteral("record %1 of the data log cannot be read"))
                    .arg(id) +
                (quiet.lastText().isEmpty() ? QString() : QStringLiteral(": ") + quiet.lastText());
        return false;
    }
    return true;
}

// Makes other's values the reference of data, so that the sheet marks what differs.
void compareWith(TObject_Quorix &data, const TObject_Quorix &other)
{
    // Only these four parts are copied: the parameter table, the fixed values, the added info and
    // the source. Data's own values stay as they were.
    data.ParamTable.Reference = other.ParamTable.Table;
    data.ReferenceFixed = other.Fixed;
    data.ReferenceAddInfo = other.AddInfo;
    data.ReferenceSource = other.Source;
}

} // namespace

int runSheet(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("sheet"),
        pickText(QStringLiteral("Macht ein Setup-Blatt einer Einstellungsdatei oder eines "
                                "Datenlog-Eintrags: jeder Wert der Seiten mit Einheit, das Bild "
                                "des Gaskanals und die Übersetzung, auf einer Seite. Ohne --pdf "
                                "und --html als Text. Rückgabewert: 0 fertig, 1 Fehler, "
                                "2 falscher Aufruf."),
                 QStringLiteral("Makes a setup sheet of a settings file or a data log record: "
                                "every value of the pages with its unit, the picture of the "
                                "throttle channel and the gearing, on one page. Without --pdf "
                                "and --html as text. Exit status: 0 done, 1 error, 2 usage "
                                "error.")));
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 pickText(QStringLiteral("Als PDF in OUT schreiben."),
                                          QStringLiteral("Write a PDF to OUT.")),
                                 QStringLiteral("OUT"));
    const QCommandLineOption html(QStringLiteral("html"),
                                  pickText(QStringLiteral("Als HTML in OUT schreiben."),
                                           QStringLiteral("Write HTML to OUT.")),
                                  QStringLiteral("OUT"));
    const QCommandLineOption paper(
        QStringLiteral("paper"),
        pickText(QStringLiteral("Papierformat a4 oder letter (sonst nach LC_PAPER)."),
                 QStringLiteral("Paper a4 or letter (else as LC_PAPER says).")),
        QStringLiteral("SIZE"));
    const QCommandLineOption compare(
        QStringLiteral("compare"),
        pickText(QStringLiteral("Werte markieren, die von dieser Einstellungsdatei abweichen."),
                 QStringLiteral("Mark the values that differ from this settings file.")),
        QStringLiteral("FILE"));
    const QCommandLineOption record(
        QStringLiteral("record"),
        pickText(QStringLiteral("Den Eintrag ID des Datenlogs statt einer Datei nehmen."),
                 QStringLiteral("Take record ID of the data log instead of a file.")),
        QStringLiteral("ID"));
    command.parser().addOptions({pdf, html, paper, compare, record});
    command.parser().addPositionalArgument(
        QStringLiteral("FILE"), pickText(QStringLiteral("Einstellungsdatei (.qd2, .qda, .sct)."),
                                         QStringLiteral("Settings file (.qd2, .qda, .sct).")));
    int status = kExitOk;
    if (!command.parse(arguments, status))
        return status;
    const QCommandLineParser &parser = command.parser();
    const bool fromLog = parser.isSet(record);
    // With --record no FILE may be given; without it, exactly one is required.
    if (!command.expectPositional(fromLog ? 0 : 1, status))
        return status;

    // The locale's paper size applies unless --paper names one.
    QPageSize::PageSizeId pageSize = sheetPageSizeForLocale();
    if (parser.isSet(paper)) {
        // Lowercasing first makes "A4" and "Letter" count as well. Anything other than the two
        // sizes is a usage error.
        const QString size = parser.value(paper).toLower();
        if (size == QLatin1String("a4"))
            pageSize = QPageSize::A4;
        else if (size == QLatin1String("letter"))
            pageSize = QPageSize::Letter;
        else
            return failWith(pickText(QStringLiteral("--paper erwartet a4 oder letter"),
                                     QStringLiteral("--paper takes a4 or letter")),
                            kExitUsage);
    }

    // Every output is checked before anything is read or drawn.
    QString error;
    // Both targets are checked in turn, and the first bad one ends the command.
    for (const QCommandLineOption *option : {&pdf, &html})
        if (parser.isSet(*option) && !checkSheetTarget(parser.value(*option), error))
            return failWith(error);

    TObject_Quorix data;
    QString fileName;
    if (fromLog) {
        if (!loadRecord(data, parser.value(record), error))
            return failWith(error);
    } else {
        // fileName stays empty for a log record, so the sheet is then built without a file name.
        fileName = parser.positionalArguments().constFirst();
        if (!loadSetupFile(data, fileName, error))
            return failWith(error);
    }
    QString referenceName;
    if (parser.isSet(compare)) {
        TObject_Quorix other;
        referenceName = parser.value(compare);
        if (!loadSetupFile(other, referenceName, error))
            return failWith(error);
        compareWith(data, other);
    }

    const SetupSheet sheet =
        buildSetupSheet(data, fileName, referenceName.isEmpty() ? fileName : referenceName);
    // The language letter is taken once and passed to every output, so all of them use the same
    // language.
    const QString letter = Language::letter();
    if (!parser.isSet(pdf) && !parser.isSet(html)) {
        printOut(setupSheetText(sheet, letter));
        return kExitOk;
    }
    // PDF is written before HTML. If the PDF fails, the HTML is not written at all.
    const std::pair<const QCommandLineOption *, SheetFormat> formats[] = {
        {&pdf, SheetFormat::Pdf}, {&html, SheetFormat::Html}};
    for (const auto &[option, format] : formats)
        if (parser.isSet(*option) &&
            !writeSetupSheet(sheet, letter, format, pageSize, parser.value(*option), error))
            return failWith(error);
    return kExitOk;
}
