/*
 * Turns the logged runs into lists, texts, a CSV and a setup sheet group. The drive quantities are
 * described once from the parameter table and converted to display values. The setup changes
 * between two runs come from unpacking both blocks and comparing them. RunHistory pairs each
 * queried run with the one before it, taken from the same query or, for the first run, from the
 * database, and attaches the changes.
 */
#include "commands/runhistory.h"

#include "base/language.h"
#include "editor/conversions.h"
#include "editor/numbertext.h"
#include "editor/setupcompare.h"
#include "editor/setupsheet.h"
#include "editor/windowtexts.h"
#include "link/controllerblock.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <cmath>
#include <limits>

namespace {

TextPair driveCaption(int id)
{
    // Looks the id up in the info rows first, then in the byte rows; the first match wins, and an
    // unknown id gives an empty pair.
    for (const auto *rows : {&driveDataInfoRows(), &driveDataByteRows()})
        for (const DriveDataRow &row : *rows)
            if (row.parameterId == id)
                return {row.caption.german.trimmed(), row.caption.english.trimmed()};
    return {};
}

// The setup entries: what a write sends. Equal entries mean an equal setup.
const QList<int> &setupIds()
{
    // Built once: every writable entry and every entry that has a fixed-parameter position.
    static const QList<int> ids = [] {
        const TObject_QuorixBaseDat table;
        QList<int> list;
        for (const TBaseDat &entry : table.Table)
            if (entry.Writable || TFixedParams::PositionOfId(entry.Id) >= 0)
                list << entry.Id;
        return list;
    }();
    return ids;
}

bool sameSetup(const TRunRecord &a, const TRunRecord &b)
{
    // A different firmware alone counts as a different setup.
    if (a.firmwareX10 != b.firmwareX10)
        return false;
    for (int id : setupIds())
        if (a.blockValue(id) != b.blockValue(id))
            return false;
    return true;
}

void unpack(const TRunRecord &run, TObject_Quorix &data)
{
    ControllerBlock::toData(run.block, data);
}

int rawValue(const TObject_Quorix &data, const QString &key)
{
    // Fixed parameter names are checked before the parameter table; a key found in neither gives
    // 0.
    for (int i = 0; i < TFixedParams::FieldCount; ++i)
        if (TFixedParams::FieldName(i) == key)
            return data.Fixed.GetAt(i);
    const int index = data.ParamTable.IndexOfKey(key);
    return index >= 0 ? data.ParamTable.Table.at(index).Value : 0;
}

QString csvField(const QString &text)
{
    // Quotes a field only when it holds a comma, quote or newline and doubles the inner quotes,
    // e.g. say "hi" becomes "say ""hi""".
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

const QList<DriveQuantity> &DriveQuantities()
{
    // Built once, in the order of RunDriveIds; the current and RPM maxima get their own captions,
    // capacity gets one decimal, the voltages two and the rest none.
    static const QList<DriveQuantity> quantities = [] {
        QList<DriveQuantity> list;
        const TObject_QuorixBaseDat table;
        for (int id : RunDriveIds()) {
            DriveQuantity q;
            q.id = id;
            q.key = table.Table.at(table.IndexOfId(id)).Key;
            q.caption = driveCaption(id);
            if (id == ParamId::MaxCurrent)
                q.caption = {QStringLiteral("max. Strom [A]"), QStringLiteral("max. current [A]")};
            else if (id == ParamId::MaxRPM)
                q.caption = {QStringLiteral("max. Drehzahl [U/min]"),
                             QStringLiteral("max. rotation speed [RPM]")};
            if (id == ParamId::DisCapacity)
                q.decimals = 1;
            else if (id == ParamId::ActVoltage || id == ParamId::MaxVoltage)
                q.decimals = 2;
            list << q;
        }
        return list;
    }();
    return quantities;
}

const DriveQuantity *DriveQuantityOf(int id)
{
    for (const DriveQuantity &q : DriveQuantities())
        if (q.id == id)
            return &q;
    return nullptr;
}

double DriveValue(const TRunRecord &run, int id)
{
    // Raw values are converted by quantity: capacity is stored in tenths, e.g. 1234 gives 123.4,
    // the voltages need the firmware and the block's voltage correction, and the RPM comes from
    // the period and the pole count.
    const int raw = run.driveValue(id);
    switch (id) {
    case ParamId::DisCapacity:
        return raw / 10.0;
    case ParamId::ActVoltage:
    case ParamId::MaxVoltage:
        return VoltsFromRaw(raw, run.firmwareX10, run.blockValue(ParamId::VoltageCorrect));
    case ParamId::MaxRPM:
        // A missing measurement becomes NaN rather than a number.
        return raw == NoMeasurement ? std::numeric_limits<double>::quiet_NaN()
                                    : double(RpmFromPeriod(raw, run.blockValue(ParamId::Poles)));
    default:
        return raw;
    }
}

QString DriveValueText(const TRunRecord &run, int id)
{
    // formatFixed gives "---" for NaN.
    const double value = DriveValue(run, id);
    const DriveQuantity *q = DriveQuantityOf(id);
    // Ids without a drive quantity are shown with no decimals.
    return formatFixed(value, q ? q->decimals : 0);
}

QList<SetupChange> SetupChanges(const TRunRecord &before, const TRunRecord &after)
{
    QList<SetupChange> changes;
    // An equal setup skips the unpacking and the comparison altogether.
    if (sameSetup(before, after))
        return changes;
    TObject_Quorix a;
    TObject_Quorix b;
    unpack(before, a);
    unpack(after, b);
    for (const CompareRow &row : CompareSetups(a, b)) {
        // Only rows with a binding whose shown texts differ are considered.
        if (!row.binding || !row.differs)
            continue;
        SetupChange change;
        change.key = row.settingsKey;
        change.caption = row.caption;
        change.before = row.aText;
        change.after = row.bText;
        change.beforeValue = rawValue(a, row.settingsKey);
        change.afterValue = rawValue(b, row.settingsKey);
        // A value the page derives from others (the correction factor from the gearing)
        // shows differently though the controller holds the same: no change of the setup.
        if (change.beforeValue != change.afterValue)
            changes << change;
    }
    return changes;
}

QString SetupChangesText(const QList<SetupChange> &changes)
{
    QStringList parts;
    for (const SetupChange &change : changes)
        parts << change.caption.picked() + QLatin1Char(' ') + change.before.picked() +
                     QStringLiteral(" → ") + change.after.picked();
    return parts.join(QStringLiteral(", "));
}

QList<SetupChange> ChangesByKey(const QList<SetupChange> &changes)
{
    QList<SetupChange> byKey;
    QStringList seen;
    for (const SetupChange &change : changes) {
        // Keeps the first change for each key and drops changes whose raw values are equal.
        if (seen.contains(change.key) || change.beforeValue == change.afterValue)
            continue;
        seen << change.key;
        byKey << change;
    }
    return byKey;
}

QList<RunListing> RunHistory(TDbConnection &connection, const TRunFilter &filter,
                             const QDateTime &now)
{
    QList<RunListing> listing;
    const QList<TRunRecord> runs = QueryRuns(connection, filter, now);
    listing.reserve(runs.size());
    // Runs come in query order; each run's previous run is the one before it in the list, and for
    // the first run PreviousRun looks it up with the same filter.
    for (qsizetype i = 0; i < runs.size(); ++i) {
        RunListing entry;
        entry.run = runs.at(i);
        TRunRecord previous;
        if (i > 0) {
            previous = runs.at(i - 1);
            entry.hasPrevious = true;
        } else {
            entry.hasPrevious = PreviousRun(connection, entry.run, filter, previous);
        }
        if (entry.hasPrevious)
            entry.changes = SetupChanges(previous, entry.run);
        listing << entry;
    }
    return listing;
}

void AddLastRunToSheet(SetupSheet &sheet, TDbConnection &connection)
{
    TRunRecord run;
    // Nothing is added to a sheet with no pages, or when the log holds no run.
    if (sheet.pages.isEmpty() || !NewestRun(connection, run))
        return;
    SheetGroup group;
    group.caption = {QStringLiteral("Letzter Lauf ") + run.when,
                     QStringLiteral("Last run ") + run.when};
    // What a racer compares between runs; the actual values and the counter stay out to
    // keep the sheet on one page.
    for (int id : {int(ParamId::MaxESCTemp), int(ParamId::MaxMotorTemp), int(ParamId::MaxTempContr),
                   int(ParamId::MaxTempMotor), int(ParamId::MaxCurrent), int(ParamId::DisCapacity),
                   int(ParamId::MaxRPM), int(ParamId::MaxVoltage)}) {
        // q is used without a null check, so each listed id must be among the drive quantities.
        const DriveQuantity *q = DriveQuantityOf(id);
        SheetField field;
        field.caption = q->caption;
        field.value = TextPair::both(DriveValueText(run, id));
        group.fields << field;
    }
    // Beside the drive data from the controller: on the page whose group holds them.
    SheetPage *target = &sheet.pages.last();
    for (SheetPage &page : sheet.pages)
        for (const SheetGroup &g : page.groups)
            if (!g.fields.isEmpty())
                target = &page;
    target->groups << group;
}

QString RunsCsv(const QList<RunListing> &runs)
{
    QStringList header{QStringLiteral("when"), QStringLiteral("car"), QStringLiteral("place"),
                       QStringLiteral("motor"), QStringLiteral("firmware")};
    for (const DriveQuantity &q : DriveQuantities())
        header << q.key;
    header << QStringLiteral("changes");
    // The header lists the five run columns, the key of each drive quantity and the change
    // summary, in the same order as the row fields.
    QString csv = header.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const RunListing &entry : runs) {
        const TRunRecord &run = entry.run;
        // when and the firmware are written unquoted, the firmware from tenths with one decimal,
        // e.g. 35 as 3.5; the text fields and the change summary go through csvField.
        QStringList fields{run.when, csvField(run.car), csvField(run.place), csvField(run.motor),
                           formatFixed(run.firmwareX10 / 10.0, 1)};
        for (const DriveQuantity &q : DriveQuantities())
            fields << DriveValueText(run, q.id);
        fields << csvField(SetupChangesText(entry.changes));
        csv += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return csv;
}
