/*
 * Builds the one table that ties each editor widget to the parameter it edits: the pages, the
 * groups and a binding per control. Each binding comes from a Row through bar, list, bit or
 * plainCheck, which derive the widget names from the row's name. The constructor then fixes two
 * bars' irregular range labels and clears some marker hints. addTwins copies chosen controls onto
 * the Basic Settings page under "_SM" names, linking each original and copy through twin and
 * twinOf. Lookups go by control name, through a hash built once, or by dispatch id, in table
 * order.
 */
#include "editor/bindingtable.h"

#include "model/fixedparams.h"
#include "model/parameterid.h"

#include <QHash>

namespace {
// Page names serve both as keys in m_pages and as the page of each binding. kLight is the Basic
// Settings page that addTwins moves copies onto.
const QString kAcceleration = QStringLiteral("ATS_Acceleration");
const QString kBrake = QStringLiteral("ATS_Brake");
const QString kProtection = QStringLiteral("ATS_Protection");
const QString kTransmitter = QStringLiteral("ATS_Transmitter");
// The text is "ATS_Telemetrie"; pages are matched by this exact text.
const QString kTelemetry = QStringLiteral("ATS_Telemetrie");
const QString kLight = QStringLiteral("ATS_Light");

// Every literal goes through fromUtf8 because captions hold umlauts and degree signs.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Decides where a control's value is read and written. Four ids get a source of their own. Any
// other id is Fixed when TFixedParams has a position for it (PositionOfId of 0 or more) and Table
// otherwise. bit and plainCheck overwrite the result afterwards, so it stands as given here only
// for bars and lists.
ValueSource sourceOfId(int id)
{
    // The four special ids are matched before the fallback, so they keep these sources even if
    // TFixedParams also has a position for them.
    switch (id) {
    case ParamId::FixTiming:
        return ValueSource::FixedTimingHigh;
    case ParamId::MinTimingRange:
        return ValueSource::MinTimingLow;
    case ParamId::MaxCapacity:
        return ValueSource::CapacityTens;
    case ParamId::OverallGear:
        return ValueSource::CorrectionFactor;
    default:
        return TFixedParams::PositionOfId(id) >= 0 ? ValueSource::Fixed : ValueSource::Table;
    }
}

// One row of the table below, every field named. name: for a track bar or a value list the
// parameter part of its control name (which also gives the range label names), for a box the
// control's whole name. value: the value label; for a plain check box the frame that
// carries the state colour.
struct Row
{
    // The defaults let each row name only what it needs. Designated initializers must follow this
    // field order, or the row does not compile.
    const char *name = "";
    // -1 remains only in a row that names no id; every row in the table gives one.
    int id = -1;
    // min and max are the bar's range. List and box rows leave both at 0, and plainCheck then sets
    // maximum to 1.
    int min = 0;
    int max = 0;
    // Only list rows set list.
    ValueListKind list = ValueListKind::None;
    // Only bit rows set mask; it is 0 for every other row.
    int mask = 0;
    const char *value = "";
    // The name of the marker label; bit rows leave it empty.
    const char *marker = "";
    // captionLabel names the label that shows the caption, and german and english give its two
    // texts.
    const char *captionLabel = "";
    const char *german = "";
    const char *english = "";
    // help is the help button's name and topic the help topic kept with it; either may be empty.
    const char *help = "";
    const char *topic = "";
    // The names of further labels tied to the control. Most rows leave this empty, and addTwins
    // clears it on copies except in three cases.
    QStringList outputs = {};
};

// Copies the fields every kind shares from a row. Empty char strings become empty QStrings, which
// withSuffix later leaves empty. The kind-specific helpers then name the control and may override
// source, maximum or markerHint.
ControlBinding binding(ControlKind kind, const QString &page, const QString &group, const Row &row)
{
    ControlBinding b;
    b.kind = kind;
    b.page = page;
    b.group = group;
    b.dispatchId = row.id;
    // Set here for every kind, then overwritten by bit and plainCheck.
    b.source = sourceOfId(row.id);
    // 0 for every non-box row, so firstBit gives -1 for those bindings.
    b.bitMask = row.mask;
    b.minimum = row.min;
    b.maximum = row.max;
    b.list = row.list;
    b.valueLabel = u(row.value);
    b.referenceMarker = u(row.marker);
    b.captionLabel = u(row.captionLabel);
    b.caption = {u(row.german), u(row.english)};
    b.helpButton = u(row.help);
    b.helpTopic = u(row.topic);
    // Copied as is; addTwins clears it on the copies.
    b.outputs = row.outputs;
    return b;
}

// A track bar's widget names all derive from row.name: "StartAmp" gives AdvTrackBar_StartAmp,
// L_Min_StartAmp and L_Max_StartAmp. The constructor later replaces the range labels of two bars
// whose widgets break this rule.
ControlBinding bar(const QString &page, const QString &group, const Row &row)
{
    ControlBinding b = binding(ControlKind::TrackBar, page, group, row);
    b.control = QStringLiteral("AdvTrackBar_") + u(row.name);
    b.minLabel = QStringLiteral("L_Min_") + u(row.name);
    b.maxLabel = QStringLiteral("L_Max_") + u(row.name);
    return b;
}

// A value list is NKR_ComboB_ plus the name and gets no range labels.
ControlBinding list(const QString &page, const QString &group, const Row &row)
{
    ControlBinding b = binding(ControlKind::List, page, group, row);
    b.control = QStringLiteral("NKR_ComboB_") + u(row.name);
    return b;
}

// A bit box uses its whole row name as the control name and edits the bits of mask within one
// option byte. Bit boxes never show the marker hint.
ControlBinding bit(const QString &page, const QString &group, const Row &row)
{
    ControlBinding b = binding(ControlKind::BitBox, page, group, row);
    b.control = u(row.name);
    // Only the Reserved byte is read as Fixed; every other byte is Table, whatever sourceOfId
    // gave. So QuorixCheckBox_Res_3 (Reserved) reads Fixed, while QuorixCheckBox_Res2_3
    // (Reserved2) reads Table.
    b.source = row.id == ParamId::Reserved ? ValueSource::Fixed : ValueSource::Table;
    b.markerHint = false;
    return b;
}

// A plain check box always reads Fixed and runs from 0 to 1, whatever its id and row would
// otherwise give. It is set after binding() because its row gives no max.
ControlBinding plainCheck(const QString &page, const QString &group, const Row &row)
{
    ControlBinding b = binding(ControlKind::PlainCheck, page, group, row);
    b.control = u(row.name);
    b.source = ValueSource::Fixed;
    b.maximum = 1;
    return b;
}

// Empty names stay empty, so the copy of a control without, say, a help button gets no bare "_SM"
// name. "" stays "", and "Lab_Turbo_Val" becomes "Lab_Turbo_Val_SM".
QString withSuffix(const QString &name)
{
    return name.isEmpty() ? name : name + QStringLiteral("_SM");
}
} // namespace

// Gives the lowest set bit among the low eight. 0x48 gives 3 and 0x80 gives 7. A mask of 0, as on
// every control that is not a bit box, gives -1. Bits above 7 are ignored.
int ControlBinding::firstBit() const
{
    // The scan runs from bit 0 upward, so the lowest set bit wins.
    for (int bitNo = 0; bitNo < 8; ++bitNo)
        if (bitMask & (1 << bitNo))
            return bitNo;
    return -1;
}

