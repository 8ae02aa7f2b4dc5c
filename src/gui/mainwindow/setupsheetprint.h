#pragma once

class CurrentSetup;
class FileDialogs;
class QWidget;

// "Print setup sheet...": the print dialog, then the sheet of the current setup on the
// chosen printer. Without any printer the user is told so and offered the PDF instead.
void PrintSetupSheet(QWidget *parent, CurrentSetup &setup, FileDialogs &dialogs);
