#include "editor/bindingtable.h"

#include "model/fixedparams.h"
#include "model/parameterid.h"

#include <QHash>

namespace {
const QString kAcceleration = QStringLiteral("ATS_Acceleration");
const QString kBrake = QStringLiteral("ATS_Brake");
const QString kProtection = QStringLiteral("ATS_Protection");
const QString kTransmitter = QStringLiteral("ATS_Transmitter");
const QString kTelemetry = QStringLiteral("ATS_Telemetrie");
const QString kLight = QStringLiteral("ATS_Light");

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

ValueSource sourceOfId(int id)
{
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

// Track bar: the parameter part of the name gives the range label names.
ControlBinding bar(const QString &page, const QString &group, const char *part, int id, int min,
                   int max, const char *valueLabel, const char *marker, const char *captionLabel,
                   const char *german, const char *english, const char *helpButton = "",
                   const char *topic = "", QStringList outputs = {})
{
    ControlBinding b;
    b.control = QStringLiteral("AdvTrackBar_") + u(part);
    b.kind = ControlKind::TrackBar;
    b.page = page;
    b.group = group;
    b.dispatchId = id;
    b.source = sourceOfId(id);
    b.minimum = min;
    b.maximum = max;
    b.valueLabel = u(valueLabel);
    b.referenceMarker = u(marker);
    b.minLabel = QStringLiteral("L_Min_") + u(part);
    b.maxLabel = QStringLiteral("L_Max_") + u(part);
    b.captionLabel = u(captionLabel);
    b.caption = {u(german), u(english)};
    b.helpButton = u(helpButton);
    b.helpTopic = u(topic);
    b.outputs = std::move(outputs);
    return b;
}

ControlBinding list(const QString &page, const QString &group, const char *part, int id,
                    ValueListKind kind, const char *valueLabel, const char *marker,
                    const char *captionLabel, const char *german, const char *english,
                    const char *helpButton = "", const char *topic = "", QStringList outputs = {})
{
    ControlBinding b = bar(page, group, part, id, 0, 0, valueLabel, marker, captionLabel, german,
                           english, helpButton, topic, std::move(outputs));
    b.control = QStringLiteral("NKR_ComboB_") + u(part);
    b.kind = ControlKind::List;
    b.list = kind;
    b.minLabel.clear();
    b.maxLabel.clear();
    return b;
}

ControlBinding bit(const QString &page, const QString &group, const char *control, int id, int mask,
                   const char *german, const char *english, const char *helpButton = "",
                   const char *topic = "")
{
    ControlBinding b;
    b.control = u(control);
    b.kind = ControlKind::BitBox;
    b.page = page;
    b.group = group;
    b.dispatchId = id;
    b.source = id == ParamId::Reserved ? ValueSource::Fixed : ValueSource::Table;
    b.bitMask = mask;
    b.caption = {u(german), u(english)};
    b.helpButton = u(helpButton);
    b.helpTopic = u(topic);
    b.markerHint = false;
    return b;
}

ControlBinding plainCheck(const QString &page, const QString &group, const char *control, int id,
                          const char *frame, const char *marker, const char *captionLabel,
                          const char *german, const char *english, const char *helpButton = "",
                          const char *topic = "")
{
    ControlBinding b;
    b.control = u(control);
    b.kind = ControlKind::PlainCheck;
    b.page = page;
    b.group = group;
    b.dispatchId = id;
    b.source = ValueSource::Fixed;
    b.minimum = 0;
    b.maximum = 1;
    b.valueLabel = u(frame); // the frame shape carries the state colour
    b.referenceMarker = u(marker);
    b.captionLabel = u(captionLabel);
    b.caption = {u(german), u(english)};
    b.helpButton = u(helpButton);
    b.helpTopic = u(topic);
    return b;
}

QString withSuffix(const QString &name)
{
    return name.isEmpty() ? name : name + QStringLiteral("_SM");
}
} // namespace

int ControlBinding::firstBit() const
{
    for (int bitNo = 0; bitNo < 8; ++bitNo)
        if (bitMask & (1 << bitNo))
            return bitNo;
    return -1;
}

const BindingTable &BindingTable::instance()
{
    static const BindingTable table;
    return table;
}

BindingTable::BindingTable()
{
    m_pages = {
        {kAcceleration, {u("Beschleunigung"), u("Acceleration")}, false},
        {kBrake, {u("Bremse / Rückwärts"), u("Brake / Reverse")}, false},
        {kProtection, {u("Schutz / Programmierung"), u("Protection / Programming")}, false},
        {kTransmitter, {u("Sendereinstellungen / Modus"), u("Transmitter / Mode")}, false},
        {kTelemetry, {u("Telemetrie"), u("Telemetry")}, false},
        {kLight, TextPair::both(u("Basic Settings")), true},
    };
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
    const QString bytes = u("GroupBox_OptionBytes");
    const QString telemData = u("GroupBox_TelemData");
    using V = ValueListKind;

    m_controls = {
        // Acceleration: current limitation
        bar(kAcceleration, strom, "StartAmp", ParamId::StartAmp, 0, 200, "Lab_StartAmp_Val",
            "L_StartAmp_Save", "Lab_Startamp",
            "Startstrom (StartAmp) [A] : ", "Start AMP [A] : ", "BitBtn_StartAmp_Help", "StartAmp"),
        bar(kAcceleration, strom, "AmpLimit", ParamId::AmpLimit, 0, 250, "Lab_AmpLimit_Val",
            "L_AmpLimit_Save", "Lab_AmpLimit", "Strombegr. (Amp Limit) [A] : ", "AMP Limit [A] : ",
            "BitBtn_AmpLimit_Help", "AmpLimit", {u("Lab_AmpLimit_NoLimit")}),
        bar(kAcceleration, strom, "Turbo", ParamId::Turbo, 0, 9, "Lab_Turbo_Val", "L_Turbo_Save",
            "Lab_Turbo", "Turbo [A/4ms] : ", "Turbo [A/4ms] : ", "BitBtn_Turbo_Help", "Turbo"),
        bar(kAcceleration, strom, "VoltCutOff", ParamId::VoltageCutOff, 30, 250,
            "Lab_VoltCutOff_Val", "L_VoltCutOff_Save", "Lab_VoltCutOff",
            "Unterspannungsabregelung. [V] : ", "Voltage Cut off : ", "BitBtn_VoltCutOff_Help",
            "26_Unterspannungsabregelung", {u("L_VoltCutOff")}),
        bar(kAcceleration, strom, "SoftStart", ParamId::Softgas, 1, 200, "Lab_SoftStart_Val",
            "L_SoftStart_Save", "Lab_SoftStart", "Softanlauf : ", "Soft Start : ",
            "BitBtn_SoftStart_Help", "SoftStart", {u("L_SoftReal")}),
        bar(kAcceleration, strom, "Autogas", ParamId::Autogas, 0, 100, "Lab_Autogas_Val",
            "L_autogas_Save", "Lab_Autogas",
            "Autogas [%] : ", "Automatic Throttle [%] : ", "BitBtn_Autogas_Help", "Autogas"),
        list(kAcceleration, strom, "Frequency", ParamId::Frequency, V::Frequency,
             "Lab_Frequency_Val", "L_Frequency_Save", "Lab_Frequenz",
             "Frequenz : ", "Frequency : ", "BitBtn_Frequency_Help", "Frequency"),
        // Acceleration: start settings
        bar(kAcceleration, anlauf, "PWMStart", ParamId::PWMStartNoSensor, 30, 250,
            "Lab_PWMStart_Val", "L_PWMStart_Save", "Lab_PWMStart",
            "PWM Start : ", "PWM Start : ", "BitBtn_PWMStartNoSens_Help", "27_maxPWM"),
        bar(kAcceleration, anlauf, "LimStart", ParamId::LimStartNoSensor, 10, 50,
            "Lab_LimStart_Val", "L_LimStart_Save", "Lab_LimStart", "Lim Start [A] : ",
            "LimStart : ", "BitBtn_LimStartNosens_Help", "28_maximaler_Anlaufstrom"),
        // Acceleration: timing
        bar(kAcceleration, timing, "SwitchSensor", ParamId::SwitchPointRPM, 10, 250,
            "Lab_SwitchSensor_Val", "L_SwitchSensor_Save", "Lab_SwitchSensor",
            "Umschaltdrehzahl : ", "Switching Point RPM : ", "BitBtn_SwitchSensor", "SwitchRPM",
            {u("L_StartMode")}),
        list(kAcceleration, timing, "PowerCurve", ParamId::PowerCurve, V::PowerCurve,
             "Lab_PowerCurve_Val", "L_PowerCurve_Save", "Lab_PowerCurve", "Power Kurve",
             "Power Curve", "BitBtn_PowerCurve_Help", "PowerCurve", {u("L_PowerCurveHint")}),
        list(kAcceleration, timing, "TimingMit", ParamId::TimingWith, V::TimingWith,
             "Lab_TimingMit_Val", "L_TimingMit_Save", "Lab_TimingMit", "Mit Sensoren",
             "With Sensors", "BitBtn_Timing_Help", "Timing"),
        bar(kAcceleration, timing, "DelayTime", ParamId::MaxTiming, 0, 60, "Lab_DelayTime_Val",
            "L_DelayTime_Save", "Lab_DelayTime",
            "Max. Timing : ", "Max. Timing : ", "BitBtn_DelayTimeComparator", "36_MaxTiming"),
        bar(kAcceleration, timing, "AktDiodeDiff", ParamId::FixTiming, 0, 30,
            "Lab_AktDiodeDiff_Val", "L_AktDiodeDiff_Save", "Lab_AktDiodeDiff",
            "Festes Timing : ", "Fixed Timing : ", "BitBtn_ActiveDiodeDiff", "Fixed_Timing"),
        bar(kAcceleration, timing, "MinTiming", ParamId::MinTimingRange, 0, 250,
            "Lab_MinTiming_Val", "L_MinTimingZeit_Save", "L_MinTimingzeit",
            "Minimale Timingzeit : ", "Minimal Timing Time : ", "BitBtn_MinTiming",
            "34_Minimale_Timingzeit"),
        bar(kAcceleration, timing, "AktDiodeMin", ParamId::Timing1, 20, 150, "Lab_AktDiodeMin_Val",
            "L_AktDiodeMin_Save", "Lab_AktDiodeMin",
            "Timing1 : ", "Timing1  : ", "BitBtn_ActiveDiodeMin", "32_Timing1_33_Timing2"),
        bar(kAcceleration, timing, "AktDiodeMax", ParamId::Timing2, 20, 150, "Lab_AktDiodeMax_Val",
            "L_AktDiodeMax_Save", "Lab_AktDiodeMax", "Timing2 : ", "Timing2 : "),
        bit(kAcceleration, timing, "QuorixCheckBox_Res_3", ParamId::Reserved, 0x08,
            "Timing nach Spezialeinstellungen bis + 30°",
            "Timing according to special settings up to 30° ", "BitBtn_AddTimingvariant",
            "Timingtyp"),
        bit(kAcceleration, timing, "QuorixCheckBox_Res_6", ParamId::Reserved, 0x40,
            "Timing 1 bis max. Timing", "Timing 1 up to max. timing"),
        bit(kAcceleration, timing, "QuorixCheckBox_Res_3und6", ParamId::Reserved, 0x48,
            "Timing 1 bis Umschaltdrehzahl; Timing 2 bis max. Timing",
            "Timing 1 up to switching point rpm; Timing 2 up to max. Timing"),
        bit(kAcceleration, timing, "QuorixCheckBox_Res2_3", ParamId::Reserved2, 0x08,
            "Variables abhängiges Timing", "Variable depence timing", "BitBtn_TimingFullorDynamic",
            "Variables_abhaengiges_Timing"),
        bit(kAcceleration, timing, "QuorixCheckBox_Res2_4", ParamId::Reserved2, 0x10,
            "Zusatztiming nur bei Vollgas", "Add. timing only at full throttle"),
        bit(kAcceleration, timing, "QuorixCheckBox_Res2_6", ParamId::Reserved2, 0x40,
            "Timingsoftware wie V7.1...7.x", "Timingsoftware V7.1...7.x", "BitBtn_Timingsoft72",
            "TimingSoft71"),
        bit(kAcceleration, timing, "QuorixCheckBox_Res4_0", ParamId::Reserved4, 0x01,
            "High Speed Timing", "High Speed Timing", "BitBtn_HighSpeedTiming",
            "High_Speed_Timing"),
        bit(kAcceleration, timing, "QuorixCheckBox_Res4_1", ParamId::Reserved4, 0x02,
            "High Speed Timing ab Umschaltdrehzahl", "High Speed Timing from switching point RPM"),
        // Acceleration: RPM limitation
        bar(kAcceleration, rpm, "RPMLimit", ParamId::RPMLimit, 0, 200, "Lab_RPMLimit_Val",
            "L_RPM_Save", "Lab_RPMLimit", "Drehzahlbegrenzung : ", "RPM_Limit : ",
            "BitBtn_RPMLimit_Help", "RPMLimit", {u("Lab_RPM"), u("Lab_VMaxVal")}),
        bar(kAcceleration, rpm, "Armature", ParamId::Polzahl, 2, 16, "Lab_Armature_Val",
            "L_Pol_Save", "Lab_Armature", "Polanzahl : ", "Armature (No. of Poles)"),
        // Brake / Reverse
        bar(kBrake, brake, "BrakeMin", ParamId::BrakeMin, 0, 90, "Lab_BrakeMin_Val",
            "L_BrakeMin_Save", "Lab_BrakeMin",
            "Bremse Min. (BrakeMin) [%] : ", "BrakeMin [%] : ", "BitBtn_BrakeMin_Help", "BrakeMin"),
        bar(kBrake, brake, "BrakeMax", ParamId::BrakeMax, 0, 100, "Lab_BrakeMax_Val",
            "L_BrakeMax_Save", "Lab_BrakeMax",
            "Bremse Max. (BrakeMax) [%] : ", "BrakeMax [%] : ", "BitBtn_BrakeMax_Help", "BrakeMax"),
        bar(kBrake, brake, "Autobrake", ParamId::AutoBrake, 0, 100, "Lab_AutoBrake_Val",
            "L_AutoBrake_Save", "Lab_AutoBrake", "Autobremse (Autobrake) [%] : ",
            "Autobrake [%] : ", "BitBtn_AutoBrake_Help", "AutoBrake"),
        bar(kBrake, brake, "FullBrake", ParamId::FullBrake, 0, 100, "Lab_FullBrake_Val",
            "L_FullBrake_Save", "Lab_FullBrake", "Vollbremse (Fullbrake) [%] : ",
            "Fullbrake [%] : ", "BitBtn_FullBrake_Help", "FullBrake"),
        bar(kBrake, brake, "SoftBrake", ParamId::Softbrake, 1, 200, "Lab_SoftBrake_Val",
            "L_SoftBrake_Save", "Lab_Softbrake", "Softbremse : ", "Softbrake : ",
            "BitBtn_SoftBrake_Help", "Softbrake", {u("L_SoftBrakeReal")}),
        bar(kBrake, brake, "TimeToFull", ParamId::TimeToFull, 20, 250, "Lab_TimeToFull_Val",
            "L_TimeToFull_Save", "L_TimeToFull", "Zeit bis Vollbremse :", "Time to full brake :",
            "BitBtn_TimeToFull_Help", "39_Zeit_bis_Vollbremse"),
        bar(kBrake, reverse, "MaxReverse", ParamId::MaxReverse, 0, 100, "Lab_MaxReserve_Val",
            "L_MaxReverse_Save", "Lab_MaxReserve", "Max. Rückwärtsfahrt [%] : ",
            "Max Reverse [%] : ", "BitBtn_MaxReverse_Help", "MaxReverse"),
        bit(kBrake, reverse, "QuorixCheckBox_Res_1", ParamId::Reserved, 0x02, "Rückwärtsmodus 1",
            "Reverse Mode 1", "BitBtn_Reversemode", "Rueckwaertsmodus"),
        bit(kBrake, reverse, "QuorixCheckBox_Res_2", ParamId::Reserved, 0x04, "Rückwärtsmodus 2",
            "Reverse Mode 2"),
        bar(kBrake, advBrake, "ProNumber", ParamId::EffectNewBrake, 0, 250, "Lab_ProNumber_Val",
            "L_ProNumber_Save", "L_ProNumber", "Wirkung neue Bremssoftware :",
            "Effect new brake software :", "BitBtn_ProNumber_Help", "25_Programmnummer"),
        plainCheck(kBrake, advBrake, "CheckBox_ABS", ParamId::ABS, "Shape_ABS", "L_ABS_Save",
                   "Label4", "ABS", "ABS", "BitBtn_ABS_Help", "ABS"),
        bit(kBrake, advBrake, "QuorixCheckBox_Res_4", ParamId::Reserved, 0x10, "Neue Bremssoftware",
            "New brake software"),
        bit(kBrake, advBrake, "QuorixCheckBox_Res_5", ParamId::Reserved, 0x20,
            "Spezielle Bremssoftware für Automatikbremse", "New brake software for autobrake",
            "BitBtn_Res_5", "Spezielle_Bremssoftware_fuer_A"),
        bit(kBrake, advBrake, "QuorixCheckBox_Res_7", ParamId::Reserved, 0x80,
            "Strombegrenzung für Bremse aus", "Current limit for brake off", "BitBtn_Res_7",
            "Strombegrenzung_fuer_Bremse_au"),
        bit(kBrake, advBrake, "QuorixCheckBox_Res4_2", ParamId::Reserved4, 0x04,
            "Bremsfrequenz 1/4", "Brake frequency 1/4", "BitBtn_BrakeFrequency", "BrakeFrequency"),
        bit(kBrake, advBrake, "QuorixCheckBox_Res4_3", ParamId::Reserved4, 0x08,
            "Bremsfrequenz 1/16", "Brake frequency 1/16"),
        bit(kBrake, advBrake, "QuorixCheckBox_Res4_4", ParamId::Reserved4, 0x10, "Bremsvariante X",
            "Brake variant X", "BitBtn_BrakeVariant", "Brakevariant"),
        // Protection / Programming
        bit(kProtection, motorType, "QuorixCheckBox_Res2_0", ParamId::Reserved2, 0x01,
            "Manuelle Motortypenkonfiguration", "Motor type configuration manually",
            "BitBtn_Res2_0", "Manuelle_Motortypenkonfigurati"),
        bit(kProtection, motorType, "QuorixCheckBox_Res2_1", ParamId::Reserved2, 0x02,
            "Bürstenmotor", "Brushed motor", "BitBtn_Res2_1", "Buerstenmotor"),
        bit(kProtection, motorType, "QuorixCheckBox_Res2_2", ParamId::Reserved2, 0x04,
            "Motorkonfig. 3+4 vorwärts/Bremse/rückwärts",
            "Motor config. 3+4 forward/brake/reverse"),
        bit(kProtection, motorType, "QuorixCheckBox_Res2_5", ParamId::Reserved2, 0x20,
            "Motordrehrichtung umkehren", "Reverse motor rotation", "BitBtn_Res2_5",
            "Motordrehrichtung_umkehren"),
        bit(kProtection, motorType, "QuorixCheckBox_Res2_7", ParamId::Reserved2, 0x80,
            "Hallsensoreingänge invertiert (nicht benutzen)",
            "Hall sensor input inverted (do not use)", "BitBtn_Res2_7",
            "Hallsensoreingaenge_invertiert"),
        bar(kProtection, schutz, "DeadTimeFets", ParamId::CutOffTempContr, 0, 250,
            "Lab_DeadTimeFets_Val", "L_DeadTimeFets_Save", "Lab_DeadTimeFets",
            "Abschaltemperatur Regler : ", "Shutdown temperature : ", "BitBtn_DeadTimeFets",
            "Abschalttemperatur_Regler"),
        bar(kProtection, schutz, "CutOffTempMotor", ParamId::CutOffTempMotor, 50, 250,
            "Lab_CutOffTempMotor_Val", "L_CutOffTempMotor_Save", "L_CutOffTempMotor",
            "Abschalttemperatur Motor :", "Cut off temperture motor :",
            "BitBtn_CutOffTempMotor_Help", "Abschalttemperatur_Motor"),
        bar(kProtection, schutz, "CurLimit_Temp", ParamId::CurLimit_Temp, 10, 100,
            "Lab_CurLimit_Temp_Val", "L_CurLimit_Temp_Save", "L_CurLimit_Temp",
            "Strombegr. bei Übertemp. :", "Current limit if excess temp. :",
            "BitBtn_CurLimit_Temp_Help", "Strombegrenzung_bei_Uebertempe"),
        bar(kProtection, schutz, "MaxCapacity", ParamId::MaxCapacity, 100, 6500,
            "Lab_MaxCapacity_Val", "L_MaxCapacity_Save", "L_MaxCapacity",
            "Max. Entladekapazität [mAh] :", "Max. discharge capacity [mAh] :",
            "BitBtn_MaxCapacity_Help", "Maximale_Entladekapazitaet"),
        bar(kProtection, schutz, "CorrectCurLimit", ParamId::CorrectCurLimit, 20, 200,
            "Lab_CorrectCurLimit_Val", "L_CorrectCurLimit_Save", "L_CorrectCurLimit",
            "Korrekturfakt. für Strombegr. :", "Correction factor current limit :",
            "BitBtn_CorrectCurLimit_Help", "40_Korrekturfaktor_fuer_Stromb"),
        bar(kProtection, schutz, "VoltageCorrect", ParamId::VoltageCorrect, 150, 220,
            "Lab_VoltageCorrect_Val", "L_VoltageCorrect_Save", "L_VoltageCorrect",
            "Korrekturfakt. Spannung [V] :", "Correction factor voltage [V] :",
            "BitBtn_VoltageCorrect_Help", "Korrekturfaktor_fuer_Spannung"),
        bit(kProtection, schutz, "QuorixCheckBox_Res_0", ParamId::Reserved, 0x01,
            "Temperaturschutz aus (Garantie erlischt)",
            "Temperature protection off (loose warranty)", "BitBtn_Res_0", "Temperaturschutz_aus"),
        bit(kProtection, schutz, "QuorixCheckBox_Res1_4", ParamId::Reserved1, 0x10,
            "BEC-Unterspannungsinterrupt aktiv", "BEC-Undervoltage interrupt active",
            "BitBtn_Res1_4", "BECUnterspannungsinterrupt_ak"),
        bit(kProtection, programming, "QuorixCheckBox_Res1_1", ParamId::Reserved1, 0x02,
            "Senderwege nicht übernehmen bei Modewechsel mit Sender",
            "No change of transmitter range if mode is changed by transmitter", "BitBtn_Res1_1",
            "Senderwege_nicht_uebernehmen_b"),
        bit(kProtection, programming, "QuorixCheckBox_Res1_2", ParamId::Reserved1, 0x04,
            "Langer Piepton nach Einschalten deaktiviert", "Long beep after switch on deactivated",
            "BitBtn_Res1_2", "Langer_Piepton_nach_Einschalte"),
        bit(kProtection, programming, "QuorixCheckBox_Res1_3", ParamId::Reserved1, 0x08,
            "Kurze Pieptöne für Modusbestätigung nach Einschalten deaktiviert",
            "Short beeps for mode confirmation after switch on deactivated", "BitBtn_Res1_3",
            "Kurze_Pieptoene_fuer_Modusbest"),
        bit(kProtection, programming, "QuorixCheckBox_Res1_5", ParamId::Reserved1, 0x20,
            "Keine BEC-Spannung bei Programmierung mit SET-Taster",
            "No-BEC Voltage while programming with SET Button", "BitBtn_Res1_5",
            "Keine_BEC_Spannung_bei_Program"),
        bit(kProtection, programming, "QuorixCheckBox_Res1_6", ParamId::Reserved1, 0x40,
            "Programmerboxfunktion deaktivieren", "Deactivate programmer box", "BitBtn_Res1_6",
            "Programmerboxfunktionen_deakti"),
        bit(kProtection, programming, "QuorixCheckBox_Res1_7", ParamId::Reserved1, 0x80,
            "Alle Werte senden/empfangen", "Send/Receive all values", "BitBtn_Res1_7",
            "Alle_Werte_sendenempfangen"),
        list(kProtection, switchGroup, "SwitchOnOff", ParamId::Switch, V::Switch, "Lab_Switch_Val",
             "L_Switch_Save", "Lab_Switch", "Ein-/Ausschaltfunktion : ", "Switch On/Off : ",
             "BitBtn_SwitchOnOff_Help", "Switch", {u("L_Tempwarning")}),
        plainCheck(kProtection, switchGroup, "CheckB_OnAfterUSB", ParamId::OnAfterUSB,
                   "Shape_OnAfterUSB", "L_OnAfterUSB_Save", "L_SwitchOnAfterUSB", "Schalter AN",
                   "Switch ON"),
        // Transmitter / Mode
        bar(kTransmitter, sender, "FullThrot", ParamId::FullThrottle, 12000, 33000,
            "Lab_FullThrot_Val", "L_FullThrot_Save", "Lab_FullThrot", "Vollgaspunkt : ",
            "Full Throttle : ", "BitBtn_FullThrot_Help", "20_Vollgaspunkt", {u("L_FullThrot")}),
        bar(kTransmitter, sender, "NeutrPoint", ParamId::NeutralPoint, 10000, 20000,
            "Lab_NeutrPoint_Val", "L_NeutrPoint_SAve", "Lab_NeutrPoint",
            "Neutralpunkt : ", "Neutral Point : ", "BitBtn_NeutrPoint_Help", "21_Nullpunktbreite",
            {u("L_NeutralPoint")}),
        bar(kTransmitter, sender, "FullBrakeP", ParamId::FullBrakePoint, 50, 18000,
            "Lab_FullBrakeP_Val", "L_FullBrakeP_Save", "Lab_FullBrakeP",
            "Vollbremspunkt : ", "Full Brake Point : ", "BitBtn_FullBrakePoint_Help",
            "22_Vollbremspunkt", {u("L_FullBrakePoint")}),
        bar(kTransmitter, sender, "NPointWidth", ParamId::NeutralPointWidth, 50, 250,
            "Lab_SensorMode_Val", "L_SensorMode_Save", "Lab_SensorMode",
            "Nullpunktbreite : ", "Neutral Point Width : ", "BitBtn_NeutrPunktWidth_Help",
            "23_Nullpunktbreite", {u("L_NPointWidth")}),
        list(kTransmitter, mode, "ContrMode", ParamId::ControllerMode, V::ControllerMode,
             "Lab_ContrMode_Val", "L_ContrMode_Save", "L_ContrMode",
             "Regler Modus : ", "Controller mode : ", "BitBtn_ControlMode_Help", "24_Modus"),
        // Telemetry: the raw option bytes
        bar(kTelemetry, bytes, "Telem", ParamId::Telemetry, 0, 255, "Lab_Telem_Val", "L_Telem_Save",
            "L_Telem", "Telemetrie :", "Telemetry :", "BitBtn_Telem_Help", ""),
        bar(kTelemetry, bytes, "Reserved", ParamId::Reserved, 0, 200, "Lab_Reserved_Val",
            "L_Reserved_Save", "Lab_Reserved", "Reserviert : ", "Reserved : ",
            "BitBtn_Reserved_Help", "Reserved", {u("Lab_ReservedAdd"), u("Lab_ReservedAdd1")}),
        bar(kTelemetry, bytes, "Reserved1", ParamId::Reserved1, 0, 254, "Lab_Reserved1_Val",
            "L_Reserved1_Save", "Lab_Reserved1",
            "Reserviert 1 : ", "Reserved 1 : ", "BitBtn_Reserved1_Help", "Reserviert_1",
            {u("Lab_Reserved1Add"), u("Lab_Reserved1Add1")}),
        bar(kTelemetry, bytes, "AktDiodeMode", ParamId::Reserved2, 0, 250, "Lab_AktDiodeMode_Val",
            "L_AktDiodeMode_Save", "Lab_AktDiodeMode",
            "Reserviert 2 : ", "Reserved 2 : ", "BitBtn_activeDiodeModeHelp", "Reserved_2"),
        bar(kTelemetry, bytes, "Reserved4", ParamId::Reserved4, 0, 255, "Lab_Reserved4_VAl",
            "L_Reserved4_Save", "L_Reserved4",
            "Reserviert 4 :", "Reserved 4 :", "BitBtn_Reserved4_Help", ""),
        // Telemetry: gearing for the speed telemetry
        bar(kTelemetry, telemData, "TelemPoles", ParamId::Poles, 2, 16, "Lab_TelemPoles_Val",
            "L_TelemPoles_Save", "L_TelemPoles",
            "Polzahl :", "Number of Poles :", "BitBtn_DatenTelemGeschw_Help", "DatenTelemGeschw"),
        bar(kTelemetry, telemData, "TelemPinion", ParamId::Pinion, 10, 50, "Lab_TelemPinion_Val",
            "L_TelemPinion_Save", "L_TelemPinion", "Ritzel :", "Pinion :"),
        bar(kTelemetry, telemData, "TelemMainGear", ParamId::MainGear, 50, 140,
            "Lab_TelemMainGear_Val", "L_TelemMainGear_Save", "L_TelemMainGear",
            "Hauptzahnrad :", "Main Gear :"),
        bar(kTelemetry, telemData, "TelemInternalGear", ParamId::InternGear, 10, 100,
            "Lab_TelemInternalGear_Val", "L_TelemInternalGear_Save", "L_TelemInternalGear",
            "Interne Untersetzung :", "Internal Gear :", "", "", {u("L_TelemInternalGear_Info")}),
        bar(kTelemetry, telemData, "TelemTireDiam", ParamId::TireDiam, 20, 200,
            "Lab_TelemTireDiam_Val", "L_TelemTireDiam_Save", "L_TelemTireDiam",
            "Reifendurchmesser [mm] :", "Tire Diameter [mm] :"),
        bar(kTelemetry, telemData, "TelemOverallGear", ParamId::OverallGear, 50, 110,
            "Lab_TelemOverallGear_Val", "L_TelemOverallGear_Save", "L_TelemOverallGear",
            "Korrekturfaktor [%]:", "Correction factor [%] :"),
        bit(kTelemetry, telemData, "QuorixCheckBox_Res1_0", ParamId::Reserved1, 0x01,
            "Telemetriefunktionen aktivieren", "Telemetry function active", "BitBtn_Res1_0",
            "Telemetriefunktionen_aktiviere"),
        bit(kTelemetry, telemData, "QuorixCheckBox_Telemetrie_0", ParamId::Telemetry, 0x01,
            "Telemetriefunktionen für Programmerbox #3917",
            "Telemetry Functions for Programmer Box #3917"),
        bit(kTelemetry, telemData, "QuorixCheckBox_Telemetrie_1", ParamId::Telemetry, 0x02,
            "Geschwindigkeit in Meilen pro Stunde", "Velocity in mph"),
        bit(kTelemetry, telemData, "QuorixCheckBox_Telemetrie_2", ParamId::Telemetry, 0x04,
            "Digitaler Empfängerimpulseingang", "Digital receiver input"),
        bit(kTelemetry, telemData, "QuorixCheckBox_Telemetrie_7", ParamId::Telemetry, 0x80,
            "Drehzahl / Geschwindigkeit anzeigen", "Show Velocity"),
    };
    // The range labels of two bars do not follow the naming rule.
    for (ControlBinding &b : m_controls) {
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
    addTwins();
}

void BindingTable::addTwins()
{
    struct TwinPlace
    {
        const char *control;
        const char *group;
    };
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
        const int index = [&] {
            for (int i = 0; i < m_controls.size(); ++i)
                if (m_controls[i].control == u(place.control))
                    return i;
            return -1;
        }();
        Q_ASSERT(index >= 0);
        ControlBinding twin = m_controls[index];
        m_controls[index].twin = twin.control + QStringLiteral("_SM");
        twin.twinOf = twin.control;
        twin.page = kLight;
        twin.group = u(place.group);
        twin.control = withSuffix(twin.control);
        twin.valueLabel = withSuffix(twin.valueLabel);
        twin.referenceMarker = withSuffix(twin.referenceMarker);
        twin.minLabel = withSuffix(twin.minLabel);
        twin.maxLabel = withSuffix(twin.maxLabel);
        twin.captionLabel = withSuffix(twin.captionLabel);
        twin.helpButton = withSuffix(twin.helpButton);
        twin.markerHint = false;
        twin.outputs.clear();
        if (twin.twinOf == u("AdvTrackBar_VoltCutOff"))
            twin.outputs = {u("L_VoltCutOff_SM")};
        if (twin.twinOf == u("AdvTrackBar_AmpLimit"))
            twin.outputs = {u("Lab_AmpLimit_NoLimit_SM")};
        if (twin.twinOf == u("AdvTrackBar_SwitchSensor"))
            twin.outputs = {u("L_StartMode_SM")};
        if (twin.twinOf == u("AdvTrackBar_ProNumber")) {
            twin.captionLabel = u("Label5");
            twin.caption = TextPair::both(u("Wirkung neue Bremssoftware"));
        }
        if (twin.twinOf == u("NKR_ComboB_ContrMode")) {
            twin.captionLabel = u("Label3");
            twin.caption = TextPair::both(u("Controller Mode"));
        }
        m_controls.append(twin);
    }
}

const ControlBinding *BindingTable::byControl(const QString &control) const
{
    static const QHash<QString, int> index = [this] {
        QHash<QString, int> h;
        for (int i = 0; i < m_controls.size(); ++i)
            h.insert(m_controls[i].control, i);
        return h;
    }();
    const auto it = index.constFind(control);
    return it == index.cend() ? nullptr : &m_controls[*it];
}

const ControlBinding *BindingTable::byDispatchId(int id) const
{
    for (const ControlBinding &b : m_controls)
        if (b.dispatchId == id && !b.isTwin() && b.kind != ControlKind::BitBox)
            return &b;
    return nullptr;
}

QList<const ControlBinding *> BindingTable::allByDispatchId(int id) const
{
    QList<const ControlBinding *> result;
    for (const ControlBinding &b : m_controls)
        if (b.dispatchId == id && b.kind != ControlKind::BitBox)
            result.append(&b);
    return result;
}

QStringList BindingTable::deliberatelyUnbound()
{
    // Timing is carried in the block but has no control of its own.
    return {QStringLiteral("Timing")};
}
