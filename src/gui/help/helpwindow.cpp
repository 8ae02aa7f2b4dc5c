/*
 * Builds the help window: a contents tree and a search tab beside a HelpBrowser that renders pages
 * of one ChmArchive, with back, forward and start buttons above and a note strip for problems.
 * showTopic and showContents go through openFile, which swaps in another archive only when the
 * path changes, drops the search texts of the old file and refills the tree, then showPage checks
 * the page before the browser loads it. Links from the browser, the tree and the result list all
 * pass through openLink, which refuses anything outside the archive. The browser's sourceChanged
 * drives selectContentsItem, which finds tree items through m_itemOfPage, built by addContents;
 * the search texts are built on the first search and kept until another file opens.
 */
#include "gui/help/helpwindow.h"

#include "base/language.h"
#include "gui/help/helpbrowser.h"
#include "gui/widgets/windowfit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// Item data role that holds the archive page name, both on contents tree items and on search
// result items.
constexpr int kPageRole = Qt::UserRole;

// Reduces a page name to the key of m_itemOfPage, so "/Intro.htm#top" and "intro.htm" both become
// "intro.htm" and find the same tree item.
QString normalisedPage(QString page)
{
    while (page.startsWith(u'/'))
        page.remove(0, 1);
    if (const qsizetype hash = page.indexOf(u'#'); hash >= 0)
        page.truncate(hash);
    return page.toLower();
}

// Inverted greediness makes (.*) stop at the first "</title>", and DotMatchesEverything lets a
// title span lines; the capture is then turned from HTML into text, so "<title> A &amp; B
// </title>" gives "A & B". A page without a title gives an empty text, because a failed match
// captures nothing.
QString titleOf(const QString &html)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::InvertedGreedinessOption);
    return QTextDocumentFragment::fromHtml(title.match(html).captured(1)).toPlainText().trimmed();
}

// Sets object name and accessible name in one expression and hands the widget back, so each widget
// is created, named and stored on one line; the accessible name falls back to the object name
// until applyTexts sets a readable one.
template <typename W>
W *named(W *widget, const QString &name, const QString &accessible = QString())
{
    widget->setObjectName(name);
    widget->setAccessibleName(accessible.isEmpty() ? name : accessible);
    return widget;
}

} // namespace

