/*
 * Decides where the program keeps its settings and data, and readies those folders. decide picks
 * one of three layouts: a data folder the caller passes in (as takeChosenDataFolder finds it), an
 * installed layout with per-user configuration and data folders, or a portable layout with
 * everything beside the executable. The installed layout applies when a share folder sits beside
 * the bin folder or the program folder is not writable. prepare must run before the folders are
 * used: it creates them, seeds the database from the share folder and takes over a settings file
 * left beside the program.
 */
#include "files/programfolders.h"

#include "base/language.h"
#include "files/atomicfile.h"
#include "files/nkr_filesystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString kFolderName = QStringLiteral("zqpyrant");
const QString kDatabaseName = QStringLiteral("DataQ2.db");

QString withSlash(const QString &folder)
{
    // Relative folders resolve against the current working directory; the result is absolute,
    // cleaned and ends with '/'.
    return NKR_Filesystem::withTrailingSlash(QDir::cleanPath(QDir(folder).absolutePath()));
}

// <prefix>/share/zqpyrant for an executable in <prefix>/bin, or empty when there is none.
QString installedShareFolder(const QString &exeFolder)
{
    // exeFolder ends with '/' here, so /usr/bin/ gives /usr/bin/../share/zqpyrant, which is
    // cleaned to /usr/share/zqpyrant.
    const QString share = QDir::cleanPath(exeFolder + QStringLiteral("../share/") + kFolderName);
    return QFileInfo(share).isDir() ? withSlash(share) : QString();
}

QString missingFolderText(const QString &option)
{
    return pickText(option + QStringLiteral(" erwartet einen Ordner"),
                    option + QStringLiteral(" takes a folder"));
}

// By the effective user, as the program's files will be written; no probe file is left.
bool isWritableFolder(const QString &folder)
{
    // AT_EACCESS makes the check use the effective user and group IDs instead of the real ones.
    return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK, AT_EACCESS) == 0;
}

QString perUserFolder(QStandardPaths::StandardLocation location)
{
    return withSlash(QStandardPaths::writableLocation(location) + QLatin1Char('/') + kFolderName);
}

// Copies the empty database under a name of its own and renames it into place, so that two
// programs starting at once never leave a half-copied log, nor replace one another's.
bool copyEmptyDatabase(const QString &from, const QString &to)
{
    const QString part =
        to + QStringLiteral(".part-") + QString::number(QCoreApplication::applicationPid());
    // A part file left by an earlier process with the same ID would make the copy fail, since
    // QFile::copy does not overwrite.
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return false;
    // The copy takes the source's mode (read-only when installed); the user's log is written
    // on every write and is made as any new file of the user's.
    QFile::setPermissions(part, newFilePermissions());
    // QFile::rename does not replace an existing target, so when another process renamed its copy
    // first, the rename fails and the existing file counts as success.
    const bool renamed = QFile::rename(part, to);
    QFile::remove(part);
    return renamed || QFileInfo::exists(to);
}

} // namespace

ProgramFolders ProgramFolders::portable(const QString &folder)
{
    const QString path = withSlash(folder);
    return {Kind::Portable, path, path, path, path};
}

ProgramFolders ProgramFolders::decide(const QString &exeFolder, const QString &chosenDataFolder)
{
    // Starts from the portable layout so every branch keeps the program folder; the share folder
    // is kept whenever it exists, also with a chosen data folder.
    ProgramFolders folders = portable(exeFolder);
    const QString share = installedShareFolder(folders.programFolder);
    if (!share.isEmpty())
        folders.shareFolder = share;
    if (!chosenDataFolder.isEmpty()) {
        folders.kind = Kind::Chosen;
        folders.settingsFolder = folders.dataFolder = withSlash(chosenDataFolder);
    } else if (!share.isEmpty() || !isWritableFolder(folders.programFolder)) {
        folders.kind = Kind::Installed;
        folders.settingsFolder = perUserFolder(QStandardPaths::GenericConfigLocation);
        folders.dataFolder = perUserFolder(QStandardPaths::GenericDataLocation);
    }
    return folders;
}

bool ProgramFolders::prepare(QString *takenOverFrom) const
{
    if (takenOverFrom)
        takenOverFrom->clear();
    if (kind == Kind::Portable)
        return true;
    if (!QDir().mkpath(settingsFolder) || !QDir().mkpath(dataFolder))
        return false;
    const QString database = dataFolder + kDatabaseName;
    const QString emptyDatabase = shareFolder + kDatabaseName;
    if (!QFileInfo::exists(database) && QFileInfo(emptyDatabase).isFile())
        copyEmptyDatabase(emptyDatabase, database);
    // Language, port numbers and recent files of a portable use go along with its log.
    const QString settingsName = QString::fromLatin1(kSettingsFileName);
    const QString settings = settingsFolder + settingsName;
    const QString besideProgram = programFolder + settingsName;
    QByteArray bytes;
    // The take-over happens only in the installed layout, only when no settings file or dangling
    // link exists yet, and only when the file beside the program is readable and not empty.
    // takenOverFrom is tested last, so the copy is written even when the caller passes null.
    if (kind == Kind::Installed && settings != besideProgram && !QFileInfo::exists(settings) &&
        !QFileInfo(settings).isSymLink() && readSmallFile(besideProgram, bytes) &&
        !bytes.isEmpty() && writeFileAtomically(settings, bytes) && takenOverFrom)
        *takenOverFrom = besideProgram;
    return true;
}

TextPair settingsTakenOverNotice(const QString &from, const QString &to)
{
    return {QStringLiteral("Die Einstellungen aus \"") + from +
                QStringLiteral("\" (Sprache, Portnummern, zuletzt benutzte Dateien) wurden "
                               "übernommen. Das Programm speichert sie von nun an in \"") +
                to + QStringLiteral("\"; die alte Datei bleibt unverändert."),
            QStringLiteral("The settings in \"") + from +
                QStringLiteral("\" (language, port numbers, recent files) were taken over. The "
                               "program keeps them in \"") +
                to + QStringLiteral("\" from now on; the old file stays as it is.")};
}

QStringList ProgramFolders::userFolders() const
{
    QStringList folders{settingsFolder};
    // A portable layout uses one folder for both and lists it once.
    if (dataFolder != settingsFolder)
        folders << dataFolder;
    return folders;
}

QString takeChosenDataFolder(QStringList &arguments, QString &error)
{
    error.clear();
    const QString option = QString::fromLatin1(kDataFolderOption);
    const QString withValue = option + QLatin1Char('=');
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        // Arguments after -- are left untouched, and the environment variable is used instead.
        if (argument == QLatin1String("--"))
            break;
        // Only the first occurrence is taken and removed from the list.
        if (argument.startsWith(withValue)) {
            const QString folder = argument.mid(withValue.size());
            arguments.remove(i);
            if (folder.isEmpty())
                error = missingFolderText(option);
            return folder;
        }
        if (argument == option) {
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                // Removes the option and its empty value, or only the option when it is last: with
                // 3 arguments and the option at index 2, qMin(2, 1) removes one.
                arguments.remove(i, qMin<qsizetype>(2, arguments.size() - i));
                error = missingFolderText(option);
                return QString();
            }
            const QString folder = arguments.at(i + 1);
            arguments.remove(i, 2);
            return folder;
        }
    }
    // Reached only when no option appeared before --; error stays empty.
    return qEnvironmentVariable(kDataFolderVariable);
}
