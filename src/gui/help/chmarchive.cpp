/*
 * Wraps chmlib to read the objects, #SYSTEM entries, contents tree and page list of one .chm file.
 * The constructor fixes the status once: it opens the file only if it exists and is non-empty. It
 * closes the file again when #SYSTEM or the start page cannot be read, so every reader below sees
 * either a usable handle or none and then returns nothing. Names pass through objectPath before
 * each chmlib lookup, text goes through decode, and contents passes the sitemap to parseContents
 * to build the tree.
 */
#include "gui/help/chmarchive.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <QtEndian>

#include <chm_lib.h>

#include <algorithm>

namespace {

// Objects larger than this are not help content; refusing them keeps a damaged length field
// from asking for gigabytes.
constexpr LONGUINT64 kLargestObject = 64 * 1024 * 1024;

// Enumeration callback for pages(): keeps .htm and .html objects, case-insensitively, drops their
// leading '/', and always continues so every object is visited.
int collectPage(chmFile *, chmUnitInfo *unit, void *context)
{
    const QString path = QString::fromUtf8(unit->path);
    const QString lower = path.toLower();
    if (lower.endsWith(QLatin1String(".htm")) || lower.endsWith(QLatin1String(".html")))
        static_cast<QStringList *>(context)->append(path.mid(1));
    return CHM_ENUMERATOR_CONTINUE;
}

QString attribute(const QString &tag, const QString &name)
{
    // Only double-quoted values are found; a missing attribute gives an empty string.
    const QRegularExpression re(name + QStringLiteral("\\s*=\\s*\"([^\"]*)\""),
                                QRegularExpression::CaseInsensitiveOption);
    QString value = re.match(tag).captured(1);
    value.replace(QLatin1String("&quot;"), QLatin1String("\""));
    value.replace(QLatin1String("&lt;"), QLatin1String("<"));
    value.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // &amp; is replaced last so an escaped entity stays literal: &amp;lt; becomes &lt;, not <.
    value.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return value;
}

} // namespace

ChmArchive::ChmArchive(const QString &path) : m_path(path)
{
    if (!exists(path)) {
        m_status = Status::Missing;
        return;
    }
    // An empty file gets its own status apart from a damaged one, and chm_open is never called for
    // it.
    if (QFileInfo(path).size() == 0) {
        m_status = Status::Empty;
        return;
    }
    m_file = chm_open(QFile::encodeName(path).constData());
    m_status = m_file ? Status::Open : Status::Damaged;
    // A file that opens but cannot deliver its #SYSTEM object or its start page is damaged.
    if (m_file && (!read(QStringLiteral("/#SYSTEM")) || !startPageReadable())) {
        chm_close(m_file);
        m_file = nullptr;
        m_status = Status::Damaged;
    }
}

ChmArchive::~ChmArchive()
{
    if (m_file)
        chm_close(m_file);
}

QByteArray ChmArchive::objectPath(const QString &name)
{
    QString path = name;
    // An anchor or query follows a page name; a '#' that begins a name ("/#SYSTEM") is part
    // of it.
    for (qsizetype at = 1; at < path.size(); ++at) {
        // The scan starts at index 1 and skips a '#' or '?' right after '/', so "/#SYSTEM" stays
        // whole while "ABS.htm#top" is cut to "ABS.htm".
        if ((path[at] == u'#' || path[at] == u'?') && path[at - 1] != u'/') {
            path.truncate(at);
            break;
        }
    }
    // Percent-decoding comes after the cut, so an escaped %23 becomes part of the name instead of
    // starting an anchor.
    path = QUrl::fromPercentEncoding(path.toUtf8());
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    return path.toUtf8();
}

