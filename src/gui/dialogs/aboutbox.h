#pragma once

#include "files/programfolders.h"
#include "gui/dialogs/systeminfo.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The "Info" box: product, version, build, years and a few lines about the machine.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    struct Product
    {
        QString title;
        QString versionText;
        QString buildText;
        int currentYear = 0;
    };

    TAboutBox(const Product &product, const SystemInfo &system, QWidget *parent = nullptr);

    // The two columns, one line each, in the language chosen when the box was made.
    QStringList systemNames() const;
    QStringList systemValues() const;
    QString yearsText() const;
    QString buildText() const;
    // Where the user's files are written, shown below the comment.
    void setUserFolders(const QStringList &folders);
    QString userFoldersText() const;

private:
    QLabel *m_years;
    QLabel *m_build;
    QLabel *m_userFolders;
    QLabel *m_names;
    QLabel *m_values;
};

// Opens the modal box centred on parent, with the facts of this machine and year and the
// folders in use.
void ShowAboutBox(QWidget *parent, const QString &programTitle, const QString &versionText,
                  const QString &buildText, const ProgramFolders &folders);
