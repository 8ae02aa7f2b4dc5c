#pragma once

#include <QString>

#include <functional>

class TObject_Quorix;

// The answer to "save changes?" asked by every command that replaces the data.
// Cancel: stop the command. YesWithoutFile: run Save As first (stop when it is
// cancelled). No: go on.
enum class SaveChangesAnswer
{
    No,
    Cancel,
    YesWithoutFile
};

// Asks only when modified. With a file name, Yes saves there through save and goes on;
// when that save fails (the file warning has been shown) the answer is Cancel, so the
// unsaved data are not replaced.
SaveChangesAnswer AskSaveChanges(const QString &fileName, bool modified,
                                 const std::function<bool(const QString &)> &save);

// The question for the controller data: asks when edited in the window or IsModified,
// saves with SaveSettingsFile (lastPort as there). Data read from the controller are never
// IsModified, so edits made on them are only known to the window.
SaveChangesAnswer AskSaveChanges(TObject_Quorix &data, const QString &fileName, bool edited = false,
                                 int lastPort = 1);
