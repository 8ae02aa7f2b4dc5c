/*
 * Models the bit dialogs of the five option bytes. The constructor builds the rows for the byte
 * and firmware, splits the value into check marks, sets the timing texts of Reserved and sums the
 * checked weights. That order is required: decompose and applyTimingTexts index m_checked, which
 * buildRows sizes, and recompute reads the marks. Each accepted click repeats the last two steps,
 * so the texts and the value follow the marks. Reserved and Reserved1 begin with a weight-0 row
 * that shows the opposite of one bit, weight 4 in Reserved and weight 128 in Reserved1.
 */
#include "editor/optionbits.h"

#include "model/parameterid.h"

namespace {
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

TextPair tp(const char *german, const char *english)
{
    return {u(german), u(english)};
}

constexpr int kTimingTexts = FirmwareLevel::TimingBits; // 9.0
constexpr int kNewFirmware = FirmwareLevel::Checksum;   // 10.0

// Row i gets weight 1 << i, so eight texts give weights 1 to 128 and no extra row.
QList<OptionBitRow> bitRows(const QList<TextPair> &texts)
{
    QList<OptionBitRow> rows;
    for (int bit = 0; bit < texts.size(); ++bit)
        rows.append({texts.at(bit), 1 << bit});
    return rows;
}

// Eight generic texts numbered from first; the Telemetry byte overwrites three of them.
QList<TextPair> numberedTexts(int first)
{
    QList<TextPair> texts;
    for (int bit = 0; bit < 8; ++bit)
        texts.append({QStringLiteral("Wert %1").arg(bit + first),
                      QStringLiteral("Value %1").arg(bit + first)});
    return texts;
}
} // namespace

QString OptionBitTrackBar(int dispatchId)
{
    switch (dispatchId) {
    case ParamId::Reserved:
        return QStringLiteral("AdvTrackBar_Reserved");
    case ParamId::Reserved2:
        return QStringLiteral("AdvTrackBar_AktDiodeMode");
    case ParamId::Reserved1:
        return QStringLiteral("AdvTrackBar_Reserved1");
    case ParamId::Telemetry:
        return QStringLiteral("AdvTrackBar_Telem");
    case ParamId::Reserved4:
        return QStringLiteral("AdvTrackBar_Reserved4");
    // Any other id has no bar, and this empty name is what HasOptionBitDialog tests.
    default:
        return {};
    }
}

bool HasOptionBitDialog(int dispatchId)
{
    return !OptionBitTrackBar(dispatchId).isEmpty();
}

OptionBitModel::OptionBitModel(int dispatchId, int firmwareX10, int value)
    : m_id(dispatchId), m_firmware(firmwareX10)
{
    buildRows();
    decompose(value);
    applyTimingTexts();
    recompute();
}

TextPair OptionBitModel::title() const
{
    switch (m_id) {
    case ParamId::Reserved:
        return tp("Einstellungen für Reserviert", "Settings for Reserved");
    case ParamId::Reserved2:
        return tp("Einstellungen für Reserviert 2", "Settings for Reserved 2");
    case ParamId::Reserved1:
        return tp("Einstellungen für Reserved 1", "Settings for Reserved 1");
    case ParamId::Telemetry:
        return tp("Einstellungen für Telemetrie", "Settings for Telemetry");
    case ParamId::Reserved4:
        return tp("Einstellungen für Reserved 4", "Settings for Reserved 4");
    default:
        return {};
    }
}

TextPair OptionBitModel::header() const
{
    if (m_id == ParamId::Reserved)
        return tp("Einstellungen für Temperaturschutz, Sensorbetrieb, Bremsmodi und Motortyp",
                  "Setup for temp protection, sensor mode, brake mode and motor type");
    if (m_id == ParamId::Reserved1)
        return tp("Konfiguration Datentransfer / Senderprogrammierung",
                  "Configuration data transfer / transmitter programming");
    return {};
}

bool OptionBitModel::hasHeader() const
{
    return m_id != ParamId::Reserved2;
}