// Widgets are created with names only; applyTexts fills in every visible text at the end, and
// again on each showTopic, so a change of language reaches the window the next time help is asked
// for.
THelpWindow::THelpWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form_Help"));

    m_back = named(new QToolButton(this), QStringLiteral("Button_Back"));
    m_back->setArrowType(Qt::LeftArrow);
    m_forward = named(new QToolButton(this), QStringLiteral("Button_Forward"));
    m_forward->setArrowType(Qt::RightArrow);
    m_home = named(new QToolButton(this), QStringLiteral("Button_Home"));
    // Both stay disabled until the browser's backwardAvailable and forwardAvailable signals,
    // connected below, report history.
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    m_note = named(new QLabel(this), QStringLiteral("Label_HelpNote"));
    m_note->setWordWrap(true);
    m_note->setStyleSheet(
        QStringLiteral("background-color: #FFF4D6; border: 1px solid #E0B040; padding: 3px;"));
    // Hidden until setNote is given a non-empty text.
    m_note->hide();

    m_tabs = named(new QTabWidget(this), QStringLiteral("PageControl_Help"));
    m_contents = named(new QTreeWidget(m_tabs), QStringLiteral("TreeView_Contents"));
    m_contents->setHeaderHidden(true);
    m_contents->setColumnCount(1);

    auto *searchPage = new QWidget(m_tabs);
    m_query = named(new QLineEdit(searchPage), QStringLiteral("Edit_Search"));
    m_query->setClearButtonEnabled(true);
    m_find = named(new QPushButton(searchPage), QStringLiteral("Button_Search"));
    m_results = named(new QListWidget(searchPage), QStringLiteral("ListBox_SearchResults"));
    auto *queryRow = new QHBoxLayout;
    queryRow->addWidget(m_query);
    queryRow->addWidget(m_find);
    auto *searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addLayout(queryRow);
    searchLayout->addWidget(m_results);

    // The tabs get their texts in applyTexts, which addresses them by index: the contents tree
    // must stay at 0 and the search page at 1, as openFile, showContents and search also rely on.
    m_tabs->addTab(m_contents, QString());
    m_tabs->addTab(searchPage, QString());

    m_browser = named(new HelpBrowser(this), QStringLiteral("Browser_Page"));

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    // Only the browser grows when the window widens; 260 and 560 are the starting widths of tree
    // and page.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({260, 560});

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_back);
    buttons->addWidget(m_forward);
    buttons->addWidget(m_home);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_note);
    layout->addWidget(splitter, 1);

    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    // Does nothing before a file is open. The note is cleared first because showPage only ever
    // sets notes, never removes them.
    connect(m_home, &QToolButton::clicked, this, [this] {
        if (!m_archive)
            return;
        setNote(QString());
        showPage(m_archive->defaultPage());
    });
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &THelpWindow::openLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, &THelpWindow::selectContentsItem);
    // The item is made current before the page opens, so when sourceChanged reaches
    // selectContentsItem it already matches the page and the entry the user picked stays selected.
    // Items without a page, such as headings, are only selected.
    connect(m_contents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const QString page = item->data(0, kPageRole).toString();
        m_contents->setCurrentItem(item);
        if (!page.isEmpty())
            openLink(HelpBrowser::pageUrl(page));
    });
    // A single click counts as activation by forwarding the tree's own signal to itself.
    connect(m_contents, &QTreeWidget::itemClicked, m_contents, &QTreeWidget::itemActivated);
    // The lambda reads the field when it fires, so both Enter and the button search for the text
    // in the field at that moment.
    const auto runSearch = [this] { search(m_query->text()); };
    connect(m_query, &QLineEdit::returnPressed, this, runSearch);
    connect(m_find, &QPushButton::clicked, this, runSearch);
    connect(m_results, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        openLink(HelpBrowser::pageUrl(item->data(kPageRole).toString()));
        // Mark the first word searched for on the page.
        const QString word = m_query->text().split(u' ', Qt::SkipEmptyParts).value(0);
        // Only the first space-separated word is searched in the page; an empty field skips the
        // search.
        if (!word.isEmpty())
            m_browser->find(word);
    });
    // As with the tree, a single click on a result activates it.
    connect(m_results, &QListWidget::itemClicked, m_results, &QListWidget::itemActivated);

    // No archive is open yet, so the window title falls back to the plain "Help" text.
    applyTexts();
    resize(900, 620);
}

THelpWindow::~THelpWindow() = default;

// Sets every caption and accessible name in the language pickText chooses. The window title is the
// archive's title when a file is open and has one, otherwise "Help"/"Hilfe".
void THelpWindow::applyTexts()
{
    m_back->setToolTip(pickText(QStringLiteral("Zurück"), QStringLiteral("Back")));
    m_back->setAccessibleName(m_back->toolTip());
    m_forward->setToolTip(pickText(QStringLiteral("Vorwärts"), QStringLiteral("Forward")));
    m_forward->setAccessibleName(m_forward->toolTip());
    m_home->setText(pickText(QStringLiteral("Startseite"), QStringLiteral("Start page")));
    m_home->setAccessibleName(m_home->text());
    m_tabs->setTabText(0, pickText(QStringLiteral("Inhalt"), QStringLiteral("Contents")));
    m_tabs->setTabText(1, pickText(QStringLiteral("Suchen"), QStringLiteral("Search")));
    m_contents->setAccessibleName(m_tabs->tabText(0));
    m_find->setText(pickText(QStringLiteral("Suchen"), QStringLiteral("Search")));
    m_find->setAccessibleName(m_find->text());
    m_query->setPlaceholderText(
        pickText(QStringLiteral("Suchbegriff eingeben"), QStringLiteral("Enter words to find")));
    m_query->setAccessibleName(m_query->placeholderText());
    m_results->setAccessibleName(
        pickText(QStringLiteral("Gefundene Seiten"), QStringLiteral("Pages found")));
    m_browser->setAccessibleName(
        pickText(QStringLiteral("Hilfeseite"), QStringLiteral("Help page")));
    const QString title = m_archive ? m_archive->title() : QString();
    setWindowTitle(!title.isEmpty() ? title
                                    : pickText(QStringLiteral("Hilfe"), QStringLiteral("Help")));
}

