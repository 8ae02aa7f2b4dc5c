#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary folder whose path holds a blank, an umlaut and a '#', as users' folders do.
class TempFolder
{
public:
    TempFolder();
    bool isValid() const { return m_dir.isValid(); }
    // The awkward folder, ending with '/'.
    QString path() const { return m_path; }
    QString file(const QString &name) const { return m_path + name; }
    // Writes bytes to name inside the folder; returns the full path.
    QString write(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Root may write anywhere, so tests of write protection run as an ordinary user: when
// the process is root, its effective user becomes "nobody". Returns false when that
// is not possible.
bool actAsOrdinaryUser();
