#pragma once

#include <QString>

// What the data log window tells the main window after a log record replaced the data.
class TQuorixLogView
{
public:
    virtual ~TQuorixLogView() = default;

    // The data object was replaced as a whole: show every value again (ShowAllData).
    virtual void showAllData() = 0;
    // The firmware label of the last read (L_Firmware) shows text.
    virtual void setReadFirmwareText(const QString &text) = 0;
};
