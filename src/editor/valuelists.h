#pragma once

#include "base/textpair.h"

#include <QList>

// The fixed value lists of the editor's list controls. The order is the order of the entries
// in the control; the value is what the parameter holds (not the position in the list).
struct ValueListEntry
{
    int value = 0;
    TextPair text;

    friend bool operator==(const ValueListEntry &, const ValueListEntry &) = default;
};

using ValueList = QList<ValueListEntry>;

// PowerCurve: three entries (0..2) up to firmware 9.9, 33 entries (0..32) from 10.0 on.
ValueList PowerCurveList(int firmwareX10);

// Frequency: ten entries below firmware 10.0, sixteen (values not ascending) from 10.0 on.
ValueList FrequencyList(int firmwareX10);

// Switch: six entries, values 0, 1, 2, 4, 5, 6.
ValueList SwitchModeList();

// TimingWith: "+ 0°", "+ 30°", "max" from firmware 9.0 on, "0°" and "30°" below.
ValueList TimingWithSensorsList(int firmwareX10);

// ControllerMode: "Mode 1" to "Mode 9" with the controller's codes, "Mode 10" from 10.0 on.
ValueList ControllerModeList(int firmwareX10);

// Position of the entry holding `value`, or -1.
int indexOfValue(const ValueList &list, int value);