const BindingTable &BindingTable::instance()
{
    // A function-local static is built on the first call; C++ makes that initialization happen
    // once, even across threads. It is kept for the program's life and is const, so pointers
    // returned by the lookups stay valid.
    static const BindingTable table;
    return table;
}

// Order matters: pages, groups and controls come first, then the label and hint fix-ups, and
// addTwins last. addTwins finds originals by control name and copies whatever they hold by then.
// The hint loop compares raw dispatch ids (41, 25, 62, 69 and 63 to 68) against track bars only.
BindingTable::BindingTable()
{
    // Each page entry holds its name, its German and English captions, and a flag set only on the
    // Basic Settings page. No binding in the main list sits on kLight; every control there is a
    // copy made by addTwins.
    m_pages = {
        {kAcceleration, {u("Beschleunigung"), u("Acceleration")}, false},
        {kBrake, {u("Bremse / Rückwärts"), u("Brake / Reverse")}, false},
        {kProtection, {u("Schutz / Programmierung"), u("Protection / Programming")}, false},
        {kTransmitter, {u("Sendereinstellungen / Modus"), u("Transmitter / Mode")}, false},
        {kTelemetry, {u("Telemetrie"), u("Telemetry")}, false},
        {kLight, TextPair::both(u("Basic Settings")), true},
    };
    // Each group entry holds its widget name, the page it sits on, its captions and a number 0, 1
    // or 2. The bindings below and the places in addTwins store their group only as text, so these
    // names must match exactly. GroupBox_GetTelemData and GroupBox_GetTelemData_SM get no bindings
    // from this table, and GroupBox_OptionBytes has an empty caption.
    m_groups = {
        {u("GroupB_Strombegr"), kAcceleration, {u("Beschleunigung"), u("Acceleration")}, 0},
        {u("AdvGroupBox_Anlauf"),
         kAcceleration,
         {u("Anlaufeinstellungen : "), u("Start Settings : ")},
         0},
        {u("GroupB_Timing"), kAcceleration, TextPair::both(u("Timing")), 1},
        {u("GroupBox_RPMLimit"), kAcceleration, {u("Drehzahlbegrenzung"), u("RPM Limitation")}, 0},
        {u("GroupBox_Brake"), kBrake, {u("Bremseinstellung"), u("Brake Settings")}, 0},
        {u("GroupBox_Reverse"), kBrake, {u("Rückwärts"), u("Reverse")}, 0},
        {u("GroupBox_AdvBrake"),
         kBrake,
         {u("Erweiterte Bremseinstellung"), u("advanced Brake Settings")},
         1},
        {u("GroupBox_ConfigMotortype"),
         kProtection,
         {u("Manuelle Motortypenkonfiguration"), u("Motor Type Configuration Manually")},
         1},
        {u("GroupBox_Schutz"), kProtection, {u("Schutzfunktionen"), u("Protection")}, 0},
        {u("GroupBox_Programming"),
         kProtection,
         {u("Programmierfunktionen"), u("Programming functions")},
         1},
        {u("GroupBox_Switch"), kProtection, {u("Ein- Ausschaltfunktion"), u("Switch On/Off")}, 0},
        {u("GroupBox_Sender"),
         kTransmitter,
         {u("Sendereinstellungen : "), u("Transmitter Settings")},
         0},
        {u("AdvGroupBox_Mode"), kTransmitter, {u("Moduseinstellungen : "), u("Mode Settings")}, 1},
        {u("GroupBox_OptionBytes"), kTelemetry, TextPair::both(QString()), 0},
        {u("GroupBox_TelemData"),
         kTelemetry,
         {u("Daten für Telemetrieübertragung"), u("Data for Telemetry")},
         1},
        {u("GroupBox_GetTelemData"),
         kTelemetry,
         {u("Fahrdaten aus Regler"), u("Drive Data from Controller")},
         2},
        {u("GroupB_Acceleration_SM"), kLight, {u("Beschleunigung"), u("Acceleration")}, 0},
        {u("GroupB_Timing_SM"), kLight, TextPair::both(u("Timing")), 0},
        {u("GroupB_Beep_SM"), kLight, {u("Piepsen"), u("Beeps")}, 0},
        {u("AdvGroupBox7"), kLight, TextPair::both(u("Bremseinstellungen")), 1},
        {u("GroupBox_Schutz_SM"), kLight, {u("Schutzfunktionen"), u("Protection")}, 1},
        {u("GroupB_Transmit_Mode_SM"),
         kLight,
         {u("Senderdaten und Modus"), u("Transmitter Data and Mode")},
         1},
        {u("GroupBox_GetTelemData_SM"),
         kLight,
         {u("Fahrdaten aus Regler"), u("Drive Data from Controller")},
         1},
    };

    // Short local names for the groups used below; each must equal its m_groups entry character
    // for character.
    const QString strom = u("GroupB_Strombegr");
    const QString anlauf = u("AdvGroupBox_Anlauf");
    const QString timing = u("GroupB_Timing");
    const QString rpm = u("GroupBox_RPMLimit");
    const QString brake = u("GroupBox_Brake");
    const QString reverse = u("GroupBox_Reverse");
    const QString advBrake = u("GroupBox_AdvBrake");
    const QString motorType = u("GroupBox_ConfigMotortype");
    const QString schutz = u("GroupBox_Schutz");
    const QString programming = u("GroupBox_Programming");
    const QString switchGroup = u("GroupBox_Switch");
    const QString sender = u("GroupBox_Sender");
    const QString mode = u("AdvGroupBox_Mode");
    // The Telemetry group holding the bars that show the raw option bytes Telemetry, Reserved,
    // Reserved1, Reserved2 and Reserved4.
    const QString bytes = u("GroupBox_OptionBytes");
    const QString telemData = u("GroupBox_TelemData");
    using V = ValueListKind;

    // One binding per widget of the main pages, in the order that byDispatchId and allByDispatchId
    // search. Several bit boxes share an option byte with different masks.
    // QuorixCheckBox_Res_3und6 uses 0x48, both bits of Res_3 and Res_6 at once, so its firstBit is
    // 3. Each of those bytes also has a raw bar on the Telemetry page, and byDispatchId returns
    // that bar because it skips boxes.
    m_controls = {
        // Acceleration: current limitation
        bar(kAcceleration, strom,
            {.name = "StartAmp",
             .id = ParamId::StartAmp,
             .min = 0,
             .max = 200,
             .value = "Lab_StartAmp_Val",
             .marker = "L_StartAmp_Save",
             .captionLabel = "Lab_Startamp",
             .german = "Startstrom (StartAmp) [A] : ",
             .english = "Start AMP [A] : ",
             .help = "BitBtn_StartAmp_Help",
             .topic = "StartAmp"}),
        bar(kAcceleration, strom,
            {.name = "AmpLimit",
             .id = ParamId::AmpLimit,
             .min = 0,
             .max = 250,
             .value = "Lab_AmpLimit_Val",
             .marker = "L_AmpLimit_Save",
             .captionLabel = "Lab_AmpLimit",
             .german = "Strombegr. (Amp Limit) [A] : ",
             .english = "AMP Limit [A] : ",
             .help = "BitBtn_AmpLimit_Help",
             .topic = "AmpLimit",
             .outputs = {u("Lab_AmpLimit_NoLimit")}}),
        bar(kAcceleration, strom,
            {.name = "Turbo",
             .id = ParamId::Turbo,
             .min = 0,
             .max = 9,
             .value = "Lab_Turbo_Val",
             .marker = "L_Turbo_Save",
             .captionLabel = "Lab_Turbo",
             .german = "Turbo [A/4ms] : ",
             .english = "Turbo [A/4ms] : ",
             .help = "BitBtn_Turbo_Help",
             .topic = "Turbo"}),
        bar(kAcceleration, strom,
            {.name = "VoltCutOff",
             .id = ParamId::VoltageCutOff,
             .min = 30,
             .max = 250,
             .value = "Lab_VoltCutOff_Val",
             .marker = "L_VoltCutOff_Save",
             .captionLabel = "Lab_VoltCutOff",
             .german = "Unterspannungsabregelung. [V] : ",
             .english = "Voltage Cut off : ",
             .help = "BitBtn_VoltCutOff_Help",
             .topic = "26_Unterspannungsabregelung",
             .outputs = {u("L_VoltCutOff")}}),
        bar(kAcceleration, strom,
            {.name = "SoftStart",
             .id = ParamId::Softgas,
             .min = 1,
             .max = 200,
             .value = "Lab_SoftStart_Val",
             .marker = "L_SoftStart_Save",
             .captionLabel = "Lab_SoftStart",
             .german = "Softanlauf : ",
             .english = "Soft Start : ",
             .help = "BitBtn_SoftStart_Help",
             .topic = "SoftStart",
             .outputs = {u("L_SoftReal")}}),
        bar(kAcceleration, strom,
            {.name = "Autogas",
             .id = ParamId::Autogas,
             .min = 0,
             .max = 100,
             .value = "Lab_Autogas_Val",
             .marker = "L_autogas_Save",
             .captionLabel = "Lab_Autogas",
             .german = "Autogas [%] : ",
             .english = "Automatic Throttle [%] : ",
             .help = "BitBtn_Autogas_Help",
             .topic = "Autogas"}),
        list(kAcceleration, strom,
             {.name = "Frequency",
              .id = ParamId::Frequency,
              .list = V::Frequency,
              .value = "Lab_Frequency_Val",
              .marker = "L_Frequency_Save",
              .captionLabel = "Lab_Frequenz",
              .german = "Frequenz : ",
              .english = "Frequency : ",
              .help = "BitBtn_Frequency_Help",
              .topic = "Frequency"}),
        // Acceleration: start settings
        bar(kAcceleration, anlauf,
            {.name = "PWMStart",
             .id = ParamId::PWMStartNoSensor,
             .min = 30,
             .max = 250,
             .value = "Lab_PWMStart_Val",
             .marker = "L_PWMStart_Save",
             .captionLabel = "Lab_PWMStart",
             .german = "PWM Start : ",
             .english = "PWM Start : ",
             .help = "BitBtn_PWMStartNoSens_Help",
             .topic = "27_maxPWM"}),
        bar(kAcceleration, anlauf,
            {.name = "LimStart",
             .id = ParamId::LimStartNoSensor,
             .min = 10,
             .max = 50,
             .value = "Lab_LimStart_Val",
             .marker = "L_LimStart_Save",
             .captionLabel = "Lab_LimStart",
             .german = "Lim Start [A] : ",
             .english = "LimStart : ",
             .help = "BitBtn_LimStartNosens_Help",
             .topic = "28_maximaler_Anlaufstrom"}),
        // Acceleration: timing
        bar(kAcceleration, timing,
            {.name = "SwitchSensor",
             .id = ParamId::SwitchPointRPM,
             .min = 10,
             .max = 250,
             .value = "Lab_SwitchSensor_Val",
             .marker = "L_SwitchSensor_Save",
             .captionLabel = "Lab_SwitchSensor",
             .german = "Umschaltdrehzahl : ",
             .english = "Switching Point RPM : ",
             .help = "BitBtn_SwitchSensor",
             .topic = "SwitchRPM",
             .outputs = {u("L_StartMode")}}),
        list(kAcceleration, timing,
             {.name = "PowerCurve",
              .id = ParamId::PowerCurve,
              .list = V::PowerCurve,
              .value = "Lab_PowerCurve_Val",
              .marker = "L_PowerCurve_Save",
              .captionLabel = "Lab_PowerCurve",
              .german = "Power Kurve",
              .english = "Power Curve",
              .help = "BitBtn_PowerCurve_Help",
              .topic = "PowerCurve",
              .outputs = {u("L_PowerCurveHint")}}),
        list(kAcceleration, timing,
             {.name = "TimingMit",
              .id = ParamId::TimingWith,
              .list = V::TimingWith,
              .value = "Lab_TimingMit_Val",
              .marker = "L_TimingMit_Save",
              .captionLabel = "Lab_TimingMit",
              .german = "Mit Sensoren",
              .english = "With Sensors",
              .help = "BitBtn_Timing_Help",
              .topic = "Timing"}),
        bar(kAcceleration, timing,
            {.name = "DelayTime",
             .id = ParamId::MaxTiming,
             .min = 0,
             .max = 60,
             .value = "Lab_DelayTime_Val",
             .marker = "L_DelayTime_Save",
             .captionLabel = "Lab_DelayTime",
             .german = "Max. Timing : ",
             .english = "Max. Timing : ",
             .help = "BitBtn_DelayTimeComparator",
             .topic = "36_MaxTiming"}),
        bar(kAcceleration, timing,
            {.name = "AktDiodeDiff",
             .id = ParamId::FixTiming,
             .min = 0,
             .max = 30,
             .value = "Lab_AktDiodeDiff_Val",
             .marker = "L_AktDiodeDiff_Save",
             .captionLabel = "Lab_AktDiodeDiff",
             .german = "Festes Timing : ",
             .english = "Fixed Timing : ",
             .help = "BitBtn_ActiveDiodeDiff",
             .topic = "Fixed_Timing"}),
        bar(kAcceleration, timing,
            {.name = "MinTiming",
             .id = ParamId::MinTimingRange,
             .min = 0,
             .max = 250,
             .value = "Lab_MinTiming_Val",
             .marker = "L_MinTimingZeit_Save",
             .captionLabel = "L_MinTimingzeit",
             .german = "Minimale Timingzeit : ",
             .english = "Minimal Timing Time : ",
             .help = "BitBtn_MinTiming",
             .topic = "34_Minimale_Timingzeit"}),
        bar(kAcceleration, timing,
            {.name = "AktDiodeMin",
             .id = ParamId::Timing1,
             .min = 20,
             .max = 150,
             .value = "Lab_AktDiodeMin_Val",
             .marker = "L_AktDiodeMin_Save",
             .captionLabel = "Lab_AktDiodeMin",
             .german = "Timing1 : ",
             .english = "Timing1  : ",
             .help = "BitBtn_ActiveDiodeMin",
             .topic = "32_Timing1_33_Timing2"}),
        bar(kAcceleration, timing,
            {.name = "AktDiodeMax",
             .id = ParamId::Timing2,
             .min = 20,
             .max = 150,
             .value = "Lab_AktDiodeMax_Val",
             .marker = "L_AktDiodeMax_Save",
             .captionLabel = "Lab_AktDiodeMax",
             .german = "Timing2 : ",
             .english = "Timing2 : "}),
        bit(kAcceleration, timing,
            {.name = "QuorixCheckBox_Res_3",
             .id = ParamId::Reserved,
             .mask = 0x08,
             .german = "Timing nach Spezialeinstellungen bis + 30°",
             .english = "Timing according to special settings up to 30° ",
             .help = "BitBtn_AddTimingvariant",
             .topic = "Timingtyp"}),
        bit(kAcceleration, timing,
            {.name = "QuorixCheckBox_Res_6",
             .id = ParamId::Reserved,
             .mask = 0x40,
             .german = "Timing 1 bis max. Timing",
             .english = "Timing 1 up to max. timing"}),
        bit(kAcceleration, timing,
            {.name = "QuorixCheckBox_Res_3und6",
             .id = ParamId::Reserved,
             .mask = 0x48,
             .german = "Timing 1 bis Umschaltdrehzahl; Timing 2 bis max. Timing",
             .english = "Timing 1 up to switching point rpm; Timing 2 up to max. Timing"}),
        bit(kAcceleration, timing,
            {.name = "QuorixCheckBox_Res2_3",
             .id = ParamId::Reserved2,
             .mask = 0x08,
             .german = "Variables abhängiges Timing",
             .english = "Variable depence timing",
             .help = "BitBtn_TimingFullorDynamic",
             .topic = "Variables_abhaengiges_Timing"}),
        bit(kAcceleration, timing,
            {.name = "QuorixCheckBox_Res2_4",
             .id = ParamId::Reserved2,
             .mask = 0x10,
             .german = "Zusatztiming nur bei Vollgas",
             .english = "Add. timing only at full throttle"}),
        bit(kAcceleration, timing,
            {.name = "QuorixCheckBox_Res2_6",
             .id = ParamId::Reserved2,
             .mask = 0x40,
             .german = "Timingsoftware wie V7.1...7.x",
             .english = "Timingsoftware V7.1...7.x",
             .help = "BitBtn_Timingsoft72",
             .topic = "TimingSoft71"}),
        bit(kAcceleration, timing,
            {.name = "QuorixCheckBox_Res4_0",
             .id = ParamId::Reserved4,
             .mask = 0x01,
             .german = "High Speed Timing",
             .english = "High Speed Timing",
             .help = "BitBtn_HighSpeedTiming",
             .topic = "High_Speed_Timing"}),
        bit(kAcceleration, timing,
            {.name = "QuorixCheckBox_Res4_1",
             .id = ParamId::Reserved4,
             .mask = 0x02,
             .german = "High Speed Timing ab Umschaltdrehzahl",
             .english = "High Speed Timing from switching point RPM"}),
        // Acceleration: RPM limitation
        bar(kAcceleration, rpm,
            {.name = "RPMLimit",
             .id = ParamId::RPMLimit,
             .min = 0,
             .max = 200,
             .value = "Lab_RPMLimit_Val",
             .marker = "L_RPM_Save",
             .captionLabel = "Lab_RPMLimit",
             .german = "Drehzahlbegrenzung : ",
             .english = "RPM_Limit : ",
             .help = "BitBtn_RPMLimit_Help",
             .topic = "RPMLimit",
             .outputs = {u("Lab_RPM"), u("Lab_VMaxVal")}}),
        bar(kAcceleration, rpm,
            {.name = "Armature",
             .id = ParamId::Polzahl,
             .min = 2,
             .max = 16,
             .value = "Lab_Armature_Val",
             .marker = "L_Pol_Save",
             .captionLabel = "Lab_Armature",
             .german = "Polanzahl : ",
             .english = "Armature (No. of Poles)"}),
        // Brake / Reverse
        bar(kBrake, brake,
            {.name = "BrakeMin",
             .id = ParamId::BrakeMin,
             .min = 0,
             .max = 90,
             .value = "Lab_BrakeMin_Val",
             .marker = "L_BrakeMin_Save",
             .captionLabel = "Lab_BrakeMin",
             .german = "Bremse Min. (BrakeMin) [%] : ",
             .english = "BrakeMin [%] : ",
             .help = "BitBtn_BrakeMin_Help",
             .topic = "BrakeMin"}),
        bar(kBrake, brake,
            {.name = "BrakeMax",
             .id = ParamId::BrakeMax,
             .min = 0,
             .max = 100,
             .value = "Lab_BrakeMax_Val",
             .marker = "L_BrakeMax_Save",
             .captionLabel = "Lab_BrakeMax",
             .german = "Bremse Max. (BrakeMax) [%] : ",
             .english = "BrakeMax [%] : ",
             .help = "BitBtn_BrakeMax_Help",
             .topic = "BrakeMax"}),
        bar(kBrake, brake,
            {.name = "Autobrake",
             .id = ParamId::AutoBrake,
             .min = 0,
             .max = 100,
             .value = "Lab_AutoBrake_Val",
             .marker = "L_AutoBrake_Save",
             .captionLabel = "Lab_AutoBrake",
             .german = "Autobremse (Autobrake) [%] : ",
             .english = "Autobrake [%] : ",
             .help = "BitBtn_AutoBrake_Help",
             .topic = "AutoBrake"}),
        bar(kBrake, brake,
            {.name = "FullBrake",
             .id = ParamId::FullBrake,
             .min = 0,
             .max = 100,
             .value = "Lab_FullBrake_Val",
             .marker = "L_FullBrake_Save",
             .captionLabel = "Lab_FullBrake",
             .german = "Vollbremse (Fullbrake) [%] : ",
             .english = "Fullbrake [%] : ",
             .help = "BitBtn_FullBrake_Help",
             .topic = "FullBrake"}),
        bar(kBrake, brake,
            {.name = "SoftBrake",
             .id = ParamId::Softbrake,
             .min = 1,
             .max = 200,
             .value = "Lab_SoftBrake_Val",
             .marker = "L_SoftBrake_Save",
             .captionLabel = "Lab_Softbrake",
             .german = "Softbremse : ",
             .english = "Softbrake : ",
             .help = "BitBtn_SoftBrake_Help",
             .topic = "Softbrake",
             .outputs = {u("L_SoftBrakeReal")}}),
        bar(kBrake, brake,
            {.name = "TimeToFull",
             .id = ParamId::TimeToFull,
             .min = 20,
             .max = 250,
             .value = "Lab_TimeToFull_Val",
             .marker = "L_TimeToFull_Save",
             .captionLabel = "L_TimeToFull",
             .german = "Zeit bis Vollbremse :",
             .english = "Time to full brake :",
             .help = "BitBtn_TimeToFull_Help",
             .topic = "39_Zeit_bis_Vollbremse"}),
        bar(kBrake, reverse,
            {.name = "MaxReverse",
             .id = ParamId::MaxReverse,
             .min = 0,
             .max = 100,
             .value = "Lab_MaxReserve_Val",
             .marker = "L_MaxReverse_Save",
             .captionLabel = "Lab_MaxReserve",
             .german = "Max. Rückwärtsfahrt [%] : ",
             .english = "Max Reverse [%] : ",
             .help = "BitBtn_MaxReverse_Help",
             .topic = "MaxReverse"}),
        bit(kBrake, reverse,
            {.name = "QuorixCheckBox_Res_1",
             .id = ParamId::Reserved,
             .mask = 0x02,
             .german = "Rückwärtsmodus 1",
             .english = "Reverse Mode 1",
             .help = "BitBtn_Reversemode",
             .topic = "Rueckwaertsmodus"}),
        bit(kBrake, reverse,
            {.name = "QuorixCheckBox_Res_2",
             .id = ParamId::Reserved,
             .mask = 0x04,
             .german = "Rückwärtsmodus 2",
             .english = "Reverse Mode 2"}),
        bar(kBrake, advBrake,
            {.name = "ProNumber",
             .id = ParamId::EffectNewBrake,
             .min = 0,
             .max = 250,
             .value = "Lab_ProNumber_Val",
             .marker = "L_ProNumber_Save",
             .captionLabel = "L_ProNumber",
             .german = "Wirkung neue Bremssoftware :",
             .english = "Effect new brake software :",
             .help = "BitBtn_ProNumber_Help",
             .topic = "25_Programmnummer"}),
        plainCheck(kBrake, advBrake,
                   {.name = "CheckBox_ABS",
                    .id = ParamId::ABS,
                    .value = "Shape_ABS",
                    .marker = "L_ABS_Save",
                    .captionLabel = "Label4",
                    .german = "ABS",
                    .english = "ABS",
                    .help = "BitBtn_ABS_Help",
                    .topic = "ABS"}),
        bit(kBrake, advBrake,
            {.name = "QuorixCheckBox_Res_4",
             .id = ParamId::Reserved,
             .mask = 0x10,
             .german = "Neue Bremssoftware",
             .english = "New brake software"}),
        bit(kBrake, advBrake,
            {.name = "QuorixCheckBox_Res_5",
             .id = ParamId::Reserved,
             .mask = 0x20,
             .german = "Spezielle Bremssoftware für Automatikbremse",
             .english = "New brake software for autobrake",
             .help = "BitBtn_Res_5",
             .topic = "Spezielle_Bremssoftware_fuer_A"}),
        bit(kBrake, advBrake,
            {.name = "QuorixCheckBox_Res_7",
             .id = ParamId::Reserved,
             .mask = 0x80,
             .german = "Strombegrenzung für Bremse aus",
             .english = "Current limit for brake off",
             .help = "BitBtn_Res_7",
             .topic = "Strombegrenzung_fuer_Bremse_au"}),
        bit(kBrake, advBrake,
            {.name = "QuorixCheckBox_Res4_2",
             .id = ParamId::Reserved4,
             .mask = 0x04,
             .german = "Bremsfrequenz 1/4",
             .english = "Brake frequency 1/4",
             .help = "BitBtn_BrakeFrequency",
             .topic = "BrakeFrequency"}),
        bit(kBrake, advBrake,
            {.name = "QuorixCheckBox_Res4_3",
             .id = ParamId::Reserved4,
             .mask = 0x08,
             .german = "Bremsfrequenz 1/16",
             .english = "Brake frequency 1/16"}),
        bit(kBrake, advBrake,
            {.name = "QuorixCheckBox_Res4_4",
             .id = ParamId::Reserved4,
             .mask = 0x10,
             .german = "Bremsvariante X",
             .english = "Brake variant X",
             .help = "BitBtn_BrakeVariant",
             .topic = "Brakevariant"}),
        // Protection / Programming
        bit(kProtection, motorType,
            {.name = "QuorixCheckBox_Res2_0",
             .id = ParamId::Reserved2,
             .mask = 0x01,
             .german = "Manuelle Motortypenkonfiguration",
             .english = "Motor type configuration manually",
             .help = "BitBtn_Res2_0",
             .topic = "Manuelle_Motortypenkonfigurati"}),
        bit(kProtection, motorType,
            {.name = "QuorixCheckBox_Res2_1",
             .id = ParamId::Reserved2,
             .mask = 0x02,
             .german = "Bürstenmotor",
             .english = "Brushed motor",
             .help = "BitBtn_Res2_1",
             .topic = "Buerstenmotor"}),
        bit(kProtection, motorType,
            {.name = "QuorixCheckBox_Res2_2",
             .id = ParamId::Reserved2,
             .mask = 0x04,
             .german = "Motorkonfig. 3+4 vorwärts/Bremse/rückwärts",
             .english = "Motor config. 3+4 forward/brake/reverse"}),
        bit(kProtection, motorType,
            {.name = "QuorixCheckBox_Res2_5",
             .id = ParamId::Reserved2,
             .mask = 0x20,
             .german = "Motordrehrichtung umkehren",
             .english = "Reverse motor rotation",
             .help = "BitBtn_Res2_5",
             .topic = "Motordrehrichtung_umkehren"}),
        bit(kProtection, motorType,
            {.name = "QuorixCheckBox_Res2_7",
             .id = ParamId::Reserved2,
             .mask = 0x80,
             .german = "Hallsensoreingänge invertiert (nicht benutzen)",
             .english = "Hall sensor input inverted (do not use)",
             .help = "BitBtn_Res2_7",
             .topic = "Hallsensoreingaenge_invertiert"}),
        bar(kProtection, schutz,
            {.name = "DeadTimeFets",
             .id = ParamId::CutOffTempContr,
             .min = 0,
             .max = 250,
             .value = "Lab_DeadTimeFets_Val",
             .marker = "L_DeadTimeFets_Save",
             .captionLabel = "Lab_DeadTimeFets",
             .german = "Abschaltemperatur Regler : ",
             .english = "Shutdown temperature : ",
             .help = "BitBtn_DeadTimeFets",
             .topic = "Abschalttemperatur_Regler"}),
        bar(kProtection, schutz,
            {.name = "CutOffTempMotor",
             .id = ParamId::CutOffTempMotor,
             .min = 50,
             .max = 250,
             .value = "Lab_CutOffTempMotor_Val",
             .marker = "L_CutOffTempMotor_Save",
             .captionLabel = "L_CutOffTempMotor",
             .german = "Abschalttemperatur Motor :",
             .english = "Cut off temperture motor :",
             .help = "BitBtn_CutOffTempMotor_Help",
             .topic = "Abschalttemperatur_Motor"}),
        bar(kProtection, schutz,
            {.name = "CurLimit_Temp",
             .id = ParamId::CurLimit_Temp,
             .min = 10,
             .max = 100,
             .value = "Lab_CurLimit_Temp_Val",
             .marker = "L_CurLimit_Temp_Save",
             .captionLabel = "L_CurLimit_Temp",
             .german = "Strombegr. bei Übertemp. :",
             .english = "Current limit if excess temp. :",
             .help = "BitBtn_CurLimit_Temp_Help",
             .topic = "Strombegrenzung_bei_Uebertempe"}),
        bar(kProtection, schutz,
            {.name = "MaxCapacity",
             .id = ParamId::MaxCapacity,
             .min = 100,
             .max = 6500,
             .value = "Lab_MaxCapacity_Val",
             .marker = "L_MaxCapacity_Save",
             .captionLabel = "L_MaxCapacity",
             .german = "Max. Entladekapazität [mAh] :",
             .english = "Max. discharge capacity [mAh] :",
             .help = "BitBtn_MaxCapacity_Help",
             .topic = "Maximale_Entladekapazitaet"}),
        bar(kProtection, schutz,
            {.name = "CorrectCurLimit",
             .id = ParamId::CorrectCurLimit,
             .min = 20,
             .max = 200,
             .value = "Lab_CorrectCurLimit_Val",
             .marker = "L_CorrectCurLimit_Save",
             .captionLabel = "L_CorrectCurLimit",
             .german = "Korrekturfakt. für Strombegr. :",
             .english = "Correction factor current limit :",
             .help = "BitBtn_CorrectCurLimit_Help",
             .topic = "40_Korrekturfaktor_fuer_Stromb"}),
        bar(kProtection, schutz,
            {.name = "VoltageCorrect",
             .id = ParamId::VoltageCorrect,
             .min = 150,
             .max = 220,
             .value = "Lab_VoltageCorrect_Val",
             .marker = "L_VoltageCorrect_Save",
             .captionLabel = "L_VoltageCorrect",
             .german = "Korrekturfakt. Spannung [V] :",
             .english = "Correction factor voltage [V] :",
             .help = "BitBtn_VoltageCorrect_Help",
             .topic = "Korrekturfaktor_fuer_Spannung"}),
        bit(kProtection, schutz,
            {.name = "QuorixCheckBox_Res_0",
             .id = ParamId::Reserved,
             .mask = 0x01,
             .german = "Temperaturschutz aus (Garantie erlischt)",
             .english = "Temperature protection off (loose warranty)",
             .help = "BitBtn_Res_0",
             .topic = "Temperaturschutz_aus"}),
        bit(kProtection, schutz,
            {.name = "QuorixCheckBox_Res1_4",
             .id = ParamId::Reserved1,
             .mask = 0x10,
             .german = "BEC-Unterspannungsinterrupt aktiv",
             .english = "BEC-Undervoltage interrupt active",
             .help = "BitBtn_Res1_4",
             .topic = "BECUnterspannungsinterrupt_ak"}),
        bit(kProtection, programming,
            {.name = "QuorixCheckBox_Res1_1",
             .id = ParamId::Reserved1,
             .mask = 0x02,
             .german = "Senderwege nicht übernehmen bei Modewechsel mit Sender",
             .english = "No change of transmitter range if mode is changed by transmitter",
             .help = "BitBtn_Res1_1",
             .topic = "Senderwege_nicht_uebernehmen_b"}),
        bit(kProtection, programming,
            {.name = "QuorixCheckBox_Res1_2",
             .id = ParamId::Reserved1,
             .mask = 0x04,
             .german = "Langer Piepton nach Einschalten deaktiviert",
             .english = "Long beep after switch on deactivated",
             .help = "BitBtn_Res1_2",
             .topic = "Langer_Piepton_nach_Einschalte"}),
        bit(kProtection, programming,
            {.name = "QuorixCheckBox_Res1_3",
             .id = ParamId::Reserved1,
             .mask = 0x08,
             .german = "Kurze Pieptöne für Modusbestätigung nach Einschalten deaktiviert",
             .english = "Short beeps for mode confirmation after switch on deactivated",
             .help = "BitBtn_Res1_3",
             .topic = "Kurze_Pieptoene_fuer_Modusbest"}),
        bit(kProtection, programming,
            {.name = "QuorixCheckBox_Res1_5",
             .id = ParamId::Reserved1,
             .mask = 0x20,
             .german = "Keine BEC-Spannung bei Programmierung mit SET-Taster",
             .english = "No-BEC Voltage while programming with SET Button",
             .help = "BitBtn_Res1_5",
             .topic = "Keine_BEC_Spannung_bei_Program"}),
        bit(kProtection, programming,
            {.name = "QuorixCheckBox_Res1_6",
             .id = ParamId::Reserved1,
             .mask = 0x40,
             .german = "Programmerboxfunktion deaktivieren",
             .english = "Deactivate programmer box",
             .help = "BitBtn_Res1_6",
             .topic = "Programmerboxfunktionen_deakti"}),
        bit(kProtection, programming,
            {.name = "QuorixCheckBox_Res1_7",
             .id = ParamId::Reserved1,
             .mask = 0x80,
             .german = "Alle Werte senden/empfangen",
             .english = "Send/Receive all values",
             .help = "BitBtn_Res1_7",
             .topic = "Alle_Werte_sendenempfangen"}),
        list(kProtection, switchGroup,
             {.name = "SwitchOnOff",
              .id = ParamId::Switch,
              .list = V::Switch,
              .value = "Lab_Switch_Val",
              .marker = "L_Switch_Save",
              .captionLabel = "Lab_Switch",
              .german = "Ein-/Ausschaltfunktion : ",
              .english = "Switch On/Off : ",
              .help = "BitBtn_SwitchOnOff_Help",
              .topic = "Switch",
              .outputs = {u("L_Tempwarning")}}),
        plainCheck(kProtection, switchGroup,
                   {.name = "CheckB_OnAfterUSB",
                    .id = ParamId::OnAfterUSB,
                    .value = "Shape_OnAfterUSB",
                    .marker = "L_OnAfterUSB_Save",
                    .captionLabel = "L_SwitchOnAfterUSB",
                    .german = "Schalter AN",
                    .english = "Switch ON"}),
        // Transmitter / Mode
        bar(kTransmitter, sender,
            {.name = "FullThrot",
             .id = ParamId::FullThrottle,
             .min = 12000,
             .max = 33000,
             .value = "Lab_FullThrot_Val",
             .marker = "L_FullThrot_Save",
             .captionLabel = "Lab_FullThrot",
             .german = "Vollgaspunkt : ",
             .english = "Full Throttle : ",
             .help = "BitBtn_FullThrot_Help",
             .topic = "20_Vollgaspunkt",
             .outputs = {u("L_FullThrot")}}),
        bar(kTransmitter, sender,
            {.name = "NeutrPoint",
             .id = ParamId::NeutralPoint,
             .min = 10000,
             .max = 20000,
             .value = "Lab_NeutrPoint_Val",
             .marker = "L_NeutrPoint_SAve",
             .captionLabel = "Lab_NeutrPoint",
             .german = "Neutralpunkt : ",
             .english = "Neutral Point : ",
             .help = "BitBtn_NeutrPoint_Help",
             .topic = "21_Nullpunktbreite",
             .outputs = {u("L_NeutralPoint")}}),
        bar(kTransmitter, sender,
            {.name = "FullBrakeP",
             .id = ParamId::FullBrakePoint,
             .min = 50,
             .max = 18000,
             .value = "Lab_FullBrakeP_Val",
             .marker = "L_FullBrakeP_Save",
             .captionLabel = "Lab_FullBrakeP",
             .german = "Vollbremspunkt : ",
             .english = "Full Brake Point : ",
             .help = "BitBtn_FullBrakePoint_Help",
             .topic = "22_Vollbremspunkt",
             .outputs = {u("L_FullBrakePoint")}}),
        bar(kTransmitter, sender,
            {.name = "NPointWidth",
             .id = ParamId::NeutralPointWidth,
             .min = 50,
             .max = 250,
             .value = "Lab_SensorMode_Val",
             .marker = "L_SensorMode_Save",
             .captionLabel = "Lab_SensorMode",
             .german = "Nullpunktbreite : ",
             .english = "Neutral Point Width : ",
             .help = "BitBtn_NeutrPunktWidth_Help",
             .topic = "23_Nullpunktbreite",
             .outputs = {u("L_NPointWidth")}}),
        list(kTransmitter, mode,
             {.name = "ContrMode",
              .id = ParamId::ControllerMode,
              .list = V::ControllerMode,
              .value = "Lab_ContrMode_Val",
              .marker = "L_ContrMode_Save",
              .captionLabel = "L_ContrMode",
              .german = "Regler Modus : ",
              .english = "Controller mode : ",
              .help = "BitBtn_ControlMode_Help",
              .topic = "24_Modus"}),
        // Telemetry: the raw option bytes
        bar(kTelemetry, bytes,
            {.name = "Telem",
             .id = ParamId::Telemetry,
             .min = 0,
             .max = 255,
             .value = "Lab_Telem_Val",
             .marker = "L_Telem_Save",
             .captionLabel = "L_Telem",
             .german = "Telemetrie :",
             .english = "Telemetry :",
             .help = "BitBtn_Telem_Help",
             .topic = ""}),
        bar(kTelemetry, bytes,
            {.name = "Reserved",
             .id = ParamId::Reserved,
             .min = 0,
             .max = 200,
             .value = "Lab_Reserved_Val",
             .marker = "L_Reserved_Save",
             .captionLabel = "Lab_Reserved",
             .german = "Reserviert : ",
             .english = "Reserved : ",
             .help = "BitBtn_Reserved_Help",
             .topic = "Reserved",
             .outputs = {u("Lab_ReservedAdd"), u("Lab_ReservedAdd1")}}),
        bar(kTelemetry, bytes,
            {.name = "Reserved1",
             .id = ParamId::Reserved1,
             .min = 0,
             .max = 254,
             .value = "Lab_Reserved1_Val",
             .marker = "L_Reserved1_Save",
             .captionLabel = "Lab_Reserved1",
             .german = "Reserviert 1 : ",
             .english = "Reserved 1 : ",
             .help = "BitBtn_Reserved1_Help",
             .topic = "Reserviert_1",
             .outputs = {u("Lab_Reserved1Add"), u("Lab_Reserved1Add1")}}),
        bar(kTelemetry, bytes,
            {.name = "AktDiodeMode",
             .id = ParamId::Reserved2,
             .min = 0,
             .max = 250,
             .value = "Lab_AktDiodeMode_Val",
             .marker = "L_AktDiodeMode_Save",
             .captionLabel = "Lab_AktDiodeMode",
             .german = "Reserviert 2 : ",
             .english = "Reserved 2 : ",
             .help = "BitBtn_activeDiodeModeHelp",
             .topic = "Reserved_2"}),
        bar(kTelemetry, bytes,
            {.name = "Reserved4",
             .id = ParamId::Reserved4,
             .min = 0,
             .max = 255,
             .value = "Lab_Reserved4_VAl",
             .marker = "L_Reserved4_Save",
             .captionLabel = "L_Reserved4",
             .german = "Reserviert 4 :",
             .english = "Reserved 4 :",
             .help = "BitBtn_Reserved4_Help",
             .topic = ""}),
        // Telemetry: gearing for the speed telemetry
        bar(kTelemetry, telemData,
            {.name = "TelemPoles",
             .id = ParamId::Poles,
             .min = 2,
             .max = 16,
             .value = "Lab_TelemPoles_Val",
             .marker = "L_TelemPoles_Save",
             .captionLabel = "L_TelemPoles",
             .german = "Polzahl :",
             .english = "Number of Poles :",
             .help = "BitBtn_DatenTelemGeschw_Help",
             .topic = "DatenTelemGeschw"}),
        bar(kTelemetry, telemData,
            {.name = "TelemPinion",
             .id = ParamId::Pinion,
             .min = 10,
             .max = 50,
             .value = "Lab_TelemPinion_Val",
             .marker = "L_TelemPinion_Save",
             .captionLabel = "L_TelemPinion",
             .german = "Ritzel :",
             .english = "Pinion :"}),
        bar(kTelemetry, telemData,
            {.name = "TelemMainGear",
             .id = ParamId::MainGear,
             .min = 50,
             .max = 140,
             .value = "Lab_TelemMainGear_Val",
             .marker = "L_TelemMainGear_Save",
             .captionLabel = "L_TelemMainGear",
             .german = "Hauptzahnrad :",
             .english = "Main Gear :"}),
        bar(kTelemetry, telemData,
            {.name = "TelemInternalGear",
             .id = ParamId::InternGear,
             .min = 10,
             .max = 100,
             .value = "Lab_TelemInternalGear_Val",
             .marker = "L_TelemInternalGear_Save",
             .captionLabel = "L_TelemInternalGear",
             .german = "Interne Untersetzung :",
             .english = "Internal Gear :",
             .help = "",
             .topic = "",
             .outputs = {u("L_TelemInternalGear_Info")}}),
        bar(kTelemetry, telemData,
            {.name = "TelemTireDiam",
             .id = ParamId::TireDiam,
             .min = 20,
             .max = 200,
             .value = "Lab_TelemTireDiam_Val",
             .marker = "L_TelemTireDiam_Save",
             .captionLabel = "L_TelemTireDiam",
             .german = "Reifendurchmesser [mm] :",
             .english = "Tire Diameter [mm] :"}),
        bar(kTelemetry, telemData,
            {.name = "TelemOverallGear",
             .id = ParamId::OverallGear,
             .min = 50,
             .max = 110,
             .value = "Lab_TelemOverallGear_Val",
             .marker = "L_TelemOverallGear_Save",
             .captionLabel = "L_TelemOverallGear",
             .german = "Korrekturfaktor [%]:",
             .english = "Correction factor [%] :"}),
        bit(kTelemetry, telemData,
            {.name = "QuorixCheckBox_Res1_0",
             .id = ParamId::Reserved1,
             .mask = 0x01,
             .german = "Telemetriefunktionen aktivieren",
             .english = "Telemetry function active",
             .help = "BitBtn_Res1_0",
             .topic = "Telemetriefunktionen_aktiviere"}),
        bit(kTelemetry, telemData,
            {.name = "QuorixCheckBox_Telemetrie_0",
             .id = ParamId::Telemetry,
             .mask = 0x01,
             .german = "Telemetriefunktionen für Programmerbox #3917",
             .english = "Telemetry Functions for Programmer Box #3917"}),
        bit(kTelemetry, telemData,
            {.name = "QuorixCheckBox_Telemetrie_1",
             .id = ParamId::Telemetry,
             .mask = 0x02,
             .german = "Geschwindigkeit in Meilen pro Stunde",
             .english = "Velocity in mph"}),
        bit(kTelemetry, telemData,
            {.name = "QuorixCheckBox_Telemetrie_2",
             .id = ParamId::Telemetry,
             .mask = 0x04,
             .german = "Digitaler Empfängerimpulseingang",
             .english = "Digital receiver input"}),
        bit(kTelemetry, telemData,
            {.name = "QuorixCheckBox_Telemetrie_7",
             .id = ParamId::Telemetry,
             .mask = 0x80,
             .german = "Drehzahl / Geschwindigkeit anzeigen",
             .english = "Show Velocity"}),
    };
    // The range labels of two bars do not follow the naming rule.
    for (ControlBinding &b : m_controls) {
        // These two bars' range labels break the L_Min_/L_Max_ rule. MinTiming's are
        // L_Min_MinTiming and L_Min_MaxTiming, and NPointWidth's use SensorMode names, as its
        // value and marker labels already do.
        if (b.dispatchId == ParamId::MinTimingRange) {
            b.minLabel = u("L_Min_MinTiming");
            b.maxLabel = u("L_Min_MaxTiming");
        } else if (b.dispatchId == ParamId::NeutralPointWidth) {
            b.minLabel = u("L_Min_SensorMode");
            b.maxLabel = u("L_Max_SensorMode");
        }
        // These markers carry no double-click hint.
        if (b.kind == ControlKind::TrackBar &&
            (b.dispatchId == 41 || b.dispatchId == 25 || b.dispatchId == 62 || b.dispatchId == 69 ||
             (b.dispatchId >= 63 && b.dispatchId <= 68)))
            b.markerHint = false;
    }
    // Copies are appended after all originals, so a lookup that takes the first match by id
    // reaches an original before its copy.
    addTwins();
}

