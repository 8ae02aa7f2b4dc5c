/*
 * Asks whether unsaved changes should be saved and maps the user's answer onto a
 * SaveChangesAnswer. The second overload supplies the data's modified state and a save through
 * SaveSettingsFile.
 */
#include "files/asksavechanges.h"

#include "base/language.h"
#include "base/prompt.h"
#include "files/settingsfile.h"

#include <QFileInfo>

SaveChangesAnswer AskSaveChanges(const QString &fileName, bool modified,
                                 const std::function<bool(const QString &)> &save)
{
    // Unmodified data returns No without asking, the same result as a declined question.
    if (!modified)
        return SaveChangesAnswer::No;
    const QString name = QFileInfo(fileName).fileName();
    const QString question =
        fileName.isEmpty()
            ? pickText(QStringLiteral("Möchten Sie die Änderungen speichern?"),
                       QStringLiteral("Save changes?"))
            : pickText(QStringLiteral("Möchten Sie die Änderungen in \"") + name +
                           QStringLiteral("\" speichern?"),
                       QStringLiteral("Save changes to ") + name + QStringLiteral("?"));
    const PromptButton answer = prompt().ask(
        PromptKind::Warning, question, PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    if (answer == PromptButton::No)
        return SaveChangesAnswer::No;
    // Cancel and any other answer count as Cancel.
    if (answer != PromptButton::Yes)
        return SaveChangesAnswer::Cancel;
    // With no file name nothing is saved here.
    if (fileName.isEmpty())
        return SaveChangesAnswer::YesWithoutFile;
    // A successful save returns No, the same as declining. A failed save, or no save function at
    // all, returns Cancel.
    return save && save(fileName) ? SaveChangesAnswer::No : SaveChangesAnswer::Cancel;
}

SaveChangesAnswer AskSaveChanges(TObject_Quorix &data, const QString &fileName, bool edited,
                                 int lastPort)
{
    return AskSaveChanges(
        fileName, edited || IsModified(data),
        [&data, lastPort](const QString &name) { return SaveSettingsFile(data, name, lastPort); });
}
