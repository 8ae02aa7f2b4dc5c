/*
 * Checks names before the program reads or writes them, so that only regular files are handled.
 * saveTargetOf resolves a name to the file a save should replace, following a link to its final
 * target. It refuses folders, devices, FIFOs, sockets, dangling links and write-protected files
 * with a German and English sentence. readRegularFile opens the name without blocking and uses
 * fstat to check what was actually opened. It then reads at most maxBytes into a growing buffer
 * and reports each failure as text and, optionally, as a RegularFileFailure kind.
 */
#include "files/regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Appended to every save refusal, so each refusal sentence ends the same way.
const TextPair kNothingWritten{QStringLiteral("; nichts wurde geschrieben."),
                               QStringLiteral("; nothing was written.")};

// Joins both languages side by side, so refusals can be built piece by piece.
TextPair operator+(const TextPair &a, const TextPair &b)
{
    return {a.german + b.german, a.english + b.english};
}

// What stands at a name that is not a regular file, as the end of a sentence.
TextPair kindOf(const QFileInfo &info)
{
    // Only a folder is told apart. Every other kind that is not a regular file gets the shared
    // wording, since only QFileInfo is consulted here.
    if (info.isDir())
        return {QStringLiteral("ein Ordner, keine gewöhnliche Datei"),
                QStringLiteral("a folder, not a regular file")};
    return {QStringLiteral("keine gewöhnliche Datei (ein Gerät, FIFO oder Socket)"),
            QStringLiteral("not a regular file (a device, FIFO or socket)")};
}

// The text from strerror follows the process locale and is appended unchanged to both languages.
TextPair systemError(const TextPair &what, int error)
{
    const QString text = QString::fromLocal8Bit(std::strerror(error));
    return {what.german + text, what.english + text};
}

