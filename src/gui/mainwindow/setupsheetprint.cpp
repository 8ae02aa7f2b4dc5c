/*
 * Prints the setup sheet of the current setup. With no printer installed it offers to save a PDF
 * instead and stops there. Otherwise it sets up a high resolution printer with the locale's page
 * size and the sheet title as the document name, then shows the print dialog and paints the sheet.
 * A cancelled dialog prints nothing; a failed paint is reported with the printer's name.
 */
#include "gui/mainwindow/setupsheetprint.h"

#include "base/language.h"
#include "base/prompt.h"
#include "editor/setupsheet.h"
#include "gui/print/setupsheetdocument.h"
#include "gui/print/setupsheetexport.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

void PrintSetupSheet(QWidget *parent, CurrentSetup &setup, FileDialogs &dialogs)
{
    // Saving a PDF is the only way on without a printer; declining the offer returns without
    // printing.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        if (prompt().confirm(pickText(
                QStringLiteral("Es ist kein Drucker eingerichtet.\nSetup-Blatt stattdessen als "
                               "PDF speichern?"),
                QStringLiteral("No printer is set up.\nSave the setup sheet as a PDF instead?"))))
            SaveSetupSheetAsPdf(setup, dialogs);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(sheetPageSizeForLocale()));
    // The sheet is built before the dialog, so its title can name the print job.
    const SetupSheet sheet = currentSetupSheet(setup);
    printer.setDocName(sheet.title.picked());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(
        pickText(QStringLiteral("Setup-Blatt drucken"), QStringLiteral("Print setup sheet")));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The sheet is painted in the current language, given by its letter.
    if (!paintSetupSheet(sheet, Language::letter(), printer))
        prompt().error(
            pickText(QStringLiteral("Das Setup-Blatt konnte nicht gedruckt werden (Drucker %1)."),
                     QStringLiteral("The setup sheet could not be printed (printer %1)."))
                .arg(printer.printerName()));
}
