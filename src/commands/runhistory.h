#pragma once

#include "base/textpair.h"
#include "datalog/runrecords.h"

#include <QList>
#include <QString>

class TObject_Quorix;
struct SetupSheet;

// The drive data history as the window and zqpyrant show it: the quantities in the units of
// the Telemetry page, each run with the setup changes since the run before, and the CSV.

// One drive data quantity: the table key, its caption with unit as the Telemetry page shows
// it, and the decimals of its converted value.
struct DriveQuantity
{
    int id = 0;
    QString key;
    TextPair caption;
    int decimals = 0;
};
const QList<DriveQuantity> &DriveQuantities();
// The quantity of an id; null for none.
const DriveQuantity *DriveQuantityOf(int id);

// The value in the page's unit: degrees, amperes, mAh (DisCapacity / 10), volts (with the
// firmware and the block's VoltageCorrect), rpm (from the period with the block's telemetry
// Poles). NaN for a rotation speed the controller did not measure.
double DriveValue(const TRunRecord &run, int id);
// The same as text with the quantity's decimals; "---" for NaN.
QString DriveValueText(const TRunRecord &run, int id);

// One setup value that differs between two runs.
struct SetupChange
{
    QString key; // as the setup's JSON names it (fixed field or table key)
    TextPair caption;
    TextPair before; // as the page shows the value
    TextPair after;
    int beforeValue = 0; // the raw value of key, as the setup's JSON shows it
    int afterValue = 0;
};

// The parameters the pages edit that differ between the setups of the two runs' blocks, in
// page order. Runs whose setup bytes are equal give none without unpacking the blocks.
QList<SetupChange> SetupChanges(const TRunRecord &before, const TRunRecord &after);

// "Ritzel 20 → 21, Timing1 30 → 35" in the current language; empty for no changes.
QString SetupChangesText(const QList<SetupChange> &changes);

// The changes once per key with raw values, for the setup's JSON keys (a byte of option
// bits changes once, however many of its bits changed).
QList<SetupChange> ChangesByKey(const QList<SetupChange> &changes);

struct RunListing
{
    TRunRecord run;
    QList<SetupChange> changes; // against the run before (that passes the filter's texts)
    bool hasPrevious = false;
};

// The runs of a filter, oldest first, each with its changes.
QList<RunListing> RunHistory(TDbConnection &connection, const TRunFilter &filter,
                             const QDateTime &now = QDateTime::currentDateTime());

// Adds a group "Letzter Lauf" / "Last run" with the newest run's figures (the maxima, the
// capacity and the rotation speed) to the sheet, beside the drive data of the Telemetry
// page; nothing when no run is kept.
void AddLastRunToSheet(SetupSheet &sheet, TDbConnection &connection);

// The runs as CSV (comma-separated, texts quoted where needed, a header line): when, car,
// place, motor, firmware, each drive quantity in its page unit, the changes as text.
QString RunsCsv(const QList<RunListing> &runs);
