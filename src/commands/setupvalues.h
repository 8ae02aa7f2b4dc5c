#pragma once

#include "model/fixedparams.h"
#include "model/tadd.h"

#include <QList>
#include <QtGlobal>

class TObject_Quorix;

// The values a user can change in the window: every table value, the fixed fields and the
// additional information. References, source and firmware are not part of them, so putting
// values back never changes what they are compared with.
struct SetupValues
{
    QList<quint16> Table;
    TFixedParams Fixed;
    tAdd AddInfo;

    static SetupValues of(const TObject_Quorix &data);
    void applyTo(TObject_Quorix &data) const;

    friend bool operator==(const SetupValues &, const SetupValues &) = default;
};
