/*
 * Explains why a serial device can or cannot be opened, in German and English. PresenceOutcome
 * checks the path before an open, and OpenOutcome sorts a toolkit error afterwards.
 * ReadSerialAccessFacts gathers the node's mode, owner, group and the user's group lists.
 * JudgeSerialAccess then decides from those facts alone, without asking the system again, and
 * SerialAccessAdvice turns the verdict into a text pair.
 */
#include "link/serialaccess.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// The read (4) and write (2) bits of one permission triple; both are needed.
constexpr unsigned ReadWrite = 6;

// The system's own rule: the owner's bits for the owner, else the group's bits for a member,
// else the others' bits; the superuser passes.
bool modeAllows(const SerialAccessFacts &facts, const QList<unsigned> &groups)
{
    if (facts.processUserId == 0)
        return true;
    // The others' bits apply by default. For example, mode 0660 for a member of the node's group
    // who does not own it gives bits 6, which allows access, while a non-member gets 0.
    unsigned bits = facts.mode & 7;
    if (facts.processUserId == facts.ownerId)
        bits = (facts.mode >> 6) & 7;
    else if (groups.contains(facts.groupId))
        bits = (facts.mode >> 3) & 7;
    return (bits & ReadWrite) == ReadWrite;
}

QString groupText(const SerialAccessFacts &facts)
{
    // The numeric id stands in when no name for the group was found.
    return facts.groupName.isEmpty() ? QString::number(facts.groupId) : facts.groupName;
}

QList<unsigned> processGroups()
{
    // The effective group comes first. getgroups(0, nullptr) only reports the count, and the
    // second call fills the list, skipping duplicates. On a count of 0 or an error, only the
    // effective group is kept.
    QList<unsigned> groups{unsigned(::getegid())};
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> list(size_t(count), 0);
        const int got = ::getgroups(count, list.data());
        for (int i = 0; i < got; ++i)
            if (!groups.contains(unsigned(list[size_t(i)])))
                groups.append(unsigned(list[size_t(i)]));
    }
    return groups;
}

// What a new login would give the user: the group database as it is now.
QList<unsigned> userGroups(uid_t user)
{
    QList<unsigned> groups;
    // An unknown user gives an empty list.
    const passwd *account = ::getpwuid(user);
    if (!account)
        return groups;
    const QByteArray name(account->pw_name);
    const gid_t primary = account->pw_gid;
    // getgrouplist returns -1 when 32 slots are too few and stores the needed count, so a single
    // retry with that size follows. If that also fails, only the primary group is returned.
    int count = 32;
    std::vector<gid_t> list(size_t(count), 0);
    if (::getgrouplist(name.constData(), primary, list.data(), &count) < 0) {
        list.assign(size_t(count), 0);
        if (::getgrouplist(name.constData(), primary, list.data(), &count) < 0)
            return {unsigned(primary)};
    }
    for (int i = 0; i < count; ++i)
        groups.append(unsigned(list[size_t(i)]));
    return groups;
}

TextPair notADevice(const SerialAccessFacts &facts)
{
    TextPair what;
    // Device and Other share one text, because a device reaching this point is not a character
    // device.
    switch (facts.node) {
    case SerialAccessFacts::Node::File:
        what = {QStringLiteral("%1 ist eine Datei, kein Gerät."),
                QStringLiteral("%1 is a regular file, not a device.")};
        break;
    case SerialAccessFacts::Node::Folder:
        what = {QStringLiteral("%1 ist ein Ordner, kein Gerät."),
                QStringLiteral("%1 is a folder, not a device.")};
        break;
    case SerialAccessFacts::Node::Device:
    case SerialAccessFacts::Node::Other:
        what = {QStringLiteral("%1 ist kein serielles Gerät."),
                QStringLiteral("%1 is not a serial device.")};
        break;
    }
    return {what.german.arg(facts.device) +
                QStringLiteral(" Geben Sie stattdessen das Gerät des Adapters an (für eine "
                               "Portnummer: im Abschnitt [SerialPorts] der \"ZQ Tool.ini\")."),
            what.english.arg(facts.device) +
                QStringLiteral(" Name the adapter's device instead (for a port number: in "
                               "section [SerialPorts] of \"ZQ Tool.ini\").")};
}

