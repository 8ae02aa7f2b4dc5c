#pragma once

#include "base/textpair.h"

#include <QList>
#include <QSerialPort>
#include <QString>

// What is known about one attempt to open a serial device: how the open ended, the device's
// owner, group and mode, and the groups of the user as the process has them and as the group
// database has them now. Judging from these plain facts (rather than asking the system on the
// spot) lets every case be tried without the device, the group or a new login.
struct SerialAccessFacts
{
    enum class Open
    {
        Opened,     // the open worked
        Refused,    // the system refused access (EACCES, EPERM)
        Busy,       // another program holds the port
        Missing,    // the device is not there (any more)
        NotADevice, // something else is there: a file, a folder, a pipe
        Failed,     // anything else, e.g. not a serial device
    };
    // What the path leads to, when that is not a device.
    enum class Node
    {
        Device,
        File,
        Folder,
        Other, // a pipe, a socket, a disk
    };

    QString device; // the device node, for the texts
    Open open = Open::Opened;
    Node node = Node::Device;
    unsigned mode = 0; // permission bits of the device node (0777 at most)
    unsigned ownerId = 0;
    unsigned groupId = 0;
    QString groupName;             // name of groupId ("" when unknown)
    unsigned processUserId = 0;    // effective user of the process
    QList<unsigned> processGroups; // effective and supplementary groups of the process
    QList<unsigned> userGroups;    // the user's groups in the group database (after a login)
};

// Why a serial device can or cannot be opened.
enum class SerialAccess
{
    Ready,
    NotInGroup,       // a group may open the device, and the user is not in it
    NotLoggedInAgain, // the user is in that group now, but this session started before
    Refused,          // no group the user could join opens it (or something else denies)
    Busy,
    Gone,
    NotADevice, // the path is there but leads to no character device
    Unusable,
};

SerialAccess JudgeSerialAccess(const SerialAccessFacts &facts);

// The case in plain words with what to do about it; empty for Ready. Every message about a
// port that cannot be opened takes its reason from here.
TextPair SerialAccessAdvice(const SerialAccessFacts &facts);

// The facts of device as the system has them now, with the outcome of an open already tried.
SerialAccessFacts ReadSerialAccessFacts(const QString &device, SerialAccessFacts::Open open);

// How an open of device ends before it is tried, for want of a device: Missing when nothing
// is there, NotADevice when something other than a character device is, else Opened. Checked
// first, so that a pipe or a file mapped by mistake is never opened.
SerialAccessFacts::Open PresenceOutcome(const QString &device);

// How an open of device that the toolkit reported as error ended. The toolkit names a refused
// and a busy port alike, so the user's access to the device tells them apart.
SerialAccessFacts::Open OpenOutcome(QSerialPort::SerialPortError error, const QString &device);