// Closes a file descriptor when it goes out of scope.
struct Descriptor
{
    // A negative value marks a failed open, which the destructor skips.
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// By the effective user, as the save will write. Root may write a file whatever its mode.
bool mayWrite(const QString &path)
{
    // AT_EACCESS checks with the effective user and group IDs instead of the real ones. A result
    // of 0 means write access would be granted.
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// A file its user may not write is not replaced through its folder either: the mode says
// the file is to stay as it is.
QString unlessWriteProtected(const QString &path, TextPair &refusal)
{
    // A name that does not exist yet is a new file and is not checked here.
    if (!QFileInfo::exists(path) || mayWrite(path))
        return path;
    refusal = TextPair{QStringLiteral("Die Datei ist schreibgeschützt"),
                       QStringLiteral("The file is write protected")} +
              kNothingWritten;
    return {};
}

} // namespace

QString saveTargetOf(const QString &path, TextPair &refusal)
{
    // Cleared first, so a caller sees an empty refusal whenever a non-empty target is returned.
    refusal = {};
    const QFileInfo info(path);
    // Links are tested before exists(): QFileInfo::exists follows links, so a dangling link would
    // look like a new name and the save would replace the link itself.
    if (info.isSymLink()) {
        // canonicalFilePath follows every hop and is empty when one leads nowhere.
        const QString target = info.canonicalFilePath();
        if (target.isEmpty()) {
            refusal = TextPair{QStringLiteral("Der Name ist eine Verknüpfung, die zu keiner "
                                              "vorhandenen Datei führt"),
                               QStringLiteral("The name is a link that leads to no existing "
                                              "file")} +
                      kNothingWritten;
            return {};
        }
        // target is the canonical path, so the file and write checks concern the final file and
        // not the link.
        const QFileInfo targetInfo(target);
        if (targetInfo.isFile())
            return unlessWriteProtected(target, refusal);
        refusal = TextPair{QStringLiteral("Der Name ist eine Verknüpfung auf ") + target +
                               QStringLiteral(", ") + kindOf(targetInfo).german,
                           QStringLiteral("The name is a link to ") + target +
                               QStringLiteral(", ") + kindOf(targetInfo).english} +
                  kNothingWritten;
        return {};
    }
    // A missing name counts as a new file. Folders and special files fall through to the refusal
    // below.
    if (!info.exists() || info.isFile())
        return unlessWriteProtected(path, refusal);
    refusal = TextPair{QStringLiteral("Der Name ist "), QStringLiteral("The name is ")} +
              kindOf(info) + kNothingWritten;
    return {};
}

bool readRegularFile(const QString &path, qint64 maxBytes, QByteArray &bytes, TextPair &reason,
                     RegularFileFailure *failure)
{
    bytes.clear();
    reason = {};
    // why refers either to the caller's object or to a local one, so the body fills a single
    // object whether failure is null or not.
    RegularFileFailure ignored;
    RegularFileFailure &why = failure ? *failure : ignored;
    why = {};
    // Called with errno right after the failing call, before anything else can change it. It sets
    // the Unreadable kind with the system's text and returns the sentence.
    const auto unreadable = [&why](int error) {
        why = {RegularFileFailure::Unreadable, QString::fromLocal8Bit(std::strerror(error))};
        return systemError({QStringLiteral("Die Datei kann nicht gelesen werden: "),
                            QStringLiteral("The file cannot be read: ")},
                           error);
    };
    // O_NONBLOCK keeps open from waiting on a FIFO without a writer. O_NOCTTY keeps a terminal
    // from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of child
    // processes. Descriptor closes it on every return.
    const Descriptor file{
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        // Only ENOENT counts as Missing; for example, EACCES ends as Unreadable with the system's
        // text.
        if (errno != ENOENT) {
            reason = unreadable(errno);
            return false;
        }
        why.kind = RegularFileFailure::Missing;
        reason = {QStringLiteral("Die Datei existiert nicht."),
                  QStringLiteral("The file does not exist.")};
        return false;
    }
    struct stat info
    {
    };
    // The kind is judged from the opened descriptor and not from the name, so swapping the name
    // between check and read does not change what is read.
    if (::fstat(file.fd, &info) != 0) {
        reason = unreadable(errno);
        return false;
    }
    // The kind comes from fstat, while the sentence still describes the name through
    // QFileInfo(path).
    if (!S_ISREG(info.st_mode)) {
        why.kind =
            S_ISDIR(info.st_mode) ? RegularFileFailure::Folder : RegularFileFailure::NotRegular;
        reason = TextPair{QStringLiteral("Der Name ist "), QStringLiteral("The name is ")} +
                 kindOf(QFileInfo(path)) + TextPair{QStringLiteral("."), QStringLiteral(".")};
        return false;
    }
    // Refuses a large file before anything is allocated. The size can still change during the
    // read, which the loop handles.
    if (info.st_size > maxBytes) {
        why.kind = RegularFileFailure::TooLarge;
        const QString size = QString::number(qint64(info.st_size));
        const QString limit = QString::number(maxBytes);
        reason = {QStringLiteral("Die Datei ist ") + size +
                      QStringLiteral(" Bytes groß, mehr als ") + limit + QStringLiteral(" Bytes."),
                  QStringLiteral("The file is ") + size +
                      QStringLiteral(" bytes long, more than ") + limit +
                      QStringLiteral(" bytes.")};
        return false;
    }
    // The buffer starts at the reported size. An empty file starts at 0, and the loop grows it on
    // the first pass.
    bytes.resize(qsizetype(info.st_size));
    qsizetype done = 0;
    // A file that grows while it is read is cut at maxBytes + 1, which the size check below
    // then refuses.
    while (true) {
        // A full buffer grows by 4096 bytes, capped at maxBytes + 1. Example: with maxBytes 10000
        // and st_size 9000, the buffer grows to min(10001, 13096) = 10001 after 9000 bytes. A read
        // of 0 then ends the loop, while a 10001st byte ends it on the next pass.
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes)
                break;
            bytes.resize(qMin<qint64>(maxBytes + 1, bytes.size() + 4096));
        }
        const ssize_t n = ::read(file.fd, bytes.data() + done, size_t(bytes.size() - done));
        // An interrupted read is simply repeated.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reason = unreadable(errno);
            bytes.clear();
            return false;
        }
        // A read of 0 is end of file.
        if (n == 0)
            break;
        done += n;
    }
    // Drops the unused part of the last growth.
    bytes.truncate(done);
    // Reached only when the file grew during the read. The message gives no size because the full
    // size is not known.
    if (bytes.size() > maxBytes) {
        why.kind = RegularFileFailure::TooLarge;
        reason = {QStringLiteral("Die Datei ist größer als ") + QString::number(maxBytes) +
                      QStringLiteral(" Bytes."),
                  QStringLiteral("The file is larger than ") + QString::number(maxBytes) +
                      QStringLiteral(" bytes.")};
        bytes.clear();
        return false;
    }
    return true;
}
