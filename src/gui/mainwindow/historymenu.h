#pragma once

#include "files/history.h"

#include <QList>
#include <functional>

class QAction;
class QMenu;

// The recent files at the end of the File menu, after its last separator.
class QtHistoryMenu final : public HistoryMenu
{
public:
    QtHistoryMenu(QMenu *menu, QAction *separator, std::function<void(int tag)> clicked);

    void removeEntries() override;
    void setSeparatorVisible(bool visible) override;
    void appendEntry(const QString &caption, int tag) override;
    // The entries open files: they wait while the data must stay as they are.
    void setEnabled(bool enabled);

private:
    QMenu *m_menu;
    QAction *m_separator;
    std::function<void(int)> m_clicked;
    QList<QAction *> m_entries;
    bool m_enabled = true;
};