// Puts a copy of each listed control on the Basic Settings page. The copy keeps id, source, range,
// list, mask and captions and takes _SM on every widget name. It loses the marker hint and the
// outputs, and records its original's name in twinOf, while the original records the copy's name
// in twin. Three copies get their own _SM output label and two get a different caption label.
void BindingTable::addTwins()
{
    struct TwinPlace
    {
        const char *control;
        const char *group;
    };
    // 23 originals, each paired with the Basic Settings group its copy goes to. Each entry is the
    // full control name, prefix included, and must exist among the controls already built. The
    // order here is the order in which the copies are appended.
    static const TwinPlace places[] = {
        {"AdvTrackBar_VoltCutOff", "GroupB_Acceleration_SM"},
        {"AdvTrackBar_StartAmp", "GroupB_Acceleration_SM"},
        {"AdvTrackBar_AmpLimit", "GroupB_Acceleration_SM"},
        {"AdvTrackBar_Turbo", "GroupB_Acceleration_SM"},
        {"NKR_ComboB_Frequency", "GroupB_Acceleration_SM"},
        {"AdvTrackBar_SwitchSensor", "GroupB_Timing_SM"},
        {"AdvTrackBar_AktDiodeDiff", "GroupB_Timing_SM"},
        {"AdvTrackBar_DelayTime", "GroupB_Timing_SM"},
        {"QuorixCheckBox_Res2_3", "GroupB_Timing_SM"},
        {"QuorixCheckBox_Res4_0", "GroupB_Timing_SM"},
        {"QuorixCheckBox_Res4_1", "GroupB_Timing_SM"},
        {"QuorixCheckBox_Res1_2", "GroupB_Beep_SM"},
        {"QuorixCheckBox_Res1_3", "GroupB_Beep_SM"},
        {"AdvTrackBar_BrakeMin", "AdvGroupBox7"},
        {"AdvTrackBar_BrakeMax", "AdvGroupBox7"},
        {"AdvTrackBar_Autobrake", "AdvGroupBox7"},
        {"AdvTrackBar_ProNumber", "AdvGroupBox7"},
        {"QuorixCheckBox_Res4_2", "AdvGroupBox7"},
        {"QuorixCheckBox_Res4_4", "AdvGroupBox7"},
        {"QuorixCheckBox_Res_4", "AdvGroupBox7"},
        {"AdvTrackBar_DeadTimeFets", "GroupBox_Schutz_SM"},
        {"AdvTrackBar_CutOffTempMotor", "GroupBox_Schutz_SM"},
        {"NKR_ComboB_ContrMode", "GroupB_Transmit_Mode_SM"},
    };
    for (const TwinPlace &place : places) {
        // A linear search by full control name. Only originals can match, since no place name
        // carries _SM.
        const int index = [&] {
            for (int i = 0; i < m_controls.size(); ++i)
                if (m_controls[i].control == u(place.control))
                    return i;
            return -1;
        }();
        // Q_ASSERT is compiled out of release builds, so every entry must name an existing
        // control.
        Q_ASSERT(index >= 0);
        // The copy is taken before the original's twin field is set, so that link is not carried
        // into the copy.
        ControlBinding twin = m_controls[index];
        // Built with a plain "_SM" rather than withSuffix; the two agree because control names
        // here are never empty.
        m_controls[index].twin = twin.control + QStringLiteral("_SM");
        twin.twinOf = twin.control;
        twin.page = kLight;
        twin.group = u(place.group);
        twin.control = withSuffix(twin.control);
        // Bit rows give no value, marker or caption label, so these stay empty on the copies of
        // bit boxes.
        twin.valueLabel = withSuffix(twin.valueLabel);
        twin.referenceMarker = withSuffix(twin.referenceMarker);
        twin.minLabel = withSuffix(twin.minLabel);
        twin.maxLabel = withSuffix(twin.maxLabel);
        twin.captionLabel = withSuffix(twin.captionLabel);
        twin.helpButton = withSuffix(twin.helpButton);
        // No copy shows the marker hint, whatever its original had.
        twin.markerHint = false;
        // Outputs stay with the original. A copy has none unless one of the three cases below
        // gives it its own _SM label.
        twin.outputs.clear();
        if (twin.twinOf == u("AdvTrackBar_VoltCutOff"))
            twin.outputs = {u("L_VoltCutOff_SM")};
        if (twin.twinOf == u("AdvTrackBar_AmpLimit"))
            twin.outputs = {u("Lab_AmpLimit_NoLimit_SM")};
        if (twin.twinOf == u("AdvTrackBar_SwitchSensor"))
            twin.outputs = {u("L_StartMode_SM")};
        // The ProNumber and ContrMode copies use caption labels named apart from their originals'
        // (Label5, Label3), with a caption given by TextPair::both.
        if (twin.twinOf == u("AdvTrackBar_ProNumber")) {
            twin.captionLabel = u("Label5");
            twin.caption = TextPair::both(u("Wirkung neue Bremssoftware"));
        }
        if (twin.twinOf == u("NKR_ComboB_ContrMode")) {
            twin.captionLabel = u("Label3");
            twin.caption = TextPair::both(u("Controller Mode"));
        }
        // Appended in the order of places, after all originals and the earlier copies.
        m_controls.append(twin);
    }
}

