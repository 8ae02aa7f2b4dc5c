#pragma once

#include "cli/controllersession.h"

#include <QString>

// One write of a settings file to a controller, as `write` and `restore` do it.
struct WriteRequest
{
    LinkOptions link;
    QString file;
    bool json = false;
    bool strict = false;   // refuse values outside their ranges
    bool force = false;    // write after a bad block too
    bool asStored = false; // send the file's values as they stand, limited by no range (a backup)
};

// Waits for the controller's block, puts the file on top of it, writes and logs; returns
// the exit status.
int writeSetup(const WriteRequest &request);