void OptionBitModel::buildRows()
{
    // Firmware 10.0 and above changes three Reserved2 texts and enables four Reserved1 rows.
    const bool newFirmware = m_firmware >= kNewFirmware;
    switch (m_id) {
    case ParamId::Reserved:
        // Nine rows: the weight-0 mirror row, which cannot toggle, and then weights 1 to 128; rows
        // 4 and 7 (weights 8 and 64) start without text because applyTimingTexts fills them.
        m_rows = {{TextPair{}, 0, false},
                  {tp("Temperaturschutz aus (Garantie erlischt)",
                      "Temperature protection off (Loose warranty)"),
                   1},
                  {tp("Rückwärtsmodus 1", "Reverse Mode 1"), 2},
                  {tp("Rückwärtsmodus 2", "Reverse Mode 2"), 4},
                  {TextPair{}, 8},
                  {tp("Neue Bremssoftware", "New brake software"), 16},
                  {tp("Spezielle Bremssoftware für die Automatikbremse",
                      "New brake software for autobrake"),
                   32},
                  {TextPair{}, 64},
                  {tp("Strombegrenzung für Bremse aus", "Current limit for brake off"), 128}};
        break;
    case ParamId::Reserved2:
        m_rows = bitRows(
            {newFirmware
                 ? tp("Manuelle Motortypenkonfiguration", "Motor type configuration manually")
                 : tp("Aktiv Diode Modus", "Active diode mode"),
             newFirmware ? tp("Bürstenmotor", "Brushed Motor")
                         : tp("Doppelte aktive Diodenzeit", "Double active diode time"),
             newFirmware ? tp("Motorkonfig. 3+4 vorwärts/bremse/rückwärts ",
                              "Motor config. 3+4 forward/brake/reverse")
                         : tp("Stromabhängige Diodenzeit", "Current dependent diode time"),
             tp("Variables abhängiges Timing", "Variable dependence timing"),
             tp("Zusatztiming nur bei Vollgas", "Additional timing only at full throttle"),
             tp("Motordrehrichtung umkehren", "Reverse motor rotation"),
             TextPair::both(newFirmware ? u("Timingsoftware 7.1...7.x") : u("Timingsoftware 7.1")),
             newFirmware ? tp("Hallsensoreingänge invertiert (nicht benutzen)",
                              "Hall sensor input inverted (do not use)")
                         : tp("BEC Spannung für Datenübertragung", "BEC for sending datas")});
        break;
    case ParamId::Reserved1: {
        // Before 10.0 these rows show "---" and cannot toggle, but they keep their weight, so
        // decompose still checks them and recompute keeps their bits in the value.
        const auto newOnly = [&](const char *german, const char *english, int weight) {
            return newFirmware ? OptionBitRow{tp(german, english), weight}
                               : OptionBitRow{TextPair::both(QStringLiteral("---")), weight, false};
        };
        m_rows = {
            {tp("Nur Standardwerte senden/empfangen", "Send/Receive only standard values"), 0},
            newOnly("Telemetriefunktionen aktivieren", "Telemetrie funtion active", 1),
            {tp("Senderwege NICHT übernehmen, bei Modewechsel\nmit \"SET\" Taste und Sender.",
                "Do NOT accept transmitter range if mode changes\nby \"SET\" Button and "
                "transmitter"),
             2, true, 34},
            {tp("Langer Piepton nach Einschalten deaktiviert",
                "Long peep after switch on deactivated"),
             4},
            {tp("Kurze Pieptöne für Modusbestätgung\nnach Einschalten deaktiviert",
                "Short beeps for mode confirmation\nafter switch on deactivated"),
             8, true, 34},
            newOnly("BEC-Unterspannungsinterrupt aktiv", "BEC-Undervoltage interrupt aktiv", 16),
            newOnly("Keine BEC-Spannung bei Programmierung mit SET-Taster",
                    "No BEC-Voltage while programming with SET button", 32),
            newOnly("Programmerboxabfrage deaktivieren", "Deactivate programmer box", 64),
            {tp("Erweiterte Werte senden/empfangen", "Send/Receive advanced values"), 128}};
        break;
    }
    case ParamId::Telemetry: {
        QList<TextPair> texts = numberedTexts(1);
        texts[0] =
            tp("Telemetriefunktion für Programmer Box #3917", "Telemetry for programmer box #3917");
        texts[1] = tp("Geschwindigkeit in Meilen pro Stunde", "Velocity in Miles per Hour");
        texts[7] = tp("Geschwindigkeit anzeigen", "Show velocity");
        m_rows = bitRows(texts);
        break;
    }
    case ParamId::Reserved4:
        m_rows = bitRows(numberedTexts(1));
        break;
    default:
        break;
    }
    // Every mark starts unchecked; an id without a dialog gets no rows at all.
    m_checked = QList<bool>(m_rows.size(), false);
}

