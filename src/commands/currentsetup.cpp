/*
 * Gives the window a view on the shared GlobalConfig: the data, the backup and the last dialog
 * folder live in the config, so CurrentSetup objects on one config share them.
 */
#include "commands/currentsetup.h"

#include "commands/globalconfig.h"
#include "files/settingsfile.h"
#include "model/tobject_quorix.h"

#include <QDir>
#include <QFileInfo>

CurrentSetup::CurrentSetup(GlobalConfig &config) : m_config(config) {}

TObject_Quorix &CurrentSetup::data()
{
    return m_config.quorix();
}

const TObject_Quorix &CurrentSetup::data() const
{
    return m_config.quorix();
}

TObject_Quorix &CurrentSetup::backup()
{
    return m_config.backupQuorix();
}

QString CurrentSetup::lastFolder() const
{
    return m_config.pathes().LastFolder;
}

void CurrentSetup::setLastFolder(const QString &folder)
{
    // Normalises to '/' separators and one trailing slash, e.g. C:\Setups becomes C:/Setups/; an
    // empty folder stays empty.
    QString path = QDir::fromNativeSeparators(folder);
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    m_config.pathes().LastFolder = path;
}

void CurrentSetup::rememberFolderOf(const QString &fileName)
{
    setLastFolder(QFileInfo(fileName).absolutePath());
}

bool CurrentSetup::hasUnsavedChanges() const
{
    return Edits.isEdited() || IsModified(data());
}
