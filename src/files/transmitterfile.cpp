#include "files/transmitterfile.h"
#include "model/parameterid.h"

#include "files/memini.h"
#include "model/tobject_quorix.h"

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
        if (index >= 0)
            store.WriteInteger(kSection, table.Table[index].Key, table.Table[index].Value);
    }
    return store.SaveToFile(fileName);
}

void LoadTransmitterFile(TObject_Quorix &data, const QString &fileName)
{
    TMemINI store;
    store.LoadFromFile(fileName);
    TObject_QuorixBaseDat &table = data.ParamTable;
    for (int id : kIds) {
        const int index = table.IndexOfId(id);
        if (index < 0)
            continue;
        const TBaseDat &entry = table.Table[index];
        table.SetValueAt(index, quint16(store.ReadInteger(kSection, entry.Key, entry.Min)));
    }
}
