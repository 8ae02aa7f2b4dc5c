#pragma once

#include "base/textpair.h"

#include <QString>
#include <QStringList>

// Where the program's files live, decided once for the desktop program and zqpyrant alike;
// nothing else builds a path to these folders. Every folder is a full path ending with '/'.
//
// Portable: the executable's folder may be written and is no installed layout, so
// everything stays beside the executable (a build folder, a USB stick, a folder in the home).
// Installed: the executable lies in <prefix>/bin beside <prefix>/share/zqpyrant, or its folder
// is write-protected. The read-only parts then come from the share folder (or the
// write-protected folder itself) and the user's files live in the per-user folders of the
// XDG base directories. A data folder named on the command line or in the environment
// holds all of the user's files instead.
struct ProgramFolders
{
    enum class Kind
    {
        Portable,
        Installed,
        Chosen
    };

    Kind kind = Kind::Portable;
    QString programFolder;  // the executable's folder
    QString shareFolder;    // help files, what's-new texts, "Files", the empty log database
    QString settingsFolder; // "ZQ Tool.ini" and the single-instance lock
    QString dataFolder;     // the log database and "Backups"

    // Everything in folder.
    static ProgramFolders portable(const QString &folder);
    // The folders for the executable in exeFolder; a non-empty chosenDataFolder holds the
    // user's files.
    static ProgramFolders decide(const QString &exeFolder, const QString &chosenDataFolder);

    // Creates the user's folders and gives the user the empty log database when there is
    // none yet. False when a folder cannot be made; the start-up checks then tell which.
    // Moving to the per-user folders, the settings file beside the executable (of a
    // portable use before) is taken over once, when the user has none yet; takenOverFrom
    // then names it, and the caller tells the user (settingsTakenOverNotice).
    bool prepare(QString *takenOverFrom = nullptr) const;

    // The folders the user's files are written to, each once, as the about box and --help
    // name them.
    QStringList userFolders() const;
};

// The program settings file, in settingsFolder.
inline constexpr char kSettingsFileName[] = "ZQ Tool.ini";

// What the user is told once the settings beside the executable were taken over.
TextPair settingsTakenOverNotice(const QString &from, const QString &to);

// The option that names another data folder, for both programs.
inline constexpr char kDataFolderOption[] = "--data-folder";
// The environment variable that names another data folder (the option wins).
inline constexpr char kDataFolderVariable[] = "ZQPYRANT_DATA_FOLDER";

// Takes "--data-folder DIR" or "--data-folder=DIR" out of arguments and returns DIR, or the
// environment variable's value when the option is not given. error is set (and empty
// returned) when the option lacks its folder.
QString takeChosenDataFolder(QStringList &arguments, QString &error);
