#pragma once

class TObject_Quorix;

// A realistic full parameter set as a firmware 10.0 controller sends it, made the
// reference (as after a read).
void fillSampleSetup(TObject_Quorix &q);
