/*
 * Implements HistoryMenu on a QMenu: each entry is an action appended to the menu and kept in
 * m_entries, so all entries can be removed or enabled together. Triggering an entry calls the
 * callback with its tag.
 */
#include "gui/mainwindow/historymenu.h"

#include <QAction>
#include <QMenu>

QtHistoryMenu::QtHistoryMenu(QMenu *menu, QAction *separator, std::function<void(int)> clicked)
    : m_menu(menu), m_separator(separator), m_clicked(std::move(clicked))
{}

void QtHistoryMenu::removeEntries()
{
    for (QAction *entry : std::as_const(m_entries)) {
        m_menu->removeAction(entry);
        // deleteLater rather than delete, so an action whose triggered signal is being handled is
        // not destroyed under it.
        entry->deleteLater();
    }
    m_entries.clear();
}

void QtHistoryMenu::setSeparatorVisible(bool visible)
{
    m_separator->setVisible(visible);
}

void QtHistoryMenu::appendEntry(const QString &caption, int tag)
{
    QAction *entry = m_menu->addAction(caption);
    // Numbering starts from 1: tag 0 gives History_1.
    entry->setObjectName(QStringLiteral("History_%1").arg(tag + 1));
    entry->setData(tag);
    // A new entry takes the current enabled state, so entries added while disabled stay disabled.
    entry->setEnabled(m_enabled);
    QObject::connect(entry, &QAction::triggered, m_menu, [this, tag] { m_clicked(tag); });
    m_entries.append(entry);
}

void QtHistoryMenu::setEnabled(bool enabled)
{
    m_enabled = enabled;
    for (QAction *entry : std::as_const(m_entries))
        entry->setEnabled(enabled);
}