bool ChmArchive::exists(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

QString ChmArchive::topicPage(const QString &topic)
{
    return topic + QStringLiteral(".htm");
}

std::optional<QByteArray> ChmArchive::read(const QString &name) const
{
    if (!m_file)
        return std::nullopt;
    const QByteArray path = objectPath(name);
    chmUnitInfo unit{};
    if (chm_resolve_object(m_file, path.constData(), &unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (unit.length > kLargestObject)
        return std::nullopt;
    QByteArray data(qsizetype(unit.length), '\0');
    // A zero-length object gives an empty array rather than nullopt, and a short retrieve counts
    // as failure, so a returned value holds the whole object.
    if (unit.length == 0)
        return data;
    const LONGINT64 got = chm_retrieve_object(
        m_file, &unit, reinterpret_cast<unsigned char *>(data.data()), 0, LONGINT64(unit.length));
    if (got != LONGINT64(unit.length))
        return std::nullopt;
    return data;
}

bool ChmArchive::startPageReadable() const
{
    const QString page = QString::fromLatin1(systemEntry(2));
    // This fails only when the default topic resolves but its bytes cannot be read; a file with no
    // default topic, or whose topic is absent, still counts as readable.
    return page.isEmpty() || !contains(page) || read(page).has_value();
}

bool ChmArchive::contains(const QString &name) const
{
    if (!m_file)
        return false;
    chmUnitInfo unit{};
    return chm_resolve_object(m_file, objectPath(name).constData(), &unit) == CHM_RESOLVE_SUCCESS;
}

QByteArray ChmArchive::systemEntry(quint16 code) const
{
    const QByteArray sys = read(QStringLiteral("/#SYSTEM")).value_or(QByteArray());
    // A version number first, then entries of code, length and data.
    for (qsizetype at = 4; at + 4 <= sys.size();) {
        const auto *p = reinterpret_cast<const uchar *>(sys.constData() + at);
        const quint16 entryCode = qFromLittleEndian<quint16>(p);
        const quint16 length = qFromLittleEndian<quint16>(p + 2);
        if (entryCode == code) {
            // mid clamps a length that runs past the end, and the text stops at its first NUL, so
            // a stored "start.htm\0" gives "start.htm".
            const QByteArray entry = sys.mid(at + 4, length);
            const qsizetype end = entry.indexOf('\0');
            return end >= 0 ? entry.left(end) : entry;
        }
        at += 4 + length;
    }
    return {};
}

QString ChmArchive::defaultPage() const
{
    QString page = QString::fromLatin1(systemEntry(2));
    while (page.startsWith(u'/'))
        page.remove(0, 1);
    // A default topic missing from the archive is replaced by start.htm when that exists;
    // otherwise the result is empty.
    if (page.isEmpty() || !contains(page))
        page = contains(QStringLiteral("start.htm")) ? QStringLiteral("start.htm") : QString();
    return page;
}

QString ChmArchive::title() const
{
    return decode(systemEntry(3));
}

QList<HelpContentsEntry> ChmArchive::contents() const
{
    QString name = QString::fromLatin1(systemEntry(0));
    // Without a usable entry 0, the first .hhc object in chmlib's enumeration order is taken. The
    // captureless lambda converts to the plain callback pointer that chm_enumerate needs.
    if (name.isEmpty() || !contains(name)) {
        const QStringList all = [this] {
            QStringList found;
            if (m_file)
                chm_enumerate(
                    m_file, CHM_ENUMERATE_NORMAL,
                    [](chmFile *, chmUnitInfo *unit, void *context) {
                        const QString path = QString::fromUtf8(unit->path);
                        if (path.endsWith(QLatin1String(".hhc"), Qt::CaseInsensitive))
                            static_cast<QStringList *>(context)->append(path);
                        return CHM_ENUMERATOR_CONTINUE;
                    },
                    &found);
            return found;
        }();
        if (all.isEmpty())
            return {};
        name = all.first();
    }
    const std::optional<QByteArray> hhc = read(name);
    return hhc ? parseContents(decode(*hhc)) : QList<HelpContentsEntry>();
}

QStringList ChmArchive::pages() const
{
    QStringList found;
    if (m_file)
        chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectPage, &found);
    // Sorting makes the list independent of the order in which chmlib enumerates objects.
    std::sort(found.begin(), found.end());
    return found;
}

QString ChmArchive::decode(const QByteArray &bytes)
{
    static const QRegularExpression charset(
        QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    // Only the first 2048 bytes are searched for a charset, read as Latin-1 so every byte maps to
    // a character. A charset Qt does not know, or one the bytes do not fit, such as charset=utf-8
    // over Windows-1252 text, falls back to Windows-1252.
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(bytes.left(2048)));
    if (m.hasMatch()) {
        QStringDecoder decoder(m.captured(1).toLatin1().constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(bytes);
            if (!decoder.hasError())
                return text;
        }
    }
    QStringDecoder fallback("windows-1252");
    return fallback.decode(bytes);
}

QList<HelpContentsEntry> ChmArchive::parseContents(const QString &hhc)
{
    // The sitemap is a nest of <ul> lists whose <li> items carry an <object> with "Name" and
    // "Local" parameters; an item's children follow it in the next <ul>.
    static const QRegularExpression token(QStringLiteral("<(/?)(ul|object|param)\\b([^>]*)>"),
                                          QRegularExpression::CaseInsensitiveOption);
    QList<HelpContentsEntry> root;
    // levels holds the lists that new entries go into, and its last element is the innermost open
    // <ul>. Trace: <ul>, item A, <ul>, item B, </ul>, </ul> puts A in root and B in A.children,
    // then pops back to root.
    QList<QList<HelpContentsEntry> *> levels{&root};
    bool inSitemap = false;
    HelpContentsEntry current;
    int depth = 0;
    for (const QRegularExpressionMatch &m : token.globalMatch(hhc)) {
        const bool closing = !m.captured(1).isEmpty();
        const QString tag = m.captured(2).toLower();
        const QString attributes = m.captured(3);
        if (tag == QLatin1String("ul")) {
            if (!closing) {
                ++depth;
                // The first list is the root; each further one belongs to the last item.
                if (depth > 1) {
                    QList<HelpContentsEntry> *parent = levels.last();
                    // A nested list that comes before any item gets an empty placeholder entry to
                    // hold its children.
                    if (parent->isEmpty())
                        parent->append(HelpContentsEntry{});
                    levels.append(&parent->last().children);
                }
            } else if (depth > 0) {
                // depth guards against stray closing tags: an unmatched </ul> at depth 0 is
                // ignored, and the root level is never popped.
                if (depth > 1 && levels.size() > 1)
                    levels.removeLast();
                --depth;
            }
        } else if (tag == QLatin1String("object")) {
            if (!closing) {
                // Only <object type="text/sitemap"> collects parameters; params of other objects
                // are ignored, and each opening object resets current.
                inSitemap = attribute(attributes, QStringLiteral("type"))
                                .compare(QLatin1String("text/sitemap"), Qt::CaseInsensitive) == 0;
                current = HelpContentsEntry{};
            } else if (inSitemap) {
                inSitemap = false;
                // An item with neither a name nor a page is dropped.
                if (!current.name.isEmpty() || !current.local.isEmpty())
                    levels.last()->append(current);
            }
        } else if (tag == QLatin1String("param") && inSitemap) {
            const QString name = attribute(attributes, QStringLiteral("name"));
            const QString value = attribute(attributes, QStringLiteral("value"));
            if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
                current.name = value;
            else if (name.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0)
                current.local = value;
        }
    }
    return root;
}
