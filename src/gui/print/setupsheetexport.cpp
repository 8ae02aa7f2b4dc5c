/*
 * Turns the current setup into a sheet file on disk. SaveSetupSheetAsPdf asks for a name, adds
 * .pdf when no suffix was typed, builds the sheet with currentSetupSheet and passes it to
 * writeSetupSheet. writeSetupSheet runs checkSheetTarget first, and only after that renders PDF or
 * HTML bytes and writes them with writeFileAtomically. Every failure ends as one message in error,
 * built either by cannotWrite or from the refusal text of saveTargetOf, in whichever language
 * pickText picks.
 */
#include "gui/print/setupsheetexport.h"

#include "base/language.h"
#include "base/prompt.h"
#include "commands/currentsetup.h"
#include "commands/filedialogs.h"
#include "commands/runhistory.h"
#include "editor/setupsheet.h"
#include "files/atomicfile.h"
#include "files/regularfile.h"
#include "gui/print/setupsheetdocument.h"
#include "model/tobject_quorix.h"

#include <QFileInfo>

namespace {

// Joins the path, the fixed "cannot be written" text and, only when why is not empty, the reason
// in brackets: for path "a.pdf" and why "is a folder" the English result is "a.pdf: cannot be
// written (is a folder)".
QString cannotWrite(const QString &path, const QString &why)
{
    return path +
           pickText(QStringLiteral(": kann nicht geschrieben werden"),
                    QStringLiteral(": cannot be written")) +
           (why.isEmpty() ? QString() : QStringLiteral(" (") + why + u')');
}

} // namespace

bool checkSheetTarget(const QString &path, QString &error)
{
    const QFileInfo info(path);
    // Filled only by saveTargetOf, and read only in the branch where saveTargetOf returns an empty
    // target.
    TextPair refusal;
    // The checks run in order and the first that fails sets error. A path that exists but is
    // neither a folder nor a plain file is refused before saveTargetOf is asked.
    if (path.isEmpty())
        error = pickText(QStringLiteral("kein Name für die Ausgabedatei angegeben"),
                         QStringLiteral("no name given for the output file"));
    else if (info.isDir())
        error = cannotWrite(
            path, pickText(QStringLiteral("ist ein Ordner"), QStringLiteral("is a folder")));
    else if (!QFileInfo(info.absolutePath()).isDir())
        error = cannotWrite(path, pickText(QStringLiteral("der Ordner existiert nicht"),
                                           QStringLiteral("the folder does not exist")));
    else if (info.exists() && !info.isFile())
        error = cannotWrite(path, pickText(QStringLiteral("keine gewöhnliche Datei"),
                                           QStringLiteral("not a regular file")));
    else if (saveTargetOf(path, refusal).isEmpty())
        error = path + QStringLiteral(": ") + refusal.picked();
    else
        return true;
    // Every refusing branch ends here, with error already set.
    return false;
}

bool writeSetupSheet(const SetupSheet &sheet, const QString &letter, SheetFormat format,
                     QPageSize::PageSizeId pageSize, const QString &path, QString &error)
{
    // A refused path costs no rendering work.
    if (!checkSheetTarget(path, error))
        return false;
    const QByteArray bytes = format == SheetFormat::Pdf ? setupSheetPdf(sheet, letter, pageSize)
                                                        : setupSheetHtml(sheet, letter);
    // Empty bytes count as a failure, so writeFileAtomically is never called with nothing to
    // write.
    if (bytes.isEmpty() || !writeFileAtomically(path, bytes)) {
        TextPair refusal;
        // Asked again only for its refusal text; its return value is not needed.
        saveTargetOf(path, refusal);
        // With no refusal, the generic message carries lastSaveError only when the write itself
        // failed. When rendering gave empty bytes there is no save error to add.
        error = refusal.english.isEmpty()
                    ? cannotWrite(path, bytes.isEmpty() ? QString() : lastSaveError())
                    : path + QStringLiteral(": ") + refusal.picked();
        return false;
    }
    return true;
}

SetupSheet currentSetupSheet(const CurrentSetup &setup)
{
    // The current file name is passed twice, as the name of the data and as the name of the
    // reference.
    SetupSheet sheet = buildSetupSheet(setup.data(), setup.CurrentFileName, setup.CurrentFileName);
    // Without a log the sheet carries no last run.
    if (setup.Log)
        AddLastRunToSheet(sheet, *setup.Log);
    return sheet;
}

QString SaveSetupSheetAsPdf(CurrentSetup &setup, FileDialogs &dialogs)
{
    // The proposed name is the settings file's name without its last suffix ("car.v2.set" gives
    // "car.v2"), or a fixed title when the setup has no file yet.
    const QString base =
        setup.CurrentFileName.isEmpty()
            ? pickText(QStringLiteral("Setup-Blatt"), QStringLiteral("Setup sheet"))
            : QFileInfo(setup.CurrentFileName).completeBaseName();
    const FileDialogs::SaveChoice choice = dialogs.saveFileName(
        pickText(QStringLiteral("Setup-Blatt als PDF speichern"),
                 QStringLiteral("Save setup sheet as PDF")),
        pickText(QStringLiteral("PDF-Dokument (*.pdf)"), QStringLiteral("PDF document (*.pdf)")),
        setup.lastFolder(), base + QStringLiteral(".pdf"), 1);
    // An empty name means the dialog was cancelled; nothing is written.
    if (choice.name.isEmpty())
        return {};
    QString path = choice.name;
    // Only a missing suffix gets .pdf. A name such as "sheet.txt" keeps its suffix and still
    // receives PDF bytes.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    QString error;
    // Laid out in the current language, on the paper size of the environment's locale.
    if (!writeSetupSheet(currentSetupSheet(setup), Language::letter(), SheetFormat::Pdf,
                         sheetPageSizeForLocale(), path, error)) {
        // The failure is shown to the user here, so callers only need to check for the empty
        // return.
        prompt().error(error);
        return {};
    }
    return path;
}
