#pragma once

#include "model/logcolumns.h"

#include <QString>

class TMemINI;

// The stored form of the data log columns: key ColOrder with the ids in list order
// joined by "|", and one key per column name with its visibility ("1"/"0").
void SaveLogColumns(const tLogDatArray &list, TMemINI &store, const QString &section);

// Rebuilds list and then takes the stored order when it names all 56 columns, each once;
// anything less leaves the built order with every column visible. A malformed visibility
// flag raises the store's conversion error, and the list then stays as built.
void LoadLogColumns(tLogDatArray &list, const TMemINI &store, const QString &section);
