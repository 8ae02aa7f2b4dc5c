#pragma once

#include "link/virtualcontroller.h"

class ControllerCommands;
class ManualStopwatch;
struct LinkSession;

// The commands' link without real waiting: the silence that ends the controller's block is
// measured on a clock the test moves, and a frame goes out without the pause between its
// bytes. What the link does stays as it is; only time is taken out.
class QuickLink
{
public:
    explicit QuickLink(ControllerCommands &commands);

    // Sends t into the read the commands have started and, once all its bytes have been
    // handled, lets the silence pass that ends the block. True when the read finished.
    bool deliver(VirtualController &controller, const LinkSession &link,
                 const VirtualController::Transmission &t = {});
    ManualStopwatch &clock() { return *m_clock; }

private:
    ControllerCommands &m_commands;
    ManualStopwatch *m_clock = nullptr; // owned by the commands' receive protocol
};
