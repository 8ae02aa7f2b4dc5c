/*
 * Builds the fixed entry lists of the editor's list controls in German and English. Where the
 * firmware level passed as firmwareX10 matters, it chooses between an older and a newer variant.
 * The helpers entry and sameText wrap a parameter value with a German/English pair, or with one
 * text for both. Each call assembles a fresh list and returns it by value. An entry's value need
 * not equal its position, so callers find the row of a stored value with indexOfValue rather than
 * using the value as an index.
 */
#include "editor/valuelists.h"
#include "model/parameterid.h"

namespace {
// Pairs a stored parameter value with its German text first, then its English text.
ValueListEntry entry(int value, const QString &german, const QString &english)
{
    return {value, {german, english}};
}

// For texts that read the same in both languages, such as degree figures and mode names.
ValueListEntry sameText(int value, const QString &text)
{
    return {value, TextPair::both(text)};
}

// Three entries whose values equal their positions, 0 to 2.
ValueList powerCurveListOld()
{
    return {
        entry(0, QStringLiteral("0) kein Zusatztiming durch eine Powerkurve"),
              QStringLiteral("0) no additional timing with power curves")),
        entry(1, QStringLiteral("1) softes Zusatztiming für Sport/Stock Motore"),
              QStringLiteral("1) soft additional timing for Sport/Stock motors")),
        entry(2, QStringLiteral("2) hartes Zusatztiming für Sport/Stock Motore"),
              QStringLiteral("2) hard additional timing for Sport/Stock motors")),
    };
}

// Values 0 to 16 get descriptive texts. The loop below adds 17 to 32, so there are 33 entries and
// every value equals its position.
ValueList powerCurveListNew()
{
    // Values 0 to 9 begin with a blank so that the numbers line up.
    ValueList list = {
        entry(0, QStringLiteral(" 0) kein Zusatztiming durch eine Powerkurve"),
              QStringLiteral(" 0) no additional timing with power curves.")),
        entry(1, QStringLiteral(" 1) softes Zusatztiming für modified Motoren"),
              QStringLiteral(" 1) soft additional timing for modified motors")),
        entry(2, QStringLiteral(" 2) hartes Zusatztiming für modified Motoren"),
              QStringLiteral(" 2) hard additional timing for modified motors")),
        entry(3, QStringLiteral(" 3) softes Zusatztiming für 6.5T Motoren"),
              QStringLiteral(" 3) soft additional timing for 6.5T motors")),
        entry(4, QStringLiteral(" 4) hartes Zusatztiming für 6.5T Motoren"),
              QStringLiteral(" 4) hard additional timing for 6.5T motors")),
        entry(5, QStringLiteral(" 5) softestes Zusatztiming 1 für 9.5T - 13.5T Motoren"),
              QStringLiteral(" 5) softest additional timing 1 for 9.5T - 13.5T motors")),
        entry(6, QStringLiteral(" 6) softes Zusatztiming 2 für 9.5T - 13.5T Motoren"),
              QStringLiteral(" 6) soft additional timing 2 for 9.5T - 13.5T motors")),
        entry(7, QStringLiteral(" 7) softes Zusatztiming 3 für 9.5T - 13.5T Motoren"),
              QStringLiteral(" 7) soft additional timing 3 for 9.5T - 13.5T motors")),
        entry(8, QStringLiteral(" 8) mittleres Zusatztiming 1 für 9.5T - 13.5T Motoren"),
              QStringLiteral(" 8) middle additional timing 1 for 9.5T - 13.5T motors")),
        entry(9, QStringLiteral(" 9) mittleres Zusatztiming 2 für 9.5T - 13.5T Motoren"),
              QStringLiteral(" 9) middle additional timing 2 for 9.5T - 13.5T motors")),
        entry(10, QStringLiteral("10) mittleres Zusatztiming 3 für 9.5T - 13.5T Motoren"),
              QStringLiteral("10) middle additional timing 3 for 9.5T - 13.5T motors")),
        entry(11, QStringLiteral("11) hartes Zusatztiming 1 für 9.5T - 13.5T Motoren"),
              QStringLiteral("11) hard additional timing 1 for 9.5T - 13.5T motors")),
        entry(12, QStringLiteral("12) hartes Zusatztiming 2 für 9.5T - 13.5T Motoren"),
              QStringLiteral("12) hard additional timing 2 for 9.5T - 13.5T motors")),
        entry(13, QStringLiteral("13) härtestes Zusatztiming 3 für 9.5T - 13.5T Motoren"),
              QStringLiteral("13) hardest additional timing 3 for 9.5T - 13.5T motors")),
        entry(14,
              QStringLiteral(
                  "14) softes Zusatztiming für 1/12 9.5T - 13.5T Motoren mit 4 Zellen NiMH"),
              QStringLiteral(
                  "14) soft additional timing for 1/12 9.5T - 13.5T motors with 4 cells NiMH")),
        entry(15,
              QStringLiteral(
                  "15) hartes Zusatztiming für 1/12 9.5T - 13.5T Motoren mit 4 Zellen NiMH"),
              QStringLiteral(
                  "15) hard additional timing for 1/12 9.5T - 13.5T motors with 4 cells NiMH")),
        entry(16,
              QStringLiteral(
                  "16) hartes Zusatztiming für 1/12 9.5T - 13.5T Motoren mit 1 LiPo Zelle"),
              QStringLiteral(
                  "16) hard additional timing for 1/12 9.5T - 13.5T motors with 1 LiPo cell")),
    };
    // Produces texts such as "17) unbenutzt" and "17) Not used". They need no leading blank
    // because every generated number has two digits.
    for (int value = 17; value <= 32; ++value)
        list.append(entry(value, QString::number(value) + QStringLiteral(") unbenutzt"),
                          QString::number(value) + QStringLiteral(") Not used")));
    return list;
}

// Ten entries, with values 0 to 9 in position order. Values 6 and 7 are listed with a "do not use"
// text, so indexOfValue still finds a stored 6 or 7.
ValueList frequencyListOld()
{
    return {
        entry(0, QStringLiteral("8 kHz mit regelbarer PWM"), QStringLiteral("8 kc")),
        entry(1, QStringLiteral("8 kHz mit regelbarer Strombegrenzung"),
              QStringLiteral("8 kc with adjustable current drain limit")),
        entry(2, QStringLiteral("16 kHz mit regelbarer PWM"), QStringLiteral("16 kc")),
        entry(3, QStringLiteral("16 kHz mit regelbarer Strombegrenzung"),
              QStringLiteral("16 kc with adjustable current drain limit")),
        entry(4, QStringLiteral("2 kHz mit regelbarer PWM"), QStringLiteral("2 kc")),
        entry(5, QStringLiteral("2 kHz mit regelbarer Strombegrenzung"),
              QStringLiteral("2 kc with adjustable current drain limit")),
        entry(6, QStringLiteral("nicht verwenden"), QStringLiteral("do not use")),
        entry(7, QStringLiteral("nicht verwenden"), QStringLiteral("do not use")),
        entry(8, QStringLiteral("4 kHz mit regelbarer PWM"), QStringLiteral("4 kc")),
        entry(9, QStringLiteral("4 kHz mit regelbarer Strombegrenzung"),
              QStringLiteral("4 kc with adjustable current drain limit")),
    };
}

// Each frequency has a PWM entry with an even value and a current limit entry with the next odd
// value. The pairs are ordered by frequency, so value 2 sits at position 0 and value 0 at position
// 2. Indexing by value would select the wrong entry.
ValueList frequencyListNew()
{
    // Ordered by frequency, not by value; the one-digit kHz texts begin with a blank.
    return {
        entry(2, QStringLiteral("32 kHz mit regelbarer PWM"), QStringLiteral("32 kc")),
        entry(3, QStringLiteral("32 kHz mit regelbarer Strombegrenzung"),
              QStringLiteral("32 kc with adjustable current drain limit")),
        entry(0, QStringLiteral("16 kHz mit regelbarer PWM"), QStringLiteral("16 kc")),
        entry(1, QStringLiteral("16 kHz mit regelbarer Strombegrenzung"),
              QStringLiteral("16 kc with adjustable current drain limit")),
        entry(8, QStringLiteral(" 8 kHz mit regelbarer PWM"), QStringLiteral(" 8 kc")),
        entry(9, QStringLiteral(" 8 kHz mit regelbarer Strombegrenzung"),
              QStringLiteral(" 8 kc with adjustable current drain limit")),
        entry(4, QStringLiteral(" 4 kHz mit regelbarer PWM"), QStringLiteral(" 4 kc")),
        entry(5, QStringLiteral(" 4 kHz mit regelbarer Strombegrenzung"),
              QStringLiteral(" 4 kc with adjustable current drain limit")),
        entry(18, QStringLiteral(" 2 kHz mit regelbarer PWM"), QStringLiteral(" 2 kc")),
        entry(19, QStringLiteral(" 2 kHz mit regelbarer Strombegrenzung"),
              QStringLiteral(" 2 kc with adjustable current drain limit")),
        entry(16, QStringLiteral(" 1 kHz mit regelbarer PWM"), QStringLiteral(" 1 kc")),
        entry(17, QStringLiteral(" 1 kHz mit regelbarer Strombegrenzung"),
              QStringLiteral(" 1 kc with adjustable current drain limit")),
        entry(24, QStringLiteral("0,5  kHz mit regelbarer PWM"), QStringLiteral("0.5 kc")),
        entry(25, QStringLiteral("0,5  kHz mit regelbarer Strombegrenzung"),
              QStringLiteral("0.5 kc with adjustable current drain limit")),
        entry(20, QStringLiteral("0,25 kHz mit regelbarer PWM"), QStringLiteral("0.25 kc")),
        entry(21, QStringLiteral("0,25 kHz mit regelbarer Strombegrenzung"),
              QStringLiteral("0.25 kc with adjustable current drain limit")),
    };
}
} // namespace