void OptionBitModel::decompose(int value)
{
    // From the last row to the first, as the weights fall: each weight that still fits.
    const int first = m_id == ParamId::Reserved1 ? 1 : 0;
    int rest = value;
    // A greedy split from the highest weight down; for 150 on Reserved: 128 fits (rest 22), 64 and
    // 32 do not, 16 fits (rest 6), 8 does not, 4 and 2 fit, leaving rows 8, 5, 3 and 2 checked. A
    // value above 255 checks every bit row, and the surplus no row takes is lost, so value() gives
    // 255; a negative value checks nothing.
    for (int i = rowCount() - 1; i >= first; --i) {
        const int weight = m_rows.at(i).weight;
        if (weight > 0 && rest >= weight) {
            m_checked[i] = true;
            rest -= weight;
        }
    }
    // The mirror row is set only after the loop because it depends on the bit it mirrors.
    if (m_id == ParamId::Reserved)
        m_checked[0] = !m_checked[3];
    else if (m_id == ParamId::Reserved1)
        m_checked[0] = !m_checked[8];
}

void OptionBitModel::applyTimingTexts()
{
    if (m_id != ParamId::Reserved)
        return;
    const bool newer = m_firmware >= kTimingTexts;
    // With both timing bits set, rows 4 and 7 share one text; otherwise row 4 keeps a fixed text
    // and row 7 takes the one for its firmware (9.0 and above or below).
    if (m_checked[4] && m_checked[7]) {
        const TextPair both =
            newer ? tp("Timing 1 bis Timing 2 bis max. Timing)",
                       "Timing 1 to Timing 2 up to max Timing)")
                  : tp("Timing nach Spezialeinstellungen bis +60° (Timing 1 - Umschaltdrehzahl, "
                       "dann Timing 2)",
                       "Timing according to special settings up to +60° (Timing 1 - Switching "
                       "Point RPM, then Timing 2)");
        m_rows[4].text = both;
        m_rows[7].text = both;
        return;
    }
    m_rows[4].text = tp("Timing nach Spezialeinstellungen bis +30° (Umschaltdrehzahl + Timing 1)",
                        "Timing according to special settings up to +30° (Switching Point RPM + "
                        "Timing 1)");
    m_rows[7].text = newer ? tp("Timing 1 bis max. Timing", "Timing 1 up to max Timing")
                           : tp("Timing nach Spezialeinstellungen bis +45° (Umschaltdrehzahl + "
                                "Timing 2)",
                                "Timing according to special settings up to +45° (Switching "
                                "Point RPM + Timing 2)");
}

bool OptionBitModel::click(int index, bool on)
{
    // The rows that cannot toggle are the Reserved mirror row and the "---" rows of Reserved1.
    if (index < 0 || index >= rowCount() || !m_rows.at(index).toggles)
        return false;
    m_checked[index] = on;
    // In Reserved only row 3 drives the mirror row; in Reserved1 rows 0 and 8 drive each other, so
    // they always stay opposite.
    if (m_id == ParamId::Reserved && index == 3)
        m_checked[0] = !on;
    if (m_id == ParamId::Reserved1 && index == 0)
        m_checked[8] = !on;
    if (m_id == ParamId::Reserved1 && index == 8)
        m_checked[0] = !on;
    // The timing texts are set again because a click on row 4 or row 7 changes which texts apply.
    applyTimingTexts();
    recompute();
    return true;
}

void OptionBitModel::recompute()
{
    m_value = 0;
    // The mirror rows weigh 0, so checking them never changes the sum.
    for (int i = 0; i < rowCount(); ++i)
        if (m_checked.at(i))
            m_value += m_rows.at(i).weight;
}

TextPair OptionBitModel::valueText() const
{
    return {QStringLiteral("Wert : %1").arg(m_value), QStringLiteral("Value : %1").arg(m_value)};
}
