#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct chmFile;

// One entry of a help file's contents tree (.hhc): a caption, the page it opens (empty for a
// heading without a page) and the entries below it.
struct HelpContentsEntry
{
    QString name;
    QString local;
    QList<HelpContentsEntry> children;
};

// Read access to a compiled HTML help file (.chm) through chmlib. It needs no widgets, so the
// help window and the tests of the help files share it.
class ChmArchive
{
public:
    enum class Status
    {
        Open,
        Missing,
        Empty,
        Damaged
    };

    explicit ChmArchive(const QString &path);
    ~ChmArchive();
    ChmArchive(const ChmArchive &) = delete;
    ChmArchive &operator=(const ChmArchive &) = delete;

    const QString &path() const { return m_path; }
    Status status() const { return m_status; }
    bool isOpen() const { return m_status == Status::Open; }

    // The object stored under a page name such as "ABS.htm" or "/images/logo.png"; a leading
    // '/' is optional, an "#anchor" or "?query" is ignored and %-escapes are decoded.
    std::optional<QByteArray> read(const QString &name) const;
    bool contains(const QString &name) const;

    // A text entry of the file's #SYSTEM object (0 contents file, 2 default topic, 3 title).
    QByteArray systemEntry(quint16 code) const;
    // The start page, "start.htm" style, without a leading '/'.
    QString defaultPage() const;
    QString title() const;
    // The contents tree; empty when the file has none.
    QList<HelpContentsEntry> contents() const;
    // Every HTML page of the file, without a leading '/', sorted.
    QStringList pages() const;

    // Whether path names an existing file (a help file may be missing, empty or damaged).
    static bool exists(const QString &path);
    // The page name of a topic: "ABS" gives "ABS.htm".
    static QString topicPage(const QString &topic);
    // The object path as chmlib stores it: leading '/', no anchor, no query.
    static QByteArray objectPath(const QString &name);
    // Decodes a page or contents file by its declared charset, Windows-1252 when it declares
    // none (the help compiler's code page).
    static QString decode(const QByteArray &bytes);
    // Parses the sitemap of a contents file.
    static QList<HelpContentsEntry> parseContents(const QString &hhc);

private:
    bool startPageReadable() const;

    QString m_path;
    Status m_status = Status::Missing;
    chmFile *m_file = nullptr;
};
