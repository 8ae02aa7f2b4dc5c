#include "files/profilefile.h"

#include "files/atomicfile.h"
#include "files/memini.h"
#include "files/textcodec.h"
#include "files/unreadablesettings.h"

#include <QFileInfo>
#include <QStringList>

namespace ProfileFile {

namespace {

// The same name and blank rules as the INI store, so every owner of a file finds the same
// sections and keys.
using MemIni::sameName;
using MemIni::trim;

bool isSectionHeader(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'));
}

QString sectionName(const QString &trimmed)
{
    return trim(trimmed.mid(1, trimmed.size() - 2));
}

// The key of a "key=value" line, or a null string for anything else.
QString keyOf(const QString &trimmed)
{
    if (trimmed.startsWith(QLatin1Char(';')))
        return {};
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : trim(trimmed.left(eq));
}

bool loadLines(const QString &file, QStringList &lines)
{
    lines.clear();
    if (!QFileInfo(file).exists() && !QFileInfo(file).isSymLink())
        return true;
    QByteArray bytes;
    if (!readSmallFile(file, bytes))
        return false;
    QString text = decodeFileText(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

} // namespace

bool readString(const QString &file, const QString &section, const QString &key,
                const QString &defaultValue, QString &value)
{
    value = defaultValue;
    if (section.isEmpty() || key.isEmpty())
        return true;
    QStringList lines;
    if (!loadLines(file, lines))
        return false;
    bool inSection = false;
    for (const QString &line : std::as_const(lines)) {
        const QString trimmed = trim(line);
        if (isSectionHeader(trimmed)) {
            inSection = sameName(sectionName(trimmed), section);
        } else if (inSection && sameName(keyOf(trimmed), key)) {
            value = trim(trimmed.mid(trimmed.indexOf(QLatin1Char('=')) + 1));
            return true;
        }
    }
    return true;
}

bool writeString(const QString &file, const QString &section, const QString &key,
                 const QString &value)
{
    // A line break would split the entry into two lines of the file.
    for (const QString &part : {section, key, value})
        if (part.contains(QLatin1Char('\n')) || part.contains(QLatin1Char('\r')))
            return false;
    // What could not be read is kept aside, not buried under the new entry.
    const UnreadableSettings found = KeepUnreadableSettings(file);
    if (found == UnreadableSettings::NotKept)
        return false;
    QStringList lines;
    if (found == UnreadableSettings::None && !loadLines(file, lines))
        return false;
    const QString entry = key + QLatin1Char('=') + value;
    qsizetype sectionStart = -1;
    qsizetype insertAt = -1; // after the section's last non-empty line
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = trim(lines[i]);
        if (isSectionHeader(trimmed)) {
            if (sectionStart >= 0)
                break;
            if (sameName(sectionName(trimmed), section)) {
                sectionStart = i;
                insertAt = i + 1;
            }
        } else if (sectionStart >= 0) {
            if (sameName(keyOf(trimmed), key)) {
                lines[i] = entry;
                insertAt = -1;
                break;
            }
            if (!trimmed.isEmpty())
                insertAt = i + 1;
        }
    }
    if (sectionStart < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else if (insertAt >= 0) {
        lines.insert(insertAt, entry);
    }
    const QString text = lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
    return writeFileAtomically(file, encodeFileText(text));
}

} // namespace ProfileFile
