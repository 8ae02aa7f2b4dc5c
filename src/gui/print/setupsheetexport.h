#pragma once

#include <QPageSize>
#include <QString>

class CurrentSetup;
class FileDialogs;
struct SetupSheet;

// Writing a setup sheet to a file, for the window and zqpyrant alike.

enum class SheetFormat
{
    Pdf,
    Html,
};

// Refuses a path before anything is drawn: none, a folder, a missing folder, something
// that is not a plain file (a device or FIFO would never hold the sheet whole), or a file
// its user may not write. False with error set.
bool checkSheetTarget(const QString &path, QString &error);

// Makes the sheet and replaces path with it in one step, through the atomic save: on any
// failure the old file stays as it was and nothing half-written is left. False with error
// set.
bool writeSetupSheet(const SetupSheet &sheet, const QString &letter, SheetFormat format,
                     QPageSize::PageSizeId pageSize, const QString &path, QString &error);

// The sheet of the setup the user works on: its file names the data and the reference.
SetupSheet currentSetupSheet(const CurrentSetup &setup);

// "Setup sheet as PDF...": asks for a file name (proposed from the settings file's, in the
// last folder), writes the sheet of the current setup in the current language and tells a
// failure. The chosen name, or empty when cancelled or failed.
QString SaveSetupSheetAsPdf(CurrentSetup &setup, FileDialogs &dialogs);
