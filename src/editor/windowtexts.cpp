/*
 * Holds the main window's fixed texts in German and English that belong to no bound control, plus
 * a few functions that build messages from numbers and captions. Most tables are function-local
 * statics, built once on first call and returned by reference. They live until the program ends,
 * so references handed out stay valid. The helpers u, t and same turn UTF-8 literals into QStrings
 * and NamedText entries, and row pairs a drive data caption with a ParamId. The message functions
 * build a new TextPair on every call.
 */
#include "editor/windowtexts.h"

#include "model/parameterid.h"

namespace {
// Literals are decoded as UTF-8, so umlauts and the degree sign come through as written.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

NamedText t(const char *name, const char *german, const char *english)
{
    return {u(name), {u(german), u(english)}};
}

// For widgets whose text is the same in both languages; TextPair::both fills both sides.
NamedText same(const char *name, const char *text)
{
    return {u(name), TextPair::both(u(text))};
}

DriveDataRow row(const char *german, const char *english, int id)
{
    return {{u(german), u(english)}, id};
}
} // namespace

const QList<NamedText> &pageTexts()
{
    // A function-local static is initialised once, on the first call, and C++ makes that first
    // initialisation thread-safe.
    static const QList<NamedText> texts = {
        t("L_VMax", "Geschwindigkeit : ", "Velocity :"),
        t("L_PoleHint", "Achtung : Dieser Wert wird nicht vom Regler gesendet.",
          "Remark : This value is not sending by speed controller"),
        same("BitBtn_StdPolzahl", "S"),
        t("Lab_ReservedAdd", "Temperaturschutz,", "Temperature protection,"),
        t("Lab_ReservedAdd1", "Sensorbetrieb, Bremsmodi, Motortyp",
          "sensor mode, brake mode, motor type"),
        t("Lab_Reserved1Add", "Konfiguration", "Configuration"),
        t("Lab_Reserved1Add1", "Datentransfer, Senderprogrammierung",
          "data transfer, transmitter mode programming"),
        t("L_OverallCalculation", "Gesamtberechnung :", "Overall Calculation :"),
        t("L_OverallGear", "Gesamtuntersetzung :", "Overall Gear Ratio :"),
        t("Lab_mmProUmdrehung", " Weg / Motorumdr. [mm/U] : ", "Rev [mm/R] : "),
        t("HTMLButton_Senderdatenload", "<B>Senderdaten laden</B>", "<B>Load Transmitter Data</B>"),
        t("HTMLButton_Senderdatensave", "<B>Senderdaten speichern</B>",
          "<B>Save Transmitter Data</B>"),
        t("HTMLButton_Senderdatenload_SM", "<B>laden</B>", "<B>Load</B>"),
        t("HTMLButton_Senderdatensave_SM", "<B>speichern</B>", "<B>Save</B>"),
    };
    return texts;
}

const QList<NamedText> &pageHints()
{
    static const QList<NamedText> hints = {
        t("BitBtn_StdPolzahl", "Aktuell Polzahl als Standard merken!",
          "Save actual no. of poles as standard!"),
    };
    return hints;
}

const QList<NamedText> &generalDataTexts()
{
    static const QList<NamedText> texts = {
        t("GroupB_General", "Allgemeines :", "General :"),
        t("Lab_Ort", "Ort :", "Location :"),
        t("Lab_Car", "Fahrzeug :", "Car :"),
        t("Lab_Comment", "Kommentar :", "Comment :"),
        same("Label1", "Motor : "),
        same("Label12", "Datum :"),
        same("L_Firmware_Desc", "Firmware Version :"),
        t("L_gelesen", "Gelesen", "Readout"),
        t("L_Datei", "Datei", "File"),
    };
    return texts;
}

const QList<DriveDataRow> &driveDataInfoRows()
{
    static const QList<DriveDataRow> rows = {
        row("max. Reglertemp. [°C]", "max. controller temp. [°C]", ParamId::MaxESCTemp),
        row("max. Motortemp. [°C]", "max. motor temp. [°C]", ParamId::MaxMotorTemp),
        row("aktuelle Reglertemp. [°C]", "actual controller temp. [°C]", ParamId::ActESCTemp),
        row("aktuelle Motortemp. [°C]", "actual motor temp. [°C]", ParamId::ActMotorTemp),
        row("EEPROM Zähler", "EEPROM counter", ParamId::EEProm),
        row("aktuelle Akkuspannung [V]", "actual battery voltage [V]", ParamId::ActVoltage),
        row("Stromoffset [A]", "Current Offset [A]", ParamId::CurrentOffset),
    };
    return rows;
}

