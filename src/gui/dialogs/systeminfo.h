#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The facts the about box reports about the machine, found the Linux way: /proc/meminfo,
// /proc/cpuinfo, the file system of the program folder, the primary screen, os-release.
struct SystemInfo
{
    std::optional<qulonglong> totalMemoryKb;
    QString screen;               // "1920x1080"
    QString drive;                // the mount point of the program folder's file system
    std::optional<qint64> freeMb; // free space / 1 024 000
    QString processor;
    QString operatingSystem;

    static SystemInfo collect(const QString &programFolder);
};

// "MemTotal:  16318592 kB" of /proc/meminfo.
std::optional<qulonglong> memTotalKbFromMeminfo(const QByteArray &meminfo);
// The processor's model name in /proc/cpuinfo (x86 "model name", ARM "Model"/"Hardware",
// others "cpu model"/"cpu"/"Processor"); empty when there is none.
QString processorFromCpuinfo(const QByteArray &cpuinfo);
// PRETTY_NAME (or NAME and VERSION) of an os-release file; empty when there is none.
QString osNameFromOsRelease(const QByteArray &osRelease);

// The about box's years: "2006" up to 2006, later "2006-" followed by the year.
QString aboutYearsText(int currentYear);
// Total memory with the system's thousands separator, then " KB".
QString memoryText(qulonglong kilobytes);
