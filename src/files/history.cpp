/*
 * Keeps the recent-files list in memory (Files) and mirrors it into the profile file under
 * numbered keys and into a HistoryMenu. The constructor loads the list, which also fills the menu.
 * AddFile reorders the list, then rebuilds the menu and saves. GetFile hands an entry back, asking
 * the user through the prompt when the file is gone and checking was asked for. Long captions are
 * shortened by ShortenPath, which collapses folders.
 */
#include "files/history.h"

#include "base/language.h"
#include "base/prompt.h"
#include "files/nkr_filesystem.h"
#include "files/profilefile.h"

#include <QFileInfo>

THistory::THistory(int maxCount, const QString &section, const QString &iniFile, HistoryMenu *menu,
                   const QString &language)
    : MaxCount(maxCount), Language(language.isEmpty() ? QStringLiteral("E") : language.left(1)),
      IniFile(iniFile), Section(section), m_menu(menu)
{
    LoadList();
}

QString THistory::text(const QString &german, const QString &english) const
{
    return SelectText(Language, german, english);
}

bool THistory::LoadList()
{
    Files.clear();
    bool ok = true;
    // Keys File_1 to File_<MaxCount> are read in order; an empty value is skipped, so gaps close
    // up and the next save renumbers from 1.
    for (int n = 1; n <= MaxCount; ++n) {
        QString value;
        if (!ProfileFile::readString(IniFile, Section, QStringLiteral("File_") + QString::number(n),
                                     QString(), value)) {
            prompt().error(text(QStringLiteral("Fehler beim Lesen der INI-Datei \"") + IniFile +
                                    QStringLiteral("\"."),
                                QStringLiteral("Error while reading the INI file \"") + IniFile +
                                    QStringLiteral("\".")));
            ok = false;
            // Reading stops at the first failure; the entries already read stay, and the menu is
            // still rebuilt.
            break;
        }
        if (!value.isEmpty())
            Files.append(value);
    }
    RebuildMenu();
    return ok;
}

bool THistory::SaveList()
{
    // Only as many keys as there are entries are written, File_1 upward in list order.
    for (qsizetype i = 0; i < Files.size(); ++i) {
        if (!ProfileFile::writeString(IniFile, Section,
                                      QStringLiteral("File_") + QString::number(i + 1), Files[i])) {
            prompt().error(text(QStringLiteral("Fehler beim Schreiben der INI-Datei \"") + IniFile +
                                    QStringLiteral("\"."),
                                QStringLiteral("Error while writing the INI file \"") + IniFile +
                                    QStringLiteral("\".")));
            return false;
        }
    }
    return true;
}

void THistory::AddFile(const QString &name)
{
    // The list file keeps one name per line; a name with a line break would come back as
    // another file.
    if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
        return;
    const qsizetype at = Files.indexOf(name); // exact, case-sensitive
    if (at >= 0)
        Files.move(at, 0);
    else
        Files.prepend(name);
    // qMax keeps at least the new name even when MaxCount is zero or less.
    while (Files.size() > qMax(MaxCount, 1))
        Files.removeLast();
    RebuildMenu();
    SaveList();
}

THistory::Choice THistory::GetFile(int index, bool checkExists) const
{
    if (index < 0 || index >= Files.size())
        return {QString(), Status::Cancelled};
    const QString name = Files[index];
    // Without checkExists the stored name is returned unchecked.
    if (!checkExists || NKR_Filesystem::IsPlainFile(name))
        return {name, Status::Open};
    const QString bare = QFileInfo(name).fileName();
    const PromptButton answer =
        prompt().ask(PromptKind::Information,
                     text(QStringLiteral("Kann Datei nicht öffnen. (") + bare + QLatin1Char(')'),
                          QStringLiteral("Cannot Open File. (") + bare + QLatin1Char(')')),
                     PromptButton::Ok | PromptButton::Cancel);
    // The missing file's name is not returned, so the caller has nothing to open.
    return {QString(), answer == PromptButton::Ok ? Status::ChooseOther : Status::Cancelled};
}

void THistory::RebuildMenu()
{
    if (!m_menu)
        return;
    m_menu->removeEntries();
    m_menu->setSeparatorVisible(false);
    for (qsizetype i = 0; i < Files.size(); ++i) {
        // It is set inside the loop so the separator shows only when at least one entry follows
        // it.
        m_menu->setSeparatorVisible(true);
        QString shown = Files[i].size() > MaxCaption ? ShortenPath(Files[i]) : Files[i];
        // A '&' in a path is shown as itself, not taken as the item's mnemonic.
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Each caption starts "&1 ", "&2 " and so on, so entries 1 to 9 get a digit mnemonic; the
        // tag is the list index that GetFile takes.
        m_menu->appendEntry(QLatin1Char('&') + QString::number(i + 1) + QLatin1Char(' ') + shown,
                            int(i));
    }
}

namespace {
bool isSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// Length of the part that is never collapsed: "C:\", "/", "\\server\" or nothing.
qsizetype rootLength(const QString &path)
{
    // UNC form: the root runs through the separator after the server name, so "\\srv\share\x"
    // keeps "\\srv\".
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        qsizetype i = 2;
        while (i < path.size() && !isSeparator(path[i]))
            ++i;
        return qMin(i + 1, path.size());
    }
    // Drive letter: "C:\" keeps 3 characters, a bare "C:" keeps 2.
    if (path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter())
        return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
    return !path.isEmpty() && isSeparator(path[0]) ? 1 : 0;
}
} // namespace

QString THistory::ShortenPath(const QString &text) const
{
    const qsizetype max = qMax(MaxCaption, 0);
    if (text.size() <= max)
        return text;
    const QString dots = QStringLiteral("...");
    const qsizetype root = rootLength(text);
    // Where each folder below the root begins, and the separator before the file name.
    QList<qsizetype> folderStarts;
    qsizetype lastSeparator = -1;
    // For "C:\a\bb\ccc\file.txt" the root is 3, folderStarts becomes 3, 5, 8 and lastSeparator is
    // 11.
    for (qsizetype i = root; i < text.size(); ++i) {
        if (isSeparator(text[i])) {
            folderStarts.append(lastSeparator < 0 ? root : lastSeparator + 1);
            lastSeparator = i;
        }
    }
    QString shortened = text;
    // Replace the last folder by "...", then merge the folders before it, one at a time.
    for (qsizetype k = folderStarts.size() - 1; k >= 0; --k) {
        // With MaxCaption 16 the tries are "C:\a\bb\...\file.txt" (20), "C:\a\...\file.txt" (17)
        // and "C:\...\file.txt" (15), which is returned; the file name with its leading separator
        // is kept whole at this stage.
        shortened = text.left(folderStarts[k]) + dots + text.mid(lastSeparator);
        if (shortened.size() <= max)
            return shortened;
    }
    // Nothing left to collapse: cut and mark the cut.
    if (max <= dots.size())
        return shortened.left(max);
    return shortened.left(max - dots.size()) + dots;
}
