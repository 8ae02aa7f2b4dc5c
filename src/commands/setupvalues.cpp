/*
 * Copies the values a user can edit out of a TObject_Quorix and back. of takes every table entry's
 * Value, the fixed fields and AddInfo. applyTo writes them back through SetValueAt, limited to the
 * entries both tables hold.
 */
#include "commands/setupvalues.h"

#include "model/tobject_quorix.h"

SetupValues SetupValues::of(const TObject_Quorix &data)
{
    SetupValues values;
    values.Table.reserve(data.ParamTable.Table.size());
    for (const TBaseDat &entry : data.ParamTable.Table)
        values.Table.append(entry.Value);
    values.Fixed = data.Fixed;
    values.AddInfo = data.AddInfo;
    return values;
}

void SetupValues::applyTo(TObject_Quorix &data) const
{
    // A table rebuilt meanwhile with another length takes what fits.
    const qsizetype count = qMin(Table.size(), data.ParamTable.Table.size());
    for (qsizetype i = 0; i < count; ++i)
        data.ParamTable.SetValueAt(int(i), Table[i]);
    data.Fixed = Fixed;
    data.AddInfo = AddInfo;
}
