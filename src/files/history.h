#pragma once

#include <QString>
#include <QStringList>

// What the recent-files list needs of the menu it fills: its entries stand after a
// separator at the end of the menu, and clicking one runs the owner's handler with
// the entry's tag.
class HistoryMenu
{
public:
    virtual ~HistoryMenu() = default;
    // Removes every item after the separator.
    virtual void removeEntries() = 0;
    virtual void setSeparatorVisible(bool visible) = 0;
    // Appends an item; caption carries its "&" mnemonic, tag is the entry's index.
    virtual void appendEntry(const QString &caption, int tag) = 0;
};

// The recent settings files, most recent first, kept in one section of the program
// settings file under File_1 ... File_<MaxCount> and shown at the end of the File menu.
class THistory
{
public:
    enum class Status
    {
        Open = 0,
        Cancelled = 1,
        ChooseOther = 2
    };
    struct Choice
    {
        QString name;
        Status status = Status::Open;
    };

    // Loads the list and builds the menu. language: the current user-interface letter;
    // its first letter chooses the messages ("E" when empty). menu may be null.
    THistory(int maxCount, const QString &section, const QString &iniFile, HistoryMenu *menu,
             const QString &language);

    QStringList Files;
    int MaxCaption = 50;
    int MaxCount;
    QString Language;
    QString IniFile;
    QString Section;

    // Both report a file that cannot be read or written through the prompt and return
    // false; LoadList keeps the entries read before the failure.
    bool LoadList();
    bool SaveList();

    // Puts name in front (moving it when present, same case only; dropping the oldest
    // entry when the list is full), rebuilds the menu and saves the list.
    void AddFile(const QString &name);

    // The entry at index. With checkExists and no such file, asks whether to choose
    // another file (OK: ChooseOther, Cancel: Cancelled); the name is then empty. An
    // index outside the list gives an empty name and Cancelled.
    Choice GetFile(int index, bool checkExists) const;

    void RebuildMenu();

    // A path of at most MaxCaption characters for a menu caption: inner folders are
    // collapsed into "..." from the file's side; what is still too long is cut.
    QString ShortenPath(const QString &text) const;

private:
    QString text(const QString &german, const QString &english) const;

    HistoryMenu *m_menu;
};
