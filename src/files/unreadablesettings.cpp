/*
 * Finds a program settings file that holds something from which no section can be read. It copies
 * that file beside itself under a time-stamped name and tells the user and the caller what
 * happened. couldBeRead makes the decision, and KeepUnreadableSettings returns the outcome.
 */
#include "files/unreadablesettings.h"

#include "base/language.h"
#include "base/prompt.h"
#include "files/atomicfile.h"
#include "files/memini.h"
#include "files/textcodec.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

bool couldBeRead(const QString &path)
{
    QByteArray bytes;
    // A file that readSmallFile refuses counts as unreadable, so it gets kept as a copy.
    if (!readSmallFile(path, bytes))
        return false;
    TMemINI store;
    store.LoadFromStrings(MemIni::fileLines(bytes));
    // Blank lines hold nothing worth keeping.
    return !store.Sections.isEmpty() || decodeFileText(bytes).trimmed().isEmpty();
}

} // namespace

UnreadableSettings KeepUnreadableSettings(const QString &path)
{
    const QFileInfo info(path);
    // A missing file, a path that is no regular file and an empty file return None before anything
    // is read.
    if (!info.isFile() || info.size() == 0 || couldBeRead(path))
        return UnreadableSettings::None;
    // The stamp goes between the complete base name and the last suffix, so "ZQ Tool.ini" becomes
    // "ZQ Tool (stamp).ini". The stamp is exact to the second, and QFile::copy does not overwrite,
    // so a second copy within the same second fails.
    const QString copy =
        info.absolutePath() + QLatin1Char('/') + info.completeBaseName() +
        QDateTime::currentDateTime().toString(QStringLiteral(" (yyyy-MM-dd HH-mm-ss)")) +
        (info.suffix().isEmpty() ? QString() : u'.' + info.suffix());
    if (!QFile::copy(path, copy)) {
        prompt().warn(pickText(
            QStringLiteral("Die Programmeinstellungen \"") + path +
                QStringLiteral("\" konnten nicht gelesen und nicht gesichert werden; sie bleiben "
                               "unverändert, die Einstellungen dieser Sitzung werden nicht "
                               "gespeichert."),
            QStringLiteral("The program settings file \"") + path +
                QStringLiteral("\" could not be read nor kept as a copy; it stays as it is, and "
                               "the settings of this session are not saved.")));
        // The caller must then leave the file as it is.
        return UnreadableSettings::NotKept;
    }
    // The copy holds the same settings as the file: it is no more open to others.
    QFile::setPermissions(copy, QFile::permissions(path));
    prompt().warn(
        pickText(QStringLiteral("Die Programmeinstellungen \"") + path +
                     QStringLiteral("\" konnten nicht gelesen werden; sie wurden als \"") + copy +
                     QStringLiteral("\" aufbewahrt und werden neu geschrieben."),
                 QStringLiteral("The program settings file \"") + path +
                     QStringLiteral("\" could not be read; it was kept as \"") + copy +
                     QStringLiteral("\" and is written anew.")));
    return UnreadableSettings::KeptAsCopy;
}
