#pragma once

#include "base/textpair.h"
#include "commands/controllercommands.h"

// Why the receive or the send button is disabled, for its hint; empty when it is not.
TextPair ReceiveDisabledReason(LinkState state, bool fixPortTicked);
TextPair SendDisabledReason(LinkState state);

// A port list entry's hint: the number, the device in short and, when it cannot be used,
// its state and the reason.
struct PortReport;
TextPair PortEntryHint(const PortReport &report);
