#pragma once

#include <QString>

// The file dialogs the file commands need: the window shows real ones, tests script them.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;

    // The open dialog; the chosen full name, or empty when cancelled.
    virtual QString openFileName(const QString &title, const QString &filter,
                                 const QString &folder) = 0;

    struct SaveChoice
    {
        QString name;     // as confirmed by the user; empty when cancelled
        int fileType = 1; // the file type chosen last, 1-based as in the filter
    };
    // The save dialog with a proposed name and the file type chosen at the start.
    virtual SaveChoice saveFileName(const QString &title, const QString &filter,
                                    const QString &folder, const QString &proposedName,
                                    int fileType) = 0;
};
