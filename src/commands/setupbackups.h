#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class TObject_Quorix;

// The controller's settings as last read, kept as settings files in the folder "Backups" of
// the program folder before every write, so that a write that turns out wrong on the track
// can be undone. The newest Keep files are kept.
class SetupBackups
{
public:
    static constexpr int Keep = 50;

    // programFolder: the folder of the program, ending with '/'.
    explicit SetupBackups(const QString &programFolder);

    QString folder() const { return m_folder; }

    // Writes block as "yyyy-MM-dd_HH-mm-ss-zzz-NN_car.qd2" (NN counts backups of the same
    // millisecond), whole and flushed, never over another backup, and removes the oldest
    // backups beyond Keep. False with error set when it cannot be written.
    bool Save(const TObject_Quorix &block, const QDateTime &now, QString &path,
              QString &error) const;
    // The backups, newest first.
    QStringList List() const;
    // The newest backup, or empty when there is none.
    QString Newest() const;

private:
    void prune() const;

    QString m_folder;
};
