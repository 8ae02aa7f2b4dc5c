/*
 * Runs the start-up checks on the program settings file and fixes the dialog language. The system
 * locale gives a first letter. The file is then created if it is missing, and its Language key is
 * either written with that letter or read back to replace it. A failure returns false so the
 * caller stops, after a message through prompt() in most cases. The TextPair builders in the
 * anonymous namespace supply the reasons that both CheckStartConditions and
 * SettingsWriteProtection use. CheckRequiredFiles is separate: it only lists required paths that
 * are not plain files.
 */
#include "commands/startchecks.h"

#include "base/dialogtexts.h"
#include "base/language.h"
#include "base/prompt.h"
#include "commands/globalconfig.h"
#include "files/atomicfile.h"
#include "files/nkr_filesystem.h"
#include "files/profilefile.h"
#include "files/regularfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("Language");
const QString kKey = QStringLiteral("Language");
// Passed to readString as the default; getting this text back is taken to mean the Language key is
// absent, as on a first start.
const QString kMissing = QStringLiteral("ERROR");

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

void stopWith(const QString &german, const QString &english)
{
    prompt().inform(pickText(german, english));
}

// Adds the closing line in both languages; SettingsWriteProtection returns the reasons without it.
void stopWith(const TextPair &reason)
{
    stopWith(reason.german + QStringLiteral("\nAnwendung wird geschlossen..."),
             reason.english + QStringLiteral("\nClosing application ..."));
}

TextPair directoryWriteProtected(const GlobalConfig &config)
{
    const QString folder = quoted(config.settingsFolder());
    return {QStringLiteral("Verzeichnis ") + folder + QStringLiteral(" ist schreibgeschützt!"),
            QStringLiteral("Directory ") + folder + QStringLiteral(" is write protected!")};
}

TextPair fileWriteProtected(const GlobalConfig &config)
{
    const QString file = quoted(config.settingsPath());
    return {QStringLiteral("Datei ") + file + QStringLiteral(" ist schreibgeschützt!"),
            QStringLiteral("File ") + file + QStringLiteral(" is write protected!")};
}

// Extends the folder reason with a second line naming the file, so the user sees both the
// protected folder and the file it kept from being made.
TextPair fileCannotBeMade(const GlobalConfig &config)
{
    const TextPair folder = directoryWriteProtected(config);
    const QString file = quoted(config.settingsPath());
    return {folder.german + QStringLiteral("\nDatei ") + file +
                QStringLiteral(" konnte nicht gefunden werden."),
            folder.english + QStringLiteral("\nMissing file ") + file + QLatin1Char('.')};
}

} // namespace

QString systemLanguageLetter(const QLocale &systemLocale)
{
    const bool germanGermany =
        systemLocale.language() == QLocale::German && systemLocale.territory() == QLocale::Germany;
    return germanGermany ? QStringLiteral("D") : QStringLiteral("E");
}

bool CheckStartConditions(const GlobalConfig &config, const QLocale &systemLocale)
{
    // Set before the file is touched, so any message shown before the key is read comes in the
    // locale's language; it is replaced once the key is written or read.
    Language::setLetter(systemLanguageLetter(systemLocale));
    const QString settings = config.settingsPath();

    if (!QFileInfo::exists(settings)) {
        // A write-protected folder stops start-up here without a message from this function.
        if (NKR_Filesystem::IsDirWriteProtected(config.settingsFolder(), true))
            return false;
        // Opening for writing creates an empty file; the result is not checked, because the
        // existence test below decides.
        QFile(settings).open(QIODevice::WriteOnly);
        if (!QFileInfo::exists(settings)) {
            stopWith(fileCannotBeMade(config));
            return false;
        }
    }

    QString value;
    if (!ProfileFile::readString(settings, kSection, kKey, kMissing, value))
        value.clear(); // an unreadable file counts as a present, empty key here

    // First start: the folder and then the file must be writable before the locale letter is
    // stored as the Language key.
    if (value == kMissing) {
        if (NKR_Filesystem::IsDirWriteProtected(config.settingsFolder(), false)) {
            stopWith(directoryWriteProtected(config));
            return false;
        }
        if (NKR_Filesystem::IsFileWriteProtected(settings, false)) {
            stopWith(fileWriteProtected(config));
            return false;
        }
        // Stores the letter from the locale, so the first start fixes the language for later
        // starts.
        if (!ProfileFile::writeString(settings, kSection, kKey, Language::letter())) {
            prompt().error(pickText(QStringLiteral("Fehler beim Schreiben der INI-Datei ") +
                                        quoted(settings) + QLatin1Char('.'),
                                    QStringLiteral("Error while writing the INI-file ") +
                                        quoted(settings) + QLatin1Char('.')));
            return false;
        }
        SetDialogLanguage(Language::letter());
        return true;
    }

    // The key is present, but the file is still required to be writable, because the program
    // writes it later.
    if (NKR_Filesystem::IsFileWriteProtected(settings, false)) {
        stopWith(fileWriteProtected(config));
        return false;
    }
    // Read again for the real value; on failure the raw file is read only to learn a reason from
    // readRegularFile.
    if (!ProfileFile::readString(settings, kSection, kKey, kMissing, value)) {
        QByteArray bytes;
        TextPair reason;
        readRegularFile(settings, kMaxTextFileBytes, bytes, reason);
        // The reason adds a line only when readRegularFile gave one, so the message never ends in
        // an empty line.
        const QString why = reason.picked().isEmpty() ? QString() : u'\n' + reason.picked();
        prompt().error(pickText(QStringLiteral("Fehler beim Lesen der INI-Datei ") +
                                    quoted(settings) + QLatin1Char('.') + why,
                                QStringLiteral("Error while reading the INI-file ") +
                                    quoted(settings) + QLatin1Char('.') + why));
        return false;
    }
    // Only an exact "D" selects German; "d", an empty value or anything else gives "E".
    Language::setLetter(value == QLatin1String("D") ? QStringLiteral("D") : QStringLiteral("E"));
    SetDialogLanguage(Language::letter());
    return true;
}

TextPair SettingsWriteProtection(const GlobalConfig &config)
{
    // A protected file is kept as it is, even where the folder would let it be replaced.
    const QString settings = config.settingsPath();
    if (QFileInfo::exists(settings))
        return NKR_Filesystem::IsFileWriteProtected(settings, false) ? fileWriteProtected(config)
                                                                     : TextPair{};
    // With no file, only the folder matters: a protected folder means the file cannot be made.
    if (NKR_Filesystem::IsDirWriteProtected(config.settingsFolder(), false))
        return fileCannotBeMade(config);
    return {};
}

bool CheckRequiredFiles(const QStringList &required, QStringList &missing)
{
    missing.clear();
    // A folder of the same name is no help: the database or help cannot be opened from it.
    for (const QString &path : required)
        if (!NKR_Filesystem::IsPlainFile(path))
            missing << path;
    // Always true; the caller decides by whether missing is empty.
    return true;
}
