#pragma once

#include "base/textpair.h"
#include "editor/throttlechannel.h"

#include <QList>
#include <QString>

struct ControlBinding;
class TObject_Quorix;

// A setup sheet: everything the pages show of one setup, grouped as the pages group it, in
// both languages, as plain data. The printed sheet, its PDF and HTML, and the text form
// are all made from it, so they never disagree.

// A caption and a value, for the title block and the gearing figures.
struct SheetField
{
    TextPair caption;
    TextPair value;
    // The general data texts are compared with the reference as well.
    bool differs = false;
    TextPair referenceValue;
};

// One control of a page.
struct SheetRow
{
    QString key; // the control name
    TextPair caption;
    // As the page shows it: the number, the list entry's text, or for an option bit its
    // ticked state (text empty); the derived text (unit, ms, V, km/h, ...) where the page
    // shows one beside it.
    TextPair value;
    TextPair derived;
    bool isBit = false;
    bool checked = false;
    // The same for the reference (the comparison data of the window).
    TextPair referenceValue;
    TextPair referenceDerived;
    bool referenceChecked = false;
    bool differs = false;
    bool available = true; // offered by the firmware of the data
};

struct SheetGroup
{
    TextPair caption;
    QList<SheetRow> rows;
    QList<SheetField> fields; // read-only figures (the drive data)
};

struct SheetPage
{
    TextPair caption;
    QList<SheetGroup> groups;
};

struct SetupSheet
{
    TextPair title;
    QList<SheetField> titleFields;
    QList<SheetPage> pages;
    ThrottleChannelPoints channel;
    QList<SheetField> gearing;
    int differing = 0; // rows and general data texts that differ from the reference
};

// What a page shows beside a control as a figure of its value, in its units (a pulse in
// ms, a speed in rpm, the cut-off voltage); empty where the page shows none.
TextPair DerivedValueText(const TObject_Quorix &q, const ControlBinding &b);

// The sheet of the current data of q. fileName names the settings file when the data come
// from one; the reference source is named likewise with referenceFileName.
SetupSheet buildSetupSheet(const TObject_Quorix &q, const QString &fileName,
                           const QString &referenceFileName);

// The legend of the marked rows and the word for an option bit's state.
TextPair sheetChangedLegend(int differing);
TextPair sheetReferenceCaption();
TextPair sheetThrottleChannelCaption();
TextPair sheetGearingCaption();

// The sheet as indented text in one language (letter "D" German, else English): the title
// fields, then per page and group one line per row, "*" before a row that differs from the
// reference, "[x]" and "[ ]" for option bits.
QString setupSheetText(const SetupSheet &sheet, const QString &letter);
