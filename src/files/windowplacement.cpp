/*
 * Keeps a window's rectangle and maximized flag as five integer keys in one profile-file section.
 * Loading stops at the first missing, empty or unparsable key, through short-circuit evaluation,
 * and it also rejects an empty or inverted rectangle. Saving writes the keys in order and stops at
 * the first failed write, so the keys written before that failure remain.
 */
#include "files/windowplacement.h"

#include "files/memini.h"
#include "files/profilefile.h"

namespace {

bool readInteger(const QString &file, const QString &section, const QString &key, int &value)
{
    QString text;
    // An empty value counts as missing.
    if (!ProfileFile::readString(file, section, key, QString(), text) || text.isEmpty())
        return false;
    qint32 number = 0;
    if (!MemIni::parseInteger(text, number))
        return false;
    // On failure the caller's value is left as it was.
    value = number;
    return true;
}

} // namespace

WindowPlacement LoadWindowPlacement(const QString &settingsFile, const QString &section)
{
    WindowPlacement p;
    int maximized = 0;
    // Fields after a failed read keep their zero defaults. Left 100 and Right 100 read fine but
    // give Complete false, because the width is zero.
    p.Complete = readInteger(settingsFile, section, QStringLiteral("Left"), p.Left) &&
                 readInteger(settingsFile, section, QStringLiteral("Top"), p.Top) &&
                 readInteger(settingsFile, section, QStringLiteral("Right"), p.Right) &&
                 readInteger(settingsFile, section, QStringLiteral("Bottom"), p.Bottom) &&
                 readInteger(settingsFile, section, QStringLiteral("Maximized"), maximized) &&
                 p.Right > p.Left && p.Bottom > p.Top;
    // This is set even when the placement is incomplete, and it is false unless Maximized was
    // reached and non-zero.
    p.Maximized = maximized != 0;
    return p;
}

bool SaveWindowPlacement(const QString &settingsFile, const QString &section,
                         const WindowPlacement &placement)
{
    const auto write = [&](const QString &key, int value) {
        return ProfileFile::writeString(settingsFile, section, key, QString::number(value));
    };
    return write(QStringLiteral("Left"), placement.Left) &&
           write(QStringLiteral("Top"), placement.Top) &&
           write(QStringLiteral("Right"), placement.Right) &&
           write(QStringLiteral("Bottom"), placement.Bottom) &&
           write(QStringLiteral("Maximized"), placement.Maximized ? 1 : 0);
}
