#pragma once

#include "editor/bindingtable.h"
#include "editor/valuelists.h"
#include "model/tcolour.h"

#include <QList>

class TObject_Quorix;

// The show and store rules of one bound control, as functions of the data object.

// The position of a track bar, or the value of a list, from the current and from the
// reference data (fixed timing and minimal timing time as the two bytes of FixTiming,
// MaxCapacity in tens, OverallGear as the correction factor).
int controlValue(const TObject_Quorix &q, const ControlBinding &b);
int referenceControlValue(const TObject_Quorix &q, const ControlBinding &b);

// The checked state of a bit box or plain check box. The three timing boxes of Reserved
// are read together: bits 3 and 6 both set check only the combined box.
bool bitState(const TObject_Quorix &q, const ControlBinding &b);
bool referenceBitState(const TObject_Quorix &q, const ControlBinding &b);

// The bytes whose bits are option bits; their bars are narrower than a byte.
bool isBitSetByte(int dispatchId);

// Stores a track bar's position into the data object and applies the editing rules that
// couple parameters (brakes, transmitter points, telemetry correction factor, the
// extended-parameter marker). Returns the ids of the other parameters the rules changed.
// A bar that only follows the data when they are shown (a twin brought in line, a value
// limited to its bar) does not apply the rules that belong to a move by the user.
enum class StoreOrigin
{
    Edit,
    Show,
};
QList<int> StoreTrackBar(TObject_Quorix &q, const ControlBinding &b, int position,
                         StoreOrigin origin = StoreOrigin::Edit);
// Stores a list's selected value.
void StoreList(TObject_Quorix &q, const ControlBinding &b, int value);
// Stores a bit box's state; the combined timing box sets or clears both of its bits, and a
// checked box clears the bits that exclude it (reverse modes, timing modes, Reserved2 bits 3
// and 4, Reserved4 bits 2 and 3). A bit of an extended byte applies the extended-parameter
// marker as a move of the byte's bar does. Returns the ids of the other parameters changed.
QList<int> StoreBit(TObject_Quorix &q, const ControlBinding &b, bool on);

// The maximum the Reserved1 bar shows whenever data are shown.
inline constexpr int Reserved1BarMaximum = 254;

// MarkColour of the object when the value equals its reference, else StateColours::Changed.
TColour StateColour(const TObject_Quorix &q, bool equal);

// The value list of a list control for a firmware version.
ValueList valueListFor(ValueListKind kind, int firmwareX10);
