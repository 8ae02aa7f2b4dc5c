#pragma once

// What the port manager needs of a user of one of its ports: which port it has, whether it
// is open, and a way to tell it that the port's device vanished while it was open.
class PortUser
{
public:
    virtual ~PortUser() = default;

    virtual int COMPort() const = 0;
    virtual bool Active() const = 0;
    // The port's device vanished while the port was open.
    virtual void HandleRemoval() = 0;
};