// Finds a binding by its exact control name, original or _SM copy; nullptr for an unknown name.
const ControlBinding *BindingTable::byControl(const QString &control) const
{
    // Built once, on the first call, and shared by every later call. The table is never changed
    // after construction, so the stored indexes stay right. A name listed twice would keep its
    // last index.
    static const QHash<QString, int> index = [this] {
        QHash<QString, int> h;
        for (int i = 0; i < m_controls.size(); ++i)
            h.insert(m_controls[i].control, i);
        return h;
    }();
    const auto it = index.constFind(control);
    // The pointer refers into m_controls and stays valid for the table's life.
    return it == index.cend() ? nullptr : &m_controls[*it];
}

// Returns the first original that is not a bit box, in table order. Twins and boxes are skipped,
// so Reserved gives its raw bar and AutoBrake gives AdvTrackBar_Autobrake rather than its copy.
// Returns nullptr when no such control exists.
const ControlBinding *BindingTable::byDispatchId(int id) const
{
    for (const ControlBinding &b : m_controls)
        if (b.dispatchId == id && !b.isTwin() && b.kind != ControlKind::BitBox)
            return &b;
    return nullptr;
}

// Returns every non-box control for the id, copies included, in table order. BrakeMin gives
// AdvTrackBar_BrakeMin, then AdvTrackBar_BrakeMin_SM. An id with no such control gives an empty
// list.
QList<const ControlBinding *> BindingTable::allByDispatchId(int id) const
{
    QList<const ControlBinding *> result;
    for (const ControlBinding &b : m_controls)
        if (b.dispatchId == id && b.kind != ControlKind::BitBox)
            result.append(&b);
    return result;
}

// Returns names, not ids, and builds a fresh list on each call.
QStringList BindingTable::deliberatelyUnbound()
{
    // Timing is carried in the block but has no control of its own.
    return {QStringLiteral("Timing")};
}
