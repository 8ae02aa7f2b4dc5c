#pragma once

#include "base/textpair.h"
#include "link/serialaccess.h"

#include <QList>
#include <QString>

class TCOMManager;

// What the port overview tells about one port number: where it leads, what is behind it and,
// when it cannot be used, why in plain words.
struct PortReport
{
    enum class State
    {
        Unassigned,   // no device has this number
        Absent,       // the recorded device is not plugged in
        NotADevice,   // the recorded path leads to a file, a folder or a pipe
        Available,    // can be opened
        InUseHere,    // this program has it open
        NoPermission, // the user may not open it
        Busy,         // another program has it open
        Unusable,     // present, but opening fails for another reason
    };

    int number = 0;
    QString path;   // as recorded, e.g. a /dev/serial/by-id name
    QString target; // the device node it leads to
    QString description;
    QString manufacturer;
    int vendorId = -1;
    int productId = -1;
    State state = State::Unassigned;
    QString group;            // the group that may open the device, when permission is missing
    SerialAccessFacts access; // what the probe found, when it probed

    // The state in one or two words, and the reason with what to do about it.
    TextPair StateText() const;
    TextPair Reason() const;
    // "0403:6001", or empty when the ids are unknown.
    QString UsbIds() const;
    // The device in a few words for a list entry: the adapter's stable name without its
    // bus and interface parts ("FTDI FT232R USB UART A50285BI"), else the device's name.
    QString ShortName() const;
    // A port that is there but cannot be opened by this program now.
    bool Refused() const
    {
        return state == State::NoPermission || state == State::Busy || state == State::Unusable;
    }
};

// Reports on the numbers 1 to 20. Probing opens each present port that this program does
// not hold for a moment, to tell a busy port from a free one.
QList<PortReport> ExplainPorts(TCOMManager &manager);
// Reports on number n alone, by the same probe, without the slow look-up of description,
// maker and USB ids (for the port list, which is refreshed often).
PortReport ExplainPortBriefly(const TCOMManager &manager, int n);

// The short form of a device path (see PortReport::ShortName).
QString ShortDeviceName(const QString &path);
