#pragma once

#include "gui/help/chmarchive.h"

#include <QHash>
#include <QWidget>

#include <memory>

class HelpBrowser;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The program's help window: shows the pages, images and contents tree of one compiled help
// file, read straight out of the file. One window serves every request and switches to
// another file (the other language) when a request names one.
class THelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit THelpWindow(QWidget *parent = nullptr);
    ~THelpWindow() override;

    // Opens the file (unless it is open already) and shows the page of topic; an empty topic
    // shows the start page, a topic the file lacks shows the start page with a note. Returns
    // the state of the file; nothing is shown unless it is Open.
    ChmArchive::Status showTopic(const QString &helpFile, const QString &topic);
    // Opens the file and shows its start page with the contents tree in front.
    ChmArchive::Status showContents(const QString &helpFile);

    // Follows a link: pages of the file open, anything else only leaves a note.
    void openLink(const QUrl &link);
    // Lists the pages whose text holds every word of query; returns their page names.
    QStringList search(const QString &query);

    QString currentPage() const;
    QString note() const;
    QString helpFile() const;
    HelpBrowser *browser() const { return m_browser; }
    QTreeWidget *contentsTree() const { return m_contents; }
    QListWidget *searchResults() const { return m_results; }
    // Places the window inside the work area of the screen it belongs to (the program's
    // window's), centred there, no larger than the area; done at its first showing.
    void placeInWorkArea(const QRect &area, QMargins frame);

private:
    struct PageText
    {
        QString page;
        QString title;
        QString text;
    };

    ChmArchive::Status openFile(const QString &helpFile);
    void applyTexts();
    void fillContents();
    void addContents(QTreeWidgetItem *parent, const QList<HelpContentsEntry> &entries);
    void showPage(const QString &page);
    void setNote(const QString &text);
    void selectContentsItem(const QUrl &shown);
    void bringToFront();
    const QList<PageText> &pageTexts();

    bool m_placed = false;
    std::shared_ptr<ChmArchive> m_archive;
    QList<PageText> m_pageTexts;
    QHash<QString, QTreeWidgetItem *> m_itemOfPage;

    QToolButton *m_back;
    QToolButton *m_forward;
    QToolButton *m_home;
    QLabel *m_note;
    QTabWidget *m_tabs;
    QTreeWidget *m_contents;
    QLineEdit *m_query;
    QPushButton *m_find;
    QListWidget *m_results;
    HelpBrowser *m_browser;
};
