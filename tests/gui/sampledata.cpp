/*
 * Fills a TObject_Quorix with a complete, fixed setup for the GUI tests. It first resets the
 * object and then sets every fixed parameter by name. Next it loads numbered table entries from an
 * id/value list, followed by the descriptive texts, firmware and source fields. It calls Snapshot
 * last, so the snapshot sees the fully filled state.
 */
#include "sampledata.h"

#include "model/tobject_quorix.h"

#include <utility>

void fillSampleSetup(TObject_Quorix &q)
{
    // Reset comes first so that any field not set below starts from Reset's state and not from
    // whatever the object held before.
    q.Reset();
    TFixedParams &f = q.Fixed;
    f.StartAmp = 60;
    f.AmpLimit = 180;
    f.Turbo = 3;
    f.BrakeMin = 10;
    f.BrakeMax = 80;
    f.AutoBrake = 5;
    f.FullBrake = 100;
    f.ABS = true;
    f.RPMLimit = 40;
    f.Polzahl = 2;
    f.Frequency = 4;
    f.Reserved = 0x10;
    f.MaxReverse = 50;
    f.Softgas = 20;
    f.PowerCurve = 5;
    f.Autogas = 0;
    f.Switch = 1;
    f.TimingWith = 1;
    f.OnAfterUSB = true;
    // Pairs of table id and value. The ids are deliberately not in ascending order, and every
    // value fits in 16 bits, so the quint16 cast below changes none of them (the largest is
    // 31250).
    static const std::pair<int, int> values[] = {
        {20, 10},   {21, 30000}, {22, 16435}, {23, 2000},  {27, 100}, {28, 2},   {26, 160},
        {29, 100},  {24, 30},    {25, 100},   {35, 0x08},  {36, 50},  {30, 40},  {32, 2610},
        {31, 80},   {33, 40},    {34, 110},   {37, 0x05},  {39, 100}, {40, 320}, {42, 100},
        {43, 61},   {44, 72},    {46, 25},    {45, 24},    {47, 812}, {48, 110}, {49, 2},
        {50, 88},   {51, 95},    {52, 410},   {53, 31250}, {54, 50},  {55, 100}, {56, 100},
        {59, 3000}, {60, 180},   {61, 1120},  {62, 0x81},  {63, 4},   {64, 20},  {65, 80},
        {66, 60},   {67, 25},    {68, 13263}, {69, 0x01},  {38, 100}, {57, 12},  {58, 34},
    };
    // Writes through SetValue one id at a time, so a later pair with a repeated id would overwrite
    // an earlier one.
    for (const auto &[id, value] : values)
        q.ParamTable.SetValue(id, quint16(value));
    q.AddInfo.Place = QStringLiteral("Rennstrecke Süd");
    q.AddInfo.Car = QStringLiteral("TC 1/10");
    q.AddInfo.Comment = QStringLiteral("Trockene Strecke, 21 °C");
    q.AddInfo.Motor = QStringLiteral("13.5T");
    q.FirmwareX10 = 100;
    q.Source = SourceController;
    q.ReferenceSource = SourceController;
    // Must stay the last step; any field assigned after it would not be part of the snapshot.
    q.Snapshot();
}
