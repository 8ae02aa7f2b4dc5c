#pragma once

#include "base/textpair.h"

#include <QList>
#include <QString>

// The main window's texts that belong to no bound control: notes, captions of derived
// labels, buttons, the general data group and the drive data grid rows. Texts of the bound
// controls and groups are in the binding table.

struct NamedText
{
    QString name; // the widget's object name
    TextPair text;
};

// Labels and buttons on the parameter pages, by object name.
const QList<NamedText> &pageTexts();
// Hints (tool tips) by object name.
const QList<NamedText> &pageHints();
// The general data group and its labels, and the firmware panel beside them.
const QList<NamedText> &generalDataTexts();

// One row of a drive data grid: its caption and the table parameter it shows.
struct DriveDataRow
{
    TextPair caption;
    int parameterId = 0;
};
// ASG_Info, ASG_Bytes and the four rows of ASG_Info_SM.
const QList<DriveDataRow> &driveDataInfoRows();
const QList<DriveDataRow> &driveDataByteRows();
const QList<DriveDataRow> &driveDataSimpleRows();

// The hint of every reference marker that has one.
TextPair referenceMarkerHint();
// The hint of a bar's value box, where a click opens the box for typing a value.
TextPair typedValueHint();
// A typed number beyond a bar's range, for the parameter captioned `caption` (as shown,
// its unit and colon left out of the message).
TextPair typedAboveRangeText(int maximum, const QString &caption);
TextPair typedBelowRangeText(int minimum, const QString &caption);
// The hint of the help buttons.
TextPair helpButtonHint();
// Why a control is unavailable when a write cannot carry its value: the controller last
// read sent only rxCount bytes.
TextPair unreachableHint(int rxCount);
// The help buttons that carry the help hint.
const QStringList &hintedHelpButtons();
// The caption of CutOffTempContr's bar: shutdown temperature from firmware 10.0, else a
// reserved byte.
TextPair cutOffTempContrCaption(int firmwareX10);
// The ten entries of the hidden Autogas list: four times the value followed by "%".
QStringList autogasListTexts();