ChmArchive::Status THelpWindow::openFile(const QString &helpFile)
{
    // The same open file is kept as it is, with its history, tree and search texts.
    if (m_archive && m_archive->isOpen() && m_archive->path() == helpFile)
        return ChmArchive::Status::Open;
    // The new archive is built on its own and replaces the current one only once it is open, so a
    // file that fails leaves the window on the previous file; the failing status goes back to the
    // caller.
    auto archive = std::make_shared<ChmArchive>(helpFile);
    if (!archive->isOpen())
        return archive->status();
    m_archive = std::move(archive);
    // Another file (the other language): its own contents, no search of the last one.
    m_pageTexts.clear();
    m_results->clear();
    m_query->clear();
    m_tabs->setCurrentIndex(0);
    // The browser gets the same archive, so its pages, style sheets and images now come from the
    // new file.
    m_browser->setArchive(m_archive);
    fillContents();
    return ChmArchive::Status::Open;
}

// A status other than Open returns before anything is shown or raised. The note is cleared before
// the page is chosen so that only a note from this request remains; the window comes to the front
// in all three cases.
ChmArchive::Status THelpWindow::showTopic(const QString &helpFile, const QString &topic)
{
    const ChmArchive::Status status = openFile(helpFile);
    if (status != ChmArchive::Status::Open)
        return status;
    applyTexts();
    setNote(QString());
    // Computed for every topic but used only when the topic is not empty.
    const QString page = ChmArchive::topicPage(topic);
    if (topic.isEmpty()) {
        showPage(m_archive->defaultPage());
    } else if (m_archive->contains(page)) {
        showPage(page);
    } else {
        showPage(m_archive->defaultPage());
        setNote(pickText(QStringLiteral("Das Hilfethema \"") + topic +
                             QStringLiteral("\" ist in dieser Hilfedatei nicht vorhanden. "
                                            "Angezeigt wird die Startseite."),
                         QStringLiteral("The help topic \"") + topic +
                             QStringLiteral("\" is not in this help file. "
                                            "Showing the start page instead.")));
    }
    bringToFront();
    return status;
}

// showTopic switches to the contents tab only when openFile opened another file; this brings it in
// front also when a search of the same file was showing.
ChmArchive::Status THelpWindow::showContents(const QString &helpFile)
{
    const ChmArchive::Status status = showTopic(helpFile, QString());
    if (status == ChmArchive::Status::Open)
        m_tabs->setCurrentIndex(0);
    return status;
}

// Checks the page exists and reads before the browser is given its address, so a failure leaves an
// empty page and a note instead of a silent blank. Callers hand in a page other than the start
// page only after checking contains, so the first branch is reached for a missing or empty start
// page, which its note names.
void THelpWindow::showPage(const QString &page)
{
    if (page.isEmpty() || !m_archive || !m_archive->contains(page)) {
        m_browser->setHtml(QString());
        setNote(pickText(QStringLiteral("Diese Hilfedatei hat keine Startseite."),
                         QStringLiteral("This help file has no start page.")));
        return;
    }
    // This read only tests the page; the browser reads it again through its loadResource.
    if (!m_archive->read(page)) {
        m_browser->setHtml(QString());
        setNote(pickText(QStringLiteral("Die Seite \"") + page +
                             QStringLiteral("\" lässt sich nicht lesen; die Hilfedatei ist "
                                            "beschädigt."),
                         QStringLiteral("The page \"") + page +
                             QStringLiteral("\" cannot be read; the help file is damaged.")));
        return;
    }
    const QUrl url = HelpBrowser::pageUrl(page);
    // setSource with the address already shown does not load it again, so asking once more for the
    // shown page reloads it instead.
    if (m_browser->source() == url)
        m_browser->reload();
    else
        m_browser->setSource(url);
}

