#include "commands/setupbackups.h"

#include "base/prompt.h"
#include "files/settingsfile.h"
#include "model/tobject_quorix.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Backups start with their date, so their names sort by age.
constexpr int kMaxSameStamp = 99;
const QString kPattern = QStringLiteral("[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]_*.qd2");

// The car's name as a part of a file name: letters, digits, blanks, '-' and '_' only.
QString carPart(const QString &car)
{
    QString part = car.trimmed();
    static const QRegularExpression unsafe(QStringLiteral("[^\\w \\-]"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    part.replace(unsafe, QStringLiteral("_"));
    return part.left(40);
}

} // namespace

SetupBackups::SetupBackups(const QString &programFolder)
    : m_folder(programFolder + QStringLiteral("Backups/"))
{}

bool SetupBackups::Save(const TObject_Quorix &block, const QDateTime &now, QString &path,
                        QString &error) const
{
    if (!QDir().mkpath(m_folder)) {
        error = m_folder + QStringLiteral(": the folder cannot be created");
        return false;
    }
    // Writes may start in the same millisecond, in this process or another: each claims its
    // name by creating the file exclusively, so no backup ever replaces another. The counter
    // has a fixed width so that the names still sort by age.
    const QString stamp = m_folder + now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss-zzz"));
    const QString car = carPart(block.AddInfo.Car);
    const QString tail =
        (car.isEmpty() ? QString() : QLatin1Char('_') + car) + QStringLiteral(".qd2");
    path.clear();
    for (int n = 1; n <= kMaxSameStamp && path.isEmpty(); ++n) {
        const QString candidate =
            stamp + QStringLiteral("-%1").arg(n, 2, 10, QLatin1Char('0')) + tail;
        QFile claim(candidate);
        if (claim.open(QIODevice::NewOnly))
            path = candidate;
        else if (QFileInfo(candidate).exists() || QFileInfo(candidate).isSymLink())
            continue;
        else
            break;
    }
    if (path.isEmpty()) {
        error = m_folder + QStringLiteral(": no new backup file can be created there");
        return false;
    }

    TObject_Quorix copy;
    copy.CopyFrom(block);
    QuietPrompt quiet;
    bool saved = false;
    {
        ScopedPrompt keepQuiet(quiet);
        saved = SaveSettingsFile(copy, path);
    }
    if (!saved) {
        QFile::remove(path);
        error = path + QStringLiteral(": ") + QString(quiet.lastText()).replace(u'\n', u' ');
        return false;
    }
    prune();
    return true;
}

QStringList SetupBackups::List() const
{
    QStringList files = QDir(m_folder).entryList({kPattern}, QDir::Files, QDir::Name);
    std::reverse(files.begin(), files.end());
    for (QString &file : files)
        file.prepend(m_folder);
    return files;
}

QString SetupBackups::Newest() const
{
    const QStringList files = List();
    return files.isEmpty() ? QString() : files.first();
}

void SetupBackups::prune() const
{
    const QStringList files = List();
    for (qsizetype i = Keep; i < files.size(); ++i)
        QFile::remove(files.at(i));
}
