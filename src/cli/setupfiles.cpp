#include "cli/setupfiles.h"

#include "files/atomicfile.h"
#include "files/settingsfile.h"

#include <QFileInfo>

bool loadSetupFile(TObject_Quorix &data, const QString &path, QString &error)
{
    QByteArray bytes;
    if (!readSmallFile(path, bytes)) {
        const QFileInfo info(path);
        error = !info.exists() ? path + QStringLiteral(": no such file")
                : info.isDir() ? path + QStringLiteral(": is a folder, not a settings file")
                : info.size() > kMaxTextFileBytes
                    ? path + QStringLiteral(": too large for a settings file")
                    : path + QStringLiteral(": cannot be read");
        return false;
    }
    if (!LoadSettingsFile(data, path)) {
        error = path + QStringLiteral(": not a valid settings file");
        return false;
    }
    return true;
}

bool saveSetupFile(TObject_Quorix &data, const QString &path, QString &error)
{
    if (!SaveSettingsFile(data, path)) {
        error = path + QStringLiteral(": cannot be written");
        return false;
    }
    return true;
}
