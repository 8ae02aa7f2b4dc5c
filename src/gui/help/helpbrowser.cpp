/*
 * Shows the pages of a ChmArchive in a QTextBrowser. pageUrl and pageOf convert between archive
 * page names and URLs of the browser's own scheme, and loadResource serves pages, stylesheets and
 * images from the archive given to setArchive.
 */
#include "gui/help/helpbrowser.h"

#include "gui/help/chmarchive.h"

#include <QTextDocument>

HelpBrowser::HelpBrowser(QWidget *parent) : QTextBrowser(parent)
{
    // Links are followed by the help window, which keeps them inside the file.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void HelpBrowser::setArchive(std::shared_ptr<const ChmArchive> archive)
{
    m_archive = std::move(archive);
    // Clearing the document and history keeps back and forward from reaching pages of the previous
    // archive.
    document()->clear();
    clearHistory();
}

QUrl HelpBrowser::pageUrl(const QString &page)
{
    QUrl url;
    url.setScheme(scheme());
    QString path = page;
    QString fragment;
    // "ABS.htm#top" becomes path "/ABS.htm" with fragment "top".
    if (const qsizetype hash = path.indexOf(u'#'); hash >= 0) {
        fragment = path.mid(hash + 1);
        path.truncate(hash);
    }
    url.setPath(path.startsWith(u'/') ? path : u'/' + path);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

QString HelpBrowser::pageOf(const QUrl &url)
{
    if (url.scheme() != scheme())
        return {};
    QString path = url.path();
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    return path;
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // Relative links resolve against the current page: "images/a.png" from "/sub/page.htm" gives
    // "/sub/images/a.png". A URL of another scheme gives an empty page and so a null result.
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    const QString page = pageOf(url);
    if (!m_archive || page.isEmpty())
        return {};
    const std::optional<QByteArray> data = m_archive->read(page);
    if (!data)
        return {};
    // HTML and stylesheets are decoded to text by their declared charset; images and other
    // resources are returned as raw bytes.
    switch (type) {
    case QTextDocument::HtmlResource:
    case QTextDocument::StyleSheetResource:
        return ChmArchive::decode(*data);
    default:
        return *data;
    }
}