SerialAccessFacts::Node nodeOf(mode_t mode)
{
    // Character devices are the only kind counted as a device.
    if (S_ISCHR(mode))
        return SerialAccessFacts::Node::Device;
    if (S_ISREG(mode))
        return SerialAccessFacts::Node::File;
    if (S_ISDIR(mode))
        return SerialAccessFacts::Node::Folder;
    return SerialAccessFacts::Node::Other;
}

} // namespace

SerialAccess JudgeSerialAccess(const SerialAccessFacts &facts)
{
    // Every outcome except Refused decides the verdict on its own; only a refusal needs the mode
    // and groups weighed.
    switch (facts.open) {
    case SerialAccessFacts::Open::Opened:
        return SerialAccess::Ready;
    case SerialAccessFacts::Open::Busy:
        return SerialAccess::Busy;
    case SerialAccessFacts::Open::Missing:
        return SerialAccess::Gone;
    case SerialAccessFacts::Open::NotADevice:
        return SerialAccess::NotADevice;
    case SerialAccessFacts::Open::Failed:
        return SerialAccess::Unusable;
    case SerialAccessFacts::Open::Refused:
        break;
    }
    // The mode lets this process in, so something beyond the mode denies (an access list, a
    // security module): no group would help.
    if (modeAllows(facts, facts.processGroups))
        return SerialAccess::Refused;
    // The user's groups from the database are added to those the process holds, to model a new
    // login. For example, with mode 0660, group 20 missing from processGroups but present in
    // userGroups, the verdict is NotLoggedInAgain.
    QList<unsigned> afterLogin = facts.processGroups;
    afterLogin.append(facts.userGroups);
    if (modeAllows(facts, afterLogin))
        return SerialAccess::NotLoggedInAgain;
    // The owner's bits bind the owner even where the group's would allow; and nobody should
    // be told to join the superuser's group.
    const bool groupMayOpen = ((facts.mode >> 3) & ReadWrite) == ReadWrite;
    // With mode 0600 the group bits are 0, so joining the group would not help and the verdict is
    // Refused.
    if (groupMayOpen && facts.groupId != 0 && facts.processUserId != facts.ownerId)
        return SerialAccess::NotInGroup;
    return SerialAccess::Refused;
}

TextPair SerialAccessAdvice(const SerialAccessFacts &facts)
{
    const QString device = facts.device;
    switch (JudgeSerialAccess(facts)) {
    case SerialAccess::Ready:
        return {};
    case SerialAccess::NotInGroup:
        return {QStringLiteral("Ihr Benutzer ist nicht in der Gruppe \"%2\", die %1 öffnen darf. "
                               "Nehmen Sie ihn auf (sudo adduser $USER %2), melden Sie sich ab "
                               "und wieder an.")
                    .arg(device, groupText(facts)),
                QStringLiteral("Your user is not in the group \"%2\" that may open %1. Add it "
                               "(sudo adduser $USER %2), then log out and in again.")
                    .arg(device, groupText(facts))};
    case SerialAccess::NotLoggedInAgain:
        return {QStringLiteral("Ihr Benutzer ist in der Gruppe \"%2\", die %1 öffnen darf, aber "
                               "erst seit dem Start dieser Sitzung. Melden Sie sich ab und wieder "
                               "an (oder starten Sie den Rechner neu).")
                    .arg(device, groupText(facts)),
                QStringLiteral("Your user is in the group \"%2\" that may open %1, but joined it "
                               "after this session started. Log out and in again (or restart the "
                               "computer).")
                    .arg(device, groupText(facts))};
    case SerialAccess::Refused:
        return {QStringLiteral("Ihr Benutzer darf %1 nicht öffnen, und keine Gruppe gibt ihm das "
                               "Recht dazu. Bitten Sie den Verwalter des Rechners, den Zugriff "
                               "freizugeben (etwa mit einer udev-Regel für den Adapter).")
                    .arg(device),
                QStringLiteral("Your user may not open %1, and no group gives it the right. Ask "
                               "the computer's administrator to allow access (for example with "
                               "a udev rule for the adapter).")
                    .arg(device)};
    case SerialAccess::Busy:
        return {QStringLiteral("Ein anderes Programm hat die Schnittstelle geöffnet. Beenden Sie "
                               "es (oder schließen Sie dort die Verbindung)."),
                QStringLiteral("Another program has the port open. Quit it (or close the "
                               "connection there).")};
    case SerialAccess::Gone:
        return {QStringLiteral("Der Adapter mit dieser Nummer ist nicht eingesteckt. Stecken Sie "
                               "ihn ein: er behält seine Nummer."),
                QStringLiteral("The adapter with this number is not plugged in. Plug it in: it "
                               "keeps its number.")};
    case SerialAccess::NotADevice:
        return notADevice(facts);
    case SerialAccess::Unusable:
        return {QStringLiteral("Das Gerät ist vorhanden, lässt sich aber nicht als serielle "
                               "Schnittstelle öffnen."),
                QStringLiteral("The device is there but cannot be opened as a serial port.")};
    }
    // Reached only for a value outside the enumerators.
    return {};
}

