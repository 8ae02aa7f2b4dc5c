#pragma once

#include "base/textpair.h"

#include <QList>
#include <QString>

class TObject_Quorix;

// The texts the parameter pages derive from the values, by the name of the label that shows
// them: the figures beside a control (its outputs in the binding table, the twins' on the
// simple page too) and the info lines of the pages. The window fills its labels from this
// one list and the setup sheet takes a control's figures from it.
struct DerivedLabel
{
    QString name;
    TextPair (*text)(const TObject_Quorix &q);
};
const QList<DerivedLabel> &derivedLabels();

// The text of one label; empty for a label whose text is not derived from the values.
TextPair DerivedLabelText(const TObject_Quorix &q, const QString &label);

// What a row of the drive data grids shows for its parameter: a number, or the voltage and
// capacity in their units.
QString DriveDataText(const TObject_Quorix &q, int parameterId);
