/*
 * Reads and writes the parameter table's four transmitter calibration values through an in-memory
 * INI store, in one section, under the keys the table gives them. Saving writes the value of each
 * of these entries the table holds. Loading sets each held entry from the file, or from its Min,
 * then limits it to 0..65535. Unreadable and limited values are gathered in a local list and
 * handed to notes only at the end.
 */
#include "files/transmitterfile.h"
#include "model/parameterid.h"

#include "files/memini.h"
#include "files/settingsfile.h"
#include "model/tobject_quorix.h"

#include <algorithm>

namespace {
const QString kSection = QStringLiteral("transmitterdat");
// FullThrottle, NeutralPoint, FullBrakePoint, NeutralPointWidth, in file order.
constexpr int kIds[] = {ParamId::FullThrottle, ParamId::NeutralPoint, ParamId::FullBrakePoint,
                        ParamId::NeutralPointWidth};
} // namespace

bool SaveTransmitterFile(const TObject_Quorix &data, const QString &fileName)
{
    TMemINI store;
    const TObject_QuorixBaseDat &table = data.ParamTable;
    for (int id : kIds) {
        const int index = table.IndexOfId(id);
        // An id the table lacks is skipped, so neither the file nor the load touches it.
        if (index >= 0)
            store.WriteInteger(kSection, table.Table[index].Key, table.Table[index].Value);
    }
    return store.SaveToFile(fileName);
}

void LoadTransmitterFile(TObject_Quorix &data, const QString &fileName, SettingsLoadNotes *notes)
{
    TMemINI store;
    store.LoadFromFile(fileName);
    SettingsLoadNotes found;
    TObject_QuorixBaseDat &table = data.ParamTable;
    for (int id : kIds) {
        const int index = table.IndexOfId(id);
        if (index < 0)
            continue;
        const TBaseDat &entry = table.Table[index];
        // Min is what a missing key gives, and also what an unreadable value falls back to.
        qint32 value = entry.Min;
        if (store.HasKey(kSection, entry.Key)) {
            const QString text = store.ReadString(kSection, entry.Key, QString());
            if (!MemIni::parseIntegerValue(text, value)) {
                value = entry.Min;
                // For text such as "5X", the trimmed text and the Min taken instead are recorded.
                found.unreadable.append({entry.Key, MemIni::trim(text), QString::number(value)});
            }
        }
        // Taken at the limit, as a settings file's numbers are, never cut to the low bits.
        const qint32 kept = std::clamp(value, 0, 0xFFFF);
        // For example, 70000 is kept as 65535 and -3 as 0, each noted with both numbers.
        if (kept != value)
            found.outOfRange.append({entry.Key, value, kept});
        table.SetValueAt(index, quint16(kept));
    }
    // A null notes pointer drops the list, and the caller's notes are replaced whole, not appended
    // to.
    if (notes)
        *notes = found;
}