SerialAccessFacts ReadSerialAccessFacts(const QString &device, SerialAccessFacts::Open open)
{
    SerialAccessFacts facts;
    facts.device = device;
    facts.open = open;
    // When stat fails, the facts keep their defaults: mode 0, node Device, owner and group 0.
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(device).constData(), &info) == 0) {
        // The mask keeps only the nine permission bits, dropping the file-type bits that nodeOf
        // reads.
        facts.mode = unsigned(info.st_mode) & 0777u;
        facts.node = nodeOf(info.st_mode);
        facts.ownerId = unsigned(info.st_uid);
        facts.groupId = unsigned(info.st_gid);
        if (const group *g = ::getgrgid(info.st_gid))
            facts.groupName = QString::fromLocal8Bit(g->gr_name);
    }
    facts.processUserId = unsigned(::geteuid());
    facts.processGroups = processGroups();
    // The user is looked up by the effective user id, the same id modeAllows compares with the
    // owner.
    facts.userGroups = userGroups(::geteuid());
    return facts;
}

SerialAccessFacts::Open PresenceOutcome(const QString &device)
{
    struct stat info
    {
    };
    // An empty path is treated as an adapter that is not plugged in.
    if (device.isEmpty())
        return SerialAccessFacts::Open::Missing;
    if (::stat(QFile::encodeName(device).constData(), &info) != 0)
        // Anything but absence (a folder on the way that may not be searched) is for the
        // open itself to tell.
        return errno == ENOENT || errno == ENOTDIR ? SerialAccessFacts::Open::Missing
                                                   : SerialAccessFacts::Open::Opened;
    // Something that is present but not a character device is reported before any open is tried.
    return S_ISCHR(info.st_mode) ? SerialAccessFacts::Open::Opened
                                 : SerialAccessFacts::Open::NotADevice;
}

SerialAccessFacts::Open OpenOutcome(QSerialPort::SerialPortError error, const QString &device)
{
    switch (error) {
    case QSerialPort::NoError:
        return SerialAccessFacts::Open::Opened;
    case QSerialPort::DeviceNotFoundError:
        return SerialAccessFacts::Open::Missing;
    case QSerialPort::PermissionError:
        break;
    default:
        return SerialAccessFacts::Open::Failed;
    }
    // The toolkit reports a refused port and a busy one alike. faccessat with AT_EACCESS checks
    // the effective ids: if it grants read and write, the permission error must come from the port
    // being held, so the outcome is Busy.
    if (::faccessat(AT_FDCWD, QFile::encodeName(device).constData(), R_OK | W_OK, AT_EACCESS) == 0)
        return SerialAccessFacts::Open::Busy;
    if (errno == EACCES || errno == EPERM)
        return SerialAccessFacts::Open::Refused;
    // Any other failure of the access check, apart from a path that has vanished meanwhile, counts
    // as Failed.
    return errno == ENOENT ? SerialAccessFacts::Open::Missing : SerialAccessFacts::Open::Failed;
}
