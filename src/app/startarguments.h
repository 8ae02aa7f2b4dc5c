#pragma once

#include <QString>
#include <QStringList>

// What the desktop program is started with: zqpyrant-setup [--data-folder DIR] [FILE...]
struct StartArguments
{
    QString dataFolder; // from the option or the environment; empty for the usual folders
    QString file;       // the first file named, as a full path; empty when none
    bool help = false;
    bool version = false;
    QString error; // set when the arguments cannot be used
};

// arguments without the program name (the toolkit's own options already taken out);
// relative file names are taken from workingFolder.
StartArguments ParseStartArguments(QStringList arguments, const QString &workingFolder);

// The text of --help, naming the folders in use.
QString StartUsage(const QStringList &userFolders);
