#pragma once

#include <QString>

// What the data log window needs of the main window: the period setting, the current file
// name, Save As, and the refresh after a log record has replaced the data.
class TQuorixLogHost
{
public:
    virtual ~TQuorixLogHost() = default;

    // The program setting TimeRange: 0 all data, 1 last 12 months, 2 last month, 3 today.
    virtual int timeRange() const = 0;
    virtual void setTimeRange(int timeRange) = 0;

    // The settings file the current data belong to; empty for none.
    virtual QString currentFileName() const = 0;
    virtual void setCurrentFileName(const QString &fileName) = 0;
    // Save As for unsaved data without a file; false when it was cancelled or failed.
    virtual bool saveAs() = 0;

    // The data object was replaced as a whole: show every value again (ShowAllData).
    virtual void showAllData() = 0;
    // The firmware label of the last read (L_Firmware) shows text.
    virtual void setReadFirmwareText(const QString &text) = 0;
};
