#pragma once

#include <QString>

class TObject_Quorix;
struct SettingsLoadNotes;

// Transmitter calibration files (".tda"): full throttle, neutral point, full brake point
// and neutral width in section [transmitterdat].

// True when the file was written whole (otherwise the store's warning was shown and
// the old file stays).
bool SaveTransmitterFile(const TObject_Quorix &data, const QString &fileName);

// Sets the four table values from the file, each defaulting to its Min (also after the
// warning for a missing or unreadable file), unlimited by the ranges. A value that is no
// number keeps that default, one beyond 0 to 65535 is taken at the limit; both are listed
// in notes, as a settings file's load lists them. Source, the reference and the fixed
// fields stay.
void LoadTransmitterFile(TObject_Quorix &data, const QString &fileName,
                         SettingsLoadNotes *notes = nullptr);
