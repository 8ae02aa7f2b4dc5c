/*
 * Puts two setups side by side, one row per edited value, and copies single values from one into
 * the other. CompareSetups first lists the four general data fields of the additional data, then
 * every control of the binding table that is not a Basic Settings twin. Each row keeps the two
 * values as the controls hold them, their shown texts and a differs flag. Differences filters
 * those rows. TakeValue uses a row's key or binding to copy the value, writing it back through the
 * same store functions as the controls.
 */
#include "editor/setupcompare.h"

#include "editor/bindingtable.h"
#include "editor/controlvalues.h"
#include "editor/valuelists.h"
#include "model/parameterentries.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

namespace {

// Makes a page caption fit for a row. For example, " Max current:: " becomes "Max current". Only
// colons at the very end are removed, so in "A: :" the blank stops the loop and the result is
// "A:".
TextPair trimmed(const TextPair &caption)
{
    const auto trim = [](QString s) {
        s = s.trimmed();
        while (s.endsWith(QLatin1Char(':')))
            s.chop(1);
        return s.trimmed();
    };
    return {trim(caption.german), trim(caption.english)};
}

// Linear search over the pages. A control whose page name matches none gets an empty pair.
TextPair pageOf(const ControlBinding &b)
{
    for (const PageBinding &page : BindingTable::instance().pages())
        if (page.name == b.page)
            return page.caption;
    return {};
}

TextPair valueText(const TObject_Quorix &q, const ControlBinding &b, int value)
{
    switch (b.kind) {
    case ControlKind::List: {
        const ValueList list = valueListFor(b.list, q.FirmwareX10);
        const int index = indexOfValue(list, value);
        // A value that is not in the list for this firmware is shown as its number.
        return index >= 0 ? list.at(index).text : TextPair::both(QString::number(value));
    }
    case ControlKind::BitBox:
    case ControlKind::PlainCheck:
        return value ? TextPair{QStringLiteral("an"), QStringLiteral("on")}
                     : TextPair{QStringLiteral("aus"), QStringLiteral("off")};
    // A position has no text of its own, so it falls through to the number below.
    case ControlKind::TrackBar:
        break;
    }
    return TextPair::both(QString::number(value));
}

// Bits become 0 or 1, so that the a/b comparison in CompareSetups compares check states.
int valueOf(const TObject_Quorix &q, const ControlBinding &b)
{
    if (b.kind == ControlKind::BitBox || b.kind == ControlKind::PlainCheck)
        return bitState(q, b) ? 1 : 0;
    return controlValue(q, b);
}

// The general data fields the pages show above the parameters.
struct GeneralField
{
    const char *key;
    TextPair caption;
    // A pointer to the member of tAdd, so one table drives both reading in CompareSetups and
    // copying in TakeValue. A new general field needs only a new entry in the list.
    QString tAdd::*field;
};

const QList<GeneralField> &generalFields()
{
    // Built once. TakeValue finds entries by key, so the keys must stay unique.
    static const QList<GeneralField> fields{
        {"Place", {QStringLiteral("Ort"), QStringLiteral("Location")}, &tAdd::Place},
        {"Car", {QStringLiteral("Fahrzeug"), QStringLiteral("Car")}, &tAdd::Car},
        {"Motor", {QStringLiteral("Motor"), QStringLiteral("Motor")}, &tAdd::Motor},
        {"Comment", {QStringLiteral("Kommentar"), QStringLiteral("Comment")}, &tAdd::Comment},
    };
    return fields;
}

// The key of the value a control edits, as the settings files and the setup's JSON name it.
QString settingsKeyOf(const ControlBinding &b)
{
    // Fixed fields are checked first. A dispatch id with a fixed position never reaches the table
    // entry search.
    const int position = TFixedParams::PositionOfId(b.dispatchId);
    if (position >= 0)
        return TFixedParams::FieldName(position);
    // The minimal timing time is the low byte of FixTiming.
    const int id = b.source == ValueSource::MinTimingLow ? int(ParamId::FixTiming) : b.dispatchId;
    // Falls back to the control name when no entry has the id.
    for (const ParameterEntry &entry : parameterEntries())
        if (entry.id == id)
            return QString::fromLatin1(entry.key);
    return b.control;
}

} // namespace

QList<CompareRow> CompareSetups(const TObject_Quorix &a, const TObject_Quorix &b)
{
    QList<CompareRow> rows;
    const TextPair general{QStringLiteral("Allgemeines"), QStringLiteral("General")};
    // The general rows come first. Their differs flag compares the German texts only.
    for (const GeneralField &t : generalFields()) {
        CompareRow row;
        row.key = QString::fromLatin1(t.key);
        row.settingsKey = row.key;
        row.group = general;
        row.caption = t.caption;
        row.aText = TextPair::both(a.AddInfo.*t.field);
        row.bText = TextPair::both(b.AddInfo.*t.field);
        row.differs = row.aText.german != row.bText.german;
        rows.append(row);
    }
    for (const ControlBinding &binding : BindingTable::instance().controls()) {
        // Skipping twins keeps each parameter to one row.
        if (binding.isTwin())
            continue;
        CompareRow row;
        row.key = binding.control;
        row.settingsKey = settingsKeyOf(binding);
        row.group = pageOf(binding);
        row.caption = trimmed(binding.caption);
        row.a = valueOf(a, binding);
        row.b = valueOf(b, binding);
        row.aText = valueText(a, binding, row.a);
        row.bText = valueText(b, binding, row.b);
        // Compares the control values, not the texts, so two list values with equal text still
        // count as different.
        row.differs = row.a != row.b;
        // Points at the element the loop visits. TakeValue dereferences it later, and the general
        // rows leave it null.
        row.binding = &binding;
        rows.append(row);
    }
    return rows;
}

// Keeps the order of rows.
QList<CompareRow> Differences(const QList<CompareRow> &rows)
{
    QList<CompareRow> differing;
    for (const CompareRow &row : rows)
        if (row.differs)
            differing.append(row);
    return differing;
}

void TakeValue(TObject_Quorix &into, const TObject_Quorix &from, const CompareRow &row)
{
    // A general row is matched by key. A key that matches no field copies nothing.
    if (!row.binding) {
        for (const GeneralField &t : generalFields())
            if (row.key == QLatin1String(t.key))
                into.AddInfo.*t.field = from.AddInfo.*t.field;
        return;
    }
    const ControlBinding &b = *row.binding;
    switch (b.kind) {
    // Reads the value from `from` again rather than using row.a or row.b. The store functions of
    // `into` then apply their own rules to it.
    case ControlKind::TrackBar:
        StoreTrackBar(into, b, controlValue(from, b));
        break;
    case ControlKind::List:
        StoreList(into, b, controlValue(from, b));
        break;
    case ControlKind::BitBox:
    case ControlKind::PlainCheck:
        StoreBit(into, b, bitState(from, b));
        break;
    }
}
