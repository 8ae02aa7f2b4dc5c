#pragma once

#include <QList>

class TObject_Quorix;
struct ControlBinding;

// The rules that tie parameters together when one of them is edited, as functions of the
// data object. Each returns the ids of the parameters the rule changed besides the edited
// one, so the window can show their controls again.

// The distance the transmitter points keep between each other.
inline constexpr int TransmitterPointDistance = 1600;

// Brake coupling after a BrakeMin or BrakeMax edit: the other one follows so that BrakeMin
// never exceeds BrakeMax. On the Basic Settings page full brake follows maximum brake.
QList<int> ApplyBrakeCoupling(TObject_Quorix &q, int editedId, bool basicSettings);

// Transmitter points after an edit of FullThrottle, NeutralPoint or FullBrakePoint: pushed
// points keep their distance, cascading as far as each point's range allows.
QList<int> ApplyTransmitterPoints(TObject_Quorix &q, int editedId);

// With firmware 9.9 or lower an edit that leaves an extended parameter (one a write carries
// only behind the Reserved1 marker) differing from its reference sets the marker, so the
// edit goes out (the marker is never taken back). True when Reserved1 changed.
bool ApplyExtendedParameterMarker(TObject_Quorix &q, const ControlBinding &b);
// The table entries an edit through this control stores: its parameter, and the overall
// gear ratio where the control keeps the correction factor.
QList<int> storedParameters(const ControlBinding &b);
// The controls whose edit stores an extended parameter.
bool isExtendedParameterControl(const ControlBinding &b);

// True for the bars whose edit keeps the telemetry correction factor.
bool keepsCorrectionFactor(int dispatchId);

// Bits a bit box clears in its own byte when it is checked (0 for none).
int excludedBits(const ControlBinding &b);
