#pragma once

#include "commands/filedialogs.h"

class QWidget;

// The file commands' dialogs as Qt file dialogs over the main window.
class QtFileDialogs final : public FileDialogs
{
public:
    explicit QtFileDialogs(QWidget *parent) : m_parent(parent) {}

    QString openFileName(const QString &title, const QString &filter,
                         const QString &folder) override;
    SaveChoice saveFileName(const QString &title, const QString &filter, const QString &folder,
                            const QString &proposedName, int fileType) override;

private:
    QWidget *m_parent;
};