// Relative links are resolved against the page shown. A link such as
// "ms-its:other.chm::/topics/a.htm" becomes the page "topics/a.htm" of the open file. A refused
// link only sets a note and leaves the shown page as it was.
void THelpWindow::openLink(const QUrl &link)
{
    QUrl url = link.isRelative() ? m_browser->source().resolved(link) : link;
    // Links between compiled help files ("ms-its:file.chm::/page.htm") stay in this file.
    const QString text = link.toString();
    // The test runs on the link as written, not on the resolved address; at + 3 skips the three
    // characters of "::/".
    if (const qsizetype at = text.indexOf(QLatin1String("::/")); at >= 0)
        url = HelpBrowser::pageUrl(text.mid(at + 3));
    // An empty page name marks an address that leads outside the help file.
    const QString page = HelpBrowser::pageOf(url);
    if (page.isEmpty()) {
        setNote(pickText(QStringLiteral("Verweise auf Ziele außerhalb der Hilfedatei werden nicht "
                                        "geöffnet: "),
                         QStringLiteral("Links to places outside the help file are not opened: ")) +
                link.toString());
        return;
    }
    if (!m_archive || !m_archive->contains(page)) {
        setNote(pickText(QStringLiteral("Die Seite \"") + page +
                             QStringLiteral("\" ist in dieser Hilfedatei nicht vorhanden."),
                         QStringLiteral("The page \"") + page +
                             QStringLiteral("\" is not in this help file.")));
        return;
    }
    if (!m_archive->read(page)) {
        setNote(pickText(QStringLiteral("Die Seite \"") + page +
                             QStringLiteral("\" lässt sich nicht lesen; die Hilfedatei ist "
                                            "beschädigt."),
                         QStringLiteral("The page \"") + page +
                             QStringLiteral("\" cannot be read; the help file is damaged.")));
        return;
    }
    // The note is cleared only once the page is known to load, so a note of a refused link stays
    // until a later link succeeds.
    setNote(QString());
    m_browser->setSource(url);
}

// An empty text hides the strip, so setNote(QString()) is how callers remove a note.
void THelpWindow::setNote(const QString &text)
{
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
}

QString THelpWindow::note() const
{
    return m_note->text();
}

// The page the browser shows, or an empty text when nothing from the file is shown.
QString THelpWindow::currentPage() const
{
    return HelpBrowser::pageOf(m_browser->source());
}

QString THelpWindow::helpFile() const
{
    return m_archive ? m_archive->path() : QString();
}

// m_itemOfPage is cleared with the tree because it holds pointers to the items clear() deletes;
// afterwards only the top level is expanded.
void THelpWindow::fillContents()
{
    m_contents->clear();
    m_itemOfPage.clear();
    addContents(nullptr, m_archive->contents());
    m_contents->expandToDepth(0);
}

// Walks the entries depth first, each item added before its children. An entry without a name
// shows its page name. The first item of a page in this order is kept in m_itemOfPage, so a page
// listed twice is found at its earlier place in the tree.
void THelpWindow::addContents(QTreeWidgetItem *parent, const QList<HelpContentsEntry> &entries)
{
    for (const HelpContentsEntry &entry : entries) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_contents);
        item->setText(0, entry.name.isEmpty() ? entry.local : entry.name);
        item->setData(0, kPageRole, entry.local);
        if (!entry.local.isEmpty() && !m_itemOfPage.contains(normalisedPage(entry.local)))
            m_itemOfPage.insert(normalisedPage(entry.local), item);
        addContents(item, entry.children);
    }
}