ValueList PowerCurveList(int firmwareX10)
{
    // The comparison is >=, so a level equal to FirmwareLevel::Checksum already gets the 33-entry
    // list.
    return firmwareX10 >= FirmwareLevel::Checksum ? powerCurveListNew() : powerCurveListOld();
}

ValueList FrequencyList(int firmwareX10)
{
    // Uses the same threshold as PowerCurveList, so the two lists switch to their new form at the
    // same firmware level.
    return firmwareX10 >= FirmwareLevel::Checksum ? frequencyListNew() : frequencyListOld();
}

ValueList SwitchModeList()
{
    // There is no entry with value 3, so a stored 3 makes indexOfValue return -1 for this list.
    return {
        entry(0, QStringLiteral("Regler immer an"), QStringLiteral("Alway On")),
        entry(1, QStringLiteral("Kurzer Tastendruck AN/AUS"),
              QStringLiteral("Short keypress On/Off")),
        entry(2, QStringLiteral("Nach einstecken des Fahrakkus AN; Kurzer Tastendruck AN/AUS"),
              QStringLiteral("Battery Plug On; Short keypress On/Off")),
        entry(4, QStringLiteral("Nach 16 s Vollbremse oder kurzem Tastendruck AUS"),
              QStringLiteral("Keypress or 16s Full Brake Off")),
        entry(5,
              QStringLiteral(
                  "Kurzer Tastendruck AN / Nach 16s Vollbremse oder kurzem Tastendruck AUS"),
              QStringLiteral("Keypress On / Keypress or 16s Full Brake Off")),
        entry(6,
              QStringLiteral("Einstecken des Fahrakkus AN / Nach 16s Vollbremse oder kurzem "
                             "Tastendruck AUS"),
              QStringLiteral("Battery Plug On / Keypress or 16s Full Brake Off")),
    };
}

