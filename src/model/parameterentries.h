#pragma once

#include <QtGlobal>
#include <array>

// The fixed description of the 66 block entries, in block order.
struct ParameterEntry
{
    quint8 id;
    const char *key;
    const char *displayName; // nullptr: the key padded to 20 characters
    quint8 size;
    qint32 min;
    qint32 max;
    quint16 initial;
    bool writable;
};

using ParameterEntries = std::array<ParameterEntry, 66>;
const ParameterEntries &parameterEntries();
