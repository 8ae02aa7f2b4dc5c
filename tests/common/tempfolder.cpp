#include "tempfolder.h"

#include <QDir>
#include <QFile>

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        return;
    const QString sub = QStringLiteral("Rennen Müller #1");
    QDir(m_dir.path()).mkpath(sub);
    m_path = m_dir.path() + QLatin1Char('/') + sub + QLatin1Char('/');
}

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = file(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

#include <unistd.h>

bool actAsOrdinaryUser()
{
    if (geteuid() != 0)
        return true;
    const uid_t nobody = 65534;
    return setegid(nobody) == 0 && seteuid(nobody) == 0;
}