const QList<DriveDataRow> &driveDataByteRows()
{
    static const QList<DriveDataRow> rows = {
        row("abs. max. Reglertemp. [°C]", "abs. max. controller temp. [°C]", ParamId::MaxTempContr),
        row("abs. max. Motortemp. [°C]", "abs. max. motor temp. [°C]", ParamId::MaxTempMotor),
        row("abs. max. Strom [A]", "abs. max. current [A]", ParamId::AbsMaxCurrent),
        row("Entladene Kapazität [mAh]", "Discharged capacity [mAh]", ParamId::DisCapacity),
        row("max. Spannung [V] ", "Max Voltage [V] ", ParamId::MaxVoltage),
        row("HighByte Paritätsinteger", "HighByte Paritätsinteger", ParamId::HighByteParity),
        row("LowByte Paritätsinteger", "LowByte Paritätsinteger", ParamId::LowByteParity),
    };
    return rows;
}

const QList<DriveDataRow> &driveDataSimpleRows()
{
    // Copies rows 0 and 1 of each of the other two tables, so captions and parameters match them
    // exactly. This depends on those tables keeping their temperature rows first, and it calls
    // them, so their statics are built first.
    static const QList<DriveDataRow> rows = {
        driveDataInfoRows()[0],
        driveDataInfoRows()[1],
        driveDataByteRows()[0],
        driveDataByteRows()[1],
    };
    return rows;
}

TextPair referenceMarkerHint()
{
    return {u("Doppelklicken um Wert einzustellen"), u("Double Click for Value Setting")};
}

TextPair typedValueHint()
{
    return {u("Klicken, oder auf dem Schieberegler eine Zahl oder Enter tippen, um den Wert "
              "einzugeben"),
            u("Click, or type a number or Enter on the slider, to type the value")};
}

namespace {
// A caption without its unit: "AMP Limit [A]" names the parameter "AMP Limit".
QString withoutUnit(const QString &caption)
{
    // Strips trailing colons, then a final bracketed unit: " AMP Limit [A] :" becomes "AMP Limit
    // [A]", then "AMP Limit". A '[' at position 0 is left alone, so a caption that is only a unit
    // is not emptied.
    QString name = caption.trimmed();
    while (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    if (name.endsWith(u']')) {
        const qsizetype open = name.lastIndexOf(u'[');
        if (open > 0)
            name = name.left(open).trimmed();
    }
    return name;
}
} // namespace

TextPair typedAboveRangeText(int maximum, const QString &caption)
{
    // For example, maximum 120 with caption "AMP Limit [A] :" gives "120 is the most for AMP
    // Limit".
    const QString limit = QString::number(maximum);
    const QString name = withoutUnit(caption);
    return {limit + u(" ist das Höchste für ") + name, limit + u(" is the most for ") + name};
}

TextPair typedBelowRangeText(int minimum, const QString &caption)
{
    const QString limit = QString::number(minimum);
    const QString name = withoutUnit(caption);
    return {limit + u(" ist das Mindeste für ") + name, limit + u(" is the least for ") + name};
}

TextPair unreachableHint(int rxCount)
{
    // The same count fills the %1 of both languages.
    const QString count = QString::number(rxCount);
    return {u("Der Regler hat beim Lesen nur %1 Bytes gesendet; dieser Wert liegt dahinter und "
              "kann ihm nicht geschrieben werden.")
                .arg(count),
            u("The controller sent only %1 bytes when it was read; this value lies beyond them "
              "and cannot be written to it.")
                .arg(count)};
}

TextPair helpButtonHint()
{
    return {u("Hilfe"), u("Help")};
}

const QStringList &hintedHelpButtons()
{
    static const QStringList names = {
        u("BitBtn_StartAmp_Help"),    u("BitBtn_AmpLimit_Help"),   u("BitBtn_Turbo_Help"),
        u("BitBtn_BrakeMin_Help"),    u("BitBtn_BrakeMax_Help"),   u("BitBtn_AutoBrake_Help"),
        u("BitBtn_FullBrake_Help"),   u("BitBtn_ABS_Help"),        u("BitBtn_RPMLimit_Help"),
        u("BitBtn_Frequency_Help"),   u("BitBtn_Reserved_Help"),   u("BitBtn_MaxReverse_Help"),
        u("BitBtn_SoftStart_Help"),   u("BitBtn_PowerCurve_Help"), u("BitBtn_Autogas_Help"),
        u("BitBtn_SwitchOnOff_Help"), u("BitBtn_Timing_Help"),     u("BitBtn_Receive_Help"),
        u("BitBtn_Send_Help"),
    };
    return names;
}

TextPair cutOffTempContrCaption(int firmwareX10)
{
    // At or above FirmwareLevel::Checksum the byte is captioned as the shutdown temperature; below
    // that level it is a reserved byte.
    if (firmwareX10 >= FirmwareLevel::Checksum)
        return {u("Abschaltemperatur Regler : "), u("Shutdown temperature : ")};
    return {u("Reserviert 3 : "), u("Reserved 3 : ")};
}

QStringList autogasListTexts()
{
    QStringList texts;
    // Entry v reads four times v, followed by "%": "0%" at position 0 up to "36%" at position 9.
    // Positions equal the values.
    for (int value = 0; value < 10; ++value)
        texts.append(QString::number(4 * value) + u'%');
    return texts;
}
