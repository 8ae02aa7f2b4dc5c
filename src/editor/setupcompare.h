#pragma once

#include "base/textpair.h"

#include <QList>
#include <QString>

struct ControlBinding;
class TObject_Quorix;

// One parameter of two setups side by side, as the pages show it.
struct CompareRow
{
    QString key;         // the control name, or the general data field
    QString settingsKey; // the name of the value in settings files and in the setup's JSON
    TextPair group;      // the page it is on
    TextPair caption;
    int a = 0; // the value as the control holds it (position, list value, 0/1)
    int b = 0;
    TextPair aText; // the value as the page shows it
    TextPair bText;
    bool differs = false;
    const ControlBinding *binding = nullptr; // null for the general data
};

// Every parameter the pages edit (each once, not the Basic Settings twins) and the general
// data, in page order.
QList<CompareRow> CompareSetups(const TObject_Quorix &a, const TObject_Quorix &b);

// The rows that differ.
QList<CompareRow> Differences(const QList<CompareRow> &rows);

// Takes the value of row from `from` into `into`, through the same store rules as the
// controls.
void TakeValue(TObject_Quorix &into, const TObject_Quorix &from, const CompareRow &row);
