#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Where adapters are looked for.
struct PortSources
{
    // Folder of the stable adapter names.
    QString byIdFolder = QStringLiteral("/dev/serial/by-id");
    // Also take ports the system lists that have no stable name (e.g. /dev/ttyS0 backed by
    // real hardware).
    bool systemPorts = true;
};

// Maps the port numbers 1 to 20 that the program shows to device paths. The mapping lives
// in section [SerialPorts] of the program settings file (COM1 ... COM20 = device path), so
// an adapter keeps its number across replugging and restarts: an adapter seen for the
// first time gets the lowest free number, recorded by its stable /dev/serial/by-id path.
// Pseudo-terminals are recorded the same way through assign().
class PortMap
{
public:
    static constexpr int MaxPort = 20;

    // settingsFile may be empty: the mapping is then kept in memory only.
    explicit PortMap(const QString &settingsFile = QString(),
                     const PortSources &sources = PortSources());

    // Re-reads the mapping when the file changed and gives numbers to adapters seen for
    // the first time. Returns the numbers whose path is currently available.
    QList<int> refresh();

    // Records path under the lowest free number (or returns its number when recorded
    // already). When every number is taken, the lowest number whose device is absent is
    // reused. Returns 0 when no number can be given.
    int assign(const QString &path);

    // Forgets path's number (e.g. a pseudo-terminal that is going away, whose path the
    // system will give to some other terminal). Returns the number it had, or 0.
    int release(const QString &path);

    // Records path under number n, chosen by the user: the path leaves the number it had,
    // and the device n led to loses its number. False for a number out of range or an
    // empty path.
    bool assignTo(int n, const QString &path);
    // Forgets number n's path. An adapter that is plugged in gets a number again at the
    // next refresh, as one seen for the first time.
    void clear(int n);
    // The serial devices the system shows now: the stable adapter names, then the
    // system's ports without one.
    QStringList devices() { return adapters(); }

    // The recorded path of number n ("" when none).
    QString path(int n) const;
    // The number recorded for path, 0 when none.
    int number(const QString &path) const;
    // True when n's path exists and is a character device.
    bool isAvailable(int n) const;

    static bool isCharacterDevice(const QString &path);

    // The numbers given whose line could not be written to the settings file ("COM3" and
    // the system's reason), so that the number may change on the next start.
    const QStringList &unsaved() const { return m_unsaved; }

private:
    void load();
    void store(int n);
    QStringList adapters();
    const QStringList &systemPorts();

    QString m_file;
    PortSources m_sources;
    QString m_paths[MaxPort + 1];
    QStringList m_unsaved;
    QDateTime m_loadedStamp;
    qint64 m_loadedSize = -1;
    // The system's port list is slow to enumerate (tens of ms): it is taken again only
    // when the device folder changed.
    QStringList m_systemPorts;
    QDateTime m_systemStamp;
};
