/*
 * Gathers facts about the machine for the about box from Linux sources and formats some of them.
 * collect reads /proc/meminfo, /proc/cpuinfo and /etc/os-release through readSmallFile and hands
 * the bytes to the free parsing functions, which can also be fed text directly. A missing or
 * unreadable source leaves its field empty or unset, or falls back to what QSysInfo reports.
 */
#include "gui/dialogs/systeminfo.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QStorageInfo>
#include <QSysInfo>

namespace {

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    // /proc files report size 0, so read until the end.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString valueOfKey(const QByteArray &text, const QStringList &keys, QChar separator)
{
    // Keys are tried in the given order, each over the whole file, so an earlier key wins even
    // when a later key's line comes first. A line counts only when its separator follows a
    // non-empty name that matches the key after trimming.
    const QStringList lines = QString::fromUtf8(text).split(u'\n');
    for (const QString &key : keys) {
        for (const QString &line : lines) {
            const qsizetype at = line.indexOf(separator);
            if (at > 0 && line.left(at).trimmed() == key) {
                QString value = line.mid(at + 1).trimmed();
                // Surrounding double quotes are stripped as os-release uses them, so NAME="Example
                // OS" gives Example OS. An empty value does not end the search; the next line or
                // key is tried.
                if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                    value = value.mid(1, value.size() - 2);
                if (!value.isEmpty())
                    return value.simplified();
            }
        }
    }
    return {};
}

} // namespace

std::optional<qulonglong> memTotalKbFromMeminfo(const QByteArray &meminfo)
{
    // MultilineOption lets ^ match at the start of every line, not only the first. Without a match
    // the capture is empty, toULongLong fails and the result is nullopt rather than 0.
    static const QRegularExpression total(QStringLiteral("^MemTotal:\\s*(\\d+)\\s*kB"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = total.match(QString::fromLatin1(meminfo));
    bool ok = false;
    const qulonglong kb = m.captured(1).toULongLong(&ok);
    return ok ? std::optional<qulonglong>(kb) : std::nullopt;
}

QString processorFromCpuinfo(const QByteArray &cpuinfo)
{
    return valueOfKey(cpuinfo,
                      {QStringLiteral("model name"), QStringLiteral("Model"),
                       QStringLiteral("Hardware"), QStringLiteral("cpu model"),
                       QStringLiteral("Processor"), QStringLiteral("cpu")},
                      u':');
}

QString osNameFromOsRelease(const QByteArray &osRelease)
{
    const QString pretty = valueOfKey(osRelease, {QStringLiteral("PRETTY_NAME")}, u'=');
    if (!pretty.isEmpty())
        return pretty;
    const QString name = valueOfKey(osRelease, {QStringLiteral("NAME")}, u'=');
    const QString version = valueOfKey(osRelease, {QStringLiteral("VERSION")}, u'=');
    // Trimming drops the space when NAME or VERSION is missing; with both missing the result is
    // empty, which lets collect fall back to QSysInfo.
    return QString(name + u' ' + version).trimmed();
}

QString aboutYearsText(int currentYear)
{
    return currentYear <= 2006 ? QStringLiteral("2006")
                               : QStringLiteral("2006-") + QString::number(currentYear);
}

QString memoryText(qulonglong kilobytes)
{
    QLocale locale = QLocale::system();
    // Clearing OmitGroupSeparator forces separators even where the system locale would leave them
    // out: 16318592 becomes "16,318,592 KB" in an English locale.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(kilobytes) + QStringLiteral(" KB");
}

SystemInfo SystemInfo::collect(const QString &programFolder)
{
    SystemInfo info;
    info.totalMemoryKb = memTotalKbFromMeminfo(readSmallFile(QStringLiteral("/proc/meminfo")));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        info.screen = QString::number(screen->size().width()) + u'x' +
                      QString::number(screen->size().height());
    const QStorageInfo storage(programFolder);
    // Drive and free space are set only for a valid, ready file system; otherwise drive stays
    // empty and freeMb unset. 2 048 000 000 available bytes give 2000.
    if (storage.isValid() && storage.isReady()) {
        info.drive = storage.rootPath();
        info.freeMb = storage.bytesAvailable() / 1024000;
    }
    info.processor = processorFromCpuinfo(readSmallFile(QStringLiteral("/proc/cpuinfo")));
    if (info.processor.isEmpty())
        info.processor = QSysInfo::currentCpuArchitecture();
    QString os = osNameFromOsRelease(readSmallFile(QStringLiteral("/etc/os-release")));
    if (os.isEmpty())
        os = QSysInfo::prettyProductName();
    const QString kernel = QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();
    // "Unknown" appears only when both os-release and QSysInfo give no name; otherwise the kernel
    // type and version follow the name after a comma.
    info.operatingSystem =
        os.isEmpty() ? QStringLiteral("Unknown") : os + QStringLiteral(", ") + kernel;
    return info;
}