ValueList TimingWithSensorsList(int firmwareX10)
{
    // From FirmwareLevel::TimingBits on, value 1 ("max") is listed last, after value 2. Below that
    // level only 0 and 2 exist, so a stored 1 is not found.
    if (firmwareX10 >= FirmwareLevel::TimingBits)
        return {sameText(0, QStringLiteral("+ 0°")), sameText(2, QStringLiteral("+ 30°")),
                sameText(1, QStringLiteral("max"))};
    return {sameText(0, QStringLiteral("0°")), sameText(2, QStringLiteral("30°"))};
}

ValueList ControllerModeList(int firmwareX10)
{
    // The codes are 0 followed by single bits. Mode 1 has code 0, Mode 2 code 1, Mode 3 code 2, up
    // to Mode 9 with code 128.
    static constexpr int codes[] = {0, 1, 2, 4, 8, 16, 32, 64, 128};
    ValueList list;
    // The mode number counts entries and goes up once per code, whatever the code's value.
    int number = 1;
    for (int code : codes)
        list.append(sameText(code, QStringLiteral("Mode ") + QString::number(number++)));
    if (firmwareX10 >= FirmwareLevel::Checksum)
        list.append(sameText(9, QStringLiteral("Mode 10")));
    return list;
}

// Linear search that returns the position of the first entry holding the value. In the new
// frequency list, value 0 is found at position 2. It returns -1 when no entry holds the value.
int indexOfValue(const ValueList &list, int value)
{
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).value == value)
            return i;
    }
    return -1;
}