// Moves the tree's selection to the item of the page just shown. Pages not in the contents leave
// the selection as it is.
void THelpWindow::selectContentsItem(const QUrl &shown)
{
    // The browser announces a page before source() names it.
    const QString page = normalisedPage(HelpBrowser::pageOf(shown));
    // A page listed in several places keeps the entry the user chose.
    if (const QTreeWidgetItem *current = m_contents->currentItem();
        current && normalisedPage(current->data(0, kPageRole).toString()) == page)
        return;
    QTreeWidgetItem *item = m_itemOfPage.value(page);
    if (!item)
        return;
    // The tree emits no signals while its selection follows the page.
    const QSignalBlocker block(m_contents);
    m_contents->setCurrentItem(item);
    m_contents->scrollToItem(item);
}

// Built on the first call from every page of the archive: decoded HTML, its title (the page name
// when it has none) and its plain text. A page that cannot be read counts as an empty page.
// openFile clears the list, so the next search builds it for the new file.
const QList<THelpWindow::PageText> &THelpWindow::pageTexts()
{
    if (m_pageTexts.isEmpty() && m_archive) {
        for (const QString &page : m_archive->pages()) {
            const QString html = ChmArchive::decode(m_archive->read(page).value_or(QByteArray()));
            QString title = titleOf(html);
            m_pageTexts.append({page, title.isEmpty() ? page : title,
                                QTextDocumentFragment::fromHtml(html).toPlainText()});
        }
    }
    return m_pageTexts;
}

// Splits the query on runs of white space; a page matches when each word occurs anywhere in its
// text or title, ignoring case, as a substring, so "print setup" finds a page holding "Printer"
// and "Setup". Results follow the order of the archive's pages. An empty query leaves an empty
// list without the "No page found" line and returns nothing.
QStringList THelpWindow::search(const QString &query)
{
    m_tabs->setCurrentIndex(1);
    // A query from the field itself is left alone; one from elsewhere is written into the field,
    // where the result handler takes the word to mark.
    if (m_query->text() != query)
        m_query->setText(query);
    m_results->clear();
    const QStringList words =
        query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList found;
    if (words.isEmpty())
        return found;
    for (const PageText &page : pageTexts()) {
        const bool all = std::all_of(words.begin(), words.end(), [&](const QString &word) {
            return page.text.contains(word, Qt::CaseInsensitive) ||
                   page.title.contains(word, Qt::CaseInsensitive);
        });
        if (!all)
            continue;
        auto *item = new QListWidgetItem(page.title, m_results);
        item->setData(kPageRole, page.page);
        found << page.page;
    }
    if (found.isEmpty()) {
        auto *none = new QListWidgetItem(
            pickText(QStringLiteral("Keine Seite gefunden."), QStringLiteral("No page found.")),
            m_results);
        // The placeholder line has no item flags, so it cannot be selected and adds nothing to
        // found.
        none->setFlags(Qt::NoItemFlags);
    }
    return found;
}

// Once set, m_placed keeps bringToFront from choosing a place itself; the geometry comes from
// CentredInWorkArea for the current size, the frame and the area.
void THelpWindow::placeInWorkArea(const QRect &area, QMargins frame)
{
    m_placed = true;
    setGeometry(CentredInWorkArea(size(), frame, area));
}

// Only the first showing picks a place: the screen of the active window, or the primary screen
// when no window is active; with no screen at all the window is not placed and m_placed stays
// false. A minimized window is restored, then raised and activated.
void THelpWindow::bringToFront()
{
    if (!m_placed) {
        // On the screen of the window it helps with; its frame is taken as this one's will
        // be, which the window system tells only once the window is shown.
        const QWidget *owner = QApplication::activeWindow();
        const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
        const QMargins frame =
            owner && owner->windowHandle() ? owner->windowHandle()->frameMargins() : QMargins();
        if (screen)
            placeInWorkArea(screen->availableGeometry(), frame);
    }
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}
