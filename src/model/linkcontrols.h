#pragma once

// The user-interface elements that a read or write drives, as seen by the logic: the
// receive button, the "Fix Port" check box and the read/write LED. The main window
// implements it; the command-line companion and tests pass their own or none.
// Every operation has an empty default so implementations override only what they show.
class LinkControls
{
public:
    virtual ~LinkControls() = default;

    virtual void setReceiveButtonEnabled(bool enabled) { (void)enabled; }
    virtual void setFixPortEnabled(bool enabled) { (void)enabled; }
    virtual void setReadWriteLed(bool on) { (void)on; }
};
