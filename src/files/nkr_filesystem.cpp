/*
 * Answers file-system questions by trying the operations rather than reading permission bits. An
 * existing file is opened for reading and then in append mode. A directory is tested by creating
 * and deleting a probe file under a name that MakeUniqueFileName finds free. The protection checks
 * can also inform the user, in German or English, through the prompt.
 */
#include "files/nkr_filesystem.h"

#include "base/language.h"
#include "base/prompt.h"

#include <QFile>
#include <QFileInfo>

namespace NKR_Filesystem {

namespace {
// Also true for a dangling symbolic link: the name is taken.
bool entryExists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}
} // namespace

FileAccess GetFileAccess(const QString &name)
{
    FileAccess access;
    if (!QFileInfo::exists(name))
        return access;
    access.exists = access.existsAgain = true;
    QFile file(name);
    // A folder or other non-regular entry short-circuits before open and is never counted readable
    // or writable.
    access.readable = QFileInfo(name).isFile() && file.open(QIODevice::ReadOnly);
    // The close is needed before the second open, because a QFile that is already open cannot be
    // opened again.
    file.close();
    // Append mode opens for writing without truncating the content.
    access.writable = QFileInfo(name).isFile() && file.open(QIODevice::Append);
    file.close();
    return access;
}

bool IsFileWriteProtected(const QString &name, bool showMessage)
{
    // A missing file gives writable false and so counts as protected.
    const bool isProtected = !GetFileAccess(name).writable;
    if (isProtected && showMessage)
        prompt().inform(pickText(
            QStringLiteral("Datei '") + name + QStringLiteral("' ist schreibgeschützt!"),
            QStringLiteral("The file '") + name + QStringLiteral("' is write protected!")));
    return isProtected;
}

bool IsDirWriteProtected(const QString &directory, bool showMessage)
{
    const QString dir = withTrailingSlash(directory);
    const QString probe =
        dir + MakeUniqueFileName(dir, QStringLiteral("~"), QStringLiteral(".txt"));
    QFile file(probe);
    // NewOnly fails when the name appeared after MakeUniqueFileName checked it, and that case is
    // reported as protected too.
    if (file.open(QIODevice::NewOnly)) {
        file.close();
        file.remove();
        return false;
    }
    if (showMessage)
        prompt().inform(pickText(
            QStringLiteral("Verzeichnis '") + dir + QStringLiteral("' ist schreibgeschützt!"),
            QStringLiteral("Path '") + dir + QStringLiteral("' is write protected!")));
    return true;
}

QString MakeUniqueFileName(const QString &directory, const QString &base, const QString &extension)
{
    const QString dir = withTrailingSlash(directory);
    QString name = base + extension;
    // Example: with ~.txt and ~_1.txt taken, the loop returns ~_2.txt; a dangling link also takes
    // its name.
    for (int n = 1; entryExists(dir + name); ++n)
        name = base + QLatin1Char('_') + QString::number(n) + extension;
    return name;
}

bool IsPlainFile(const QString &name)
{
    return QFileInfo(name).isFile();
}

QString withTrailingSlash(const QString &directory)
{
    return directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
}

} // namespace NKR_Filesystem
