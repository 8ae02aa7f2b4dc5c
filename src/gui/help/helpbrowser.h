#pragma once

#include <QTextBrowser>

#include <memory>

class ChmArchive;

// A text browser that takes pages, style sheets and images from one help file and from
// nowhere else: every address outside the file loads nothing.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget *parent = nullptr);

    void setArchive(std::shared_ptr<const ChmArchive> archive);

    // The address scheme of pages inside the help file.
    static QString scheme() { return QStringLiteral("zqhelp"); }
    static QUrl pageUrl(const QString &page);
    // The page an address names inside the help file (no leading '/', no anchor), or an empty
    // text when the address leads outside the file.
    static QString pageOf(const QUrl &url);

    QVariant loadResource(int type, const QUrl &name) override;

private:
    std::shared_ptr<const ChmArchive> m_archive;
};
