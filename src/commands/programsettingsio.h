#pragma once

#include "files/programsettings.h"

class GlobalConfig;
class TObject_Quorix;
struct LinkSession;

// The program's own pass over "ZQ Tool.ini" in the exe folder, at the first show of the
// main window: sets the language letter, StandardFolder and LastFolder of config, the
// link's SendInterval (1) and LiveLog and, when LoadLastAddInfo says so, the eight
// additional-information values of data; the port number of the last run becomes the
// link's port, and SoftVariant (0 becomes 1) gives data its assumed firmware. stored keeps
// everything for the end of the run and owns the standard pole count and the data log
// column layout read with it.
void LoadProgramSettings(GlobalConfig &config, TObject_Quorix &data, LinkSession &link,
                         StoredProgramSettings &stored);

// At the end of the run: takes the language letter, the folders, the port number, the
// send interval and the additional information from their owners into stored, and
// writes stored, its pole count and data log column layout included, into the file.
// False after the store's warning when it cannot be written.
bool SaveProgramSettings(const GlobalConfig &config, const TObject_Quorix &data,
                         const LinkSession &link, StoredProgramSettings &stored);
