#pragma once

#include <QString>

// What the data log window tells the main window after a log record replaced the data.
// Every operation does nothing by default; the main window overrides what it shows.
class QuorixLogView
{
public:
    virtual ~QuorixLogView() = default;

    // The data object was replaced as a whole: show every value again (ShowAllData).
    virtual void showAllData() {}
    // The firmware label of the last read (L_Firmware) shows text.
    virtual void setReadFirmwareText(const QString &text) { (void)text; }
};
