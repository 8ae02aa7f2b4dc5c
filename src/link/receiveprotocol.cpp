/*
 * Receives one parameter block from the controller and hands it to the data object and the view.
 * Serial bytes flow from HandleReceived to HandleByte, which tracks the firmware preamble, catches
 * a resent preamble, opens or restarts the block on the start byte, and stores data bytes through
 * handleDataByte. The stopwatch is restarted after every byte it takes, so its elapsed time is
 * always the silence since the last one. The poll timer checks that silence and calls AfterRead,
 * which unpacks, logs and judges the block. PrepareRead must run first, since it sets m_active;
 * AfterRead, CancelRead and portRemoved clear it.
 */
#include "link/receiveprotocol.h"
#include "model/parameterid.h"

#include "base/language.h"
#include "base/prompt.h"
#include "link/controllerblock.h"
#include "link/linksession.h"
#include "link/linkview.h"
#include "link/tserial.h"
#include "model/tobject_quorix.h"

#include <QDateTime>

namespace {

// The two preamble markers that come before the firmware byte; StartByte (251) is declared in the
// header.
constexpr quint8 Marker253 = 253;
constexpr quint8 Marker252 = 252;

QString nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// Turns the firmware byte into text: 72 gives "7.2", and 0, when no preamble arrived, gives "0.0".
QString firmwareText(int x10)
{
    return QString::number(x10 / 10.0, 'f', 1);
}

} // namespace

// A null stopwatch is replaced by the real clock. m_read is a reference to link.Read, so the read
// state is shared with the link session rather than held here.
ReceiveProtocol::ReceiveProtocol(TObject_Quorix &data, LinkSession &link, TSerial &serial,
                                 LinkView &view, std::unique_ptr<Stopwatch> stopwatch,
                                 QObject *parent)
    : QObject(parent), m_data(data), m_link(link), m_read(link.Read), m_serial(serial),
      m_view(view),
      m_stopwatch(stopwatch ? std::move(stopwatch) : std::make_unique<ElapsedStopwatch>())
{
    // The poll period sets how finely the end of a block is seen: the silence can be overshot by
    // up to one period.
    m_pollTimer.setInterval(PollMs);
    // A coarse timer may tick up to 5 ms off its period, which the end of a block would add to
    // the wait before the window shows it.
    m_pollTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_pollTimer, &QTimer::timeout, this, &ReceiveProtocol::PollTimerTick);
    // Every arrival on the port goes through HandleReceived; a vanished port is handled by
    // portRemoved.
    connect(&m_serial, &TSerial::RxChar, this, &ReceiveProtocol::HandleReceived);
    connect(&m_serial, &TSerial::COMRemoved, this, &ReceiveProtocol::portRemoved);
    // Single-shot, so the live log window opens once for each block start rather than repeatedly.
    m_showLogTimer.setSingleShot(true);
    m_showLogTimer.setInterval(ShowLogDelayMs);
    connect(&m_showLogTimer, &QTimer::timeout, this, [this] { m_view.showLog(); });
}

ReceiveProtocol::~ReceiveProtocol() = default;

void ReceiveProtocol::SetStopwatch(std::unique_ptr<Stopwatch> stopwatch)
{
    m_stopwatch = stopwatch ? std::move(stopwatch) : std::make_unique<ElapsedStopwatch>();
}

// Resets every flag and counter and sizes the three per-position arrays to the table's block
// length. RxPos starts at -1 so that the first data byte is stored at 0. It always returns true.
bool ReceiveProtocol::PrepareRead()
{
    m_read.BlockComplete = false;
    m_read.RxSum = 0;
    m_data.Marker253 = m_data.Marker252 = m_data.Fw61Detected = false;
    m_data.FirmwareX10 = 0;
    const int length = m_data.ParamTable.BlockLength();
    m_read.RxBytes = TDynamicByteArray(length, 0);
    m_read.RxFlags = TDynamicBoolArray(length, false);
    m_read.RxTimes = TDynamicFloatArray(length, 0.0);
    m_read.RxCount = 0;
    m_read.RxPos = -1;
    m_read.Reading = false;
    m_held253 = false;
    m_resendPreamble = false;
    m_active = true;
    return true;
}

void ReceiveProtocol::HandleReceived()
{
    const QByteArray bytes = m_serial.ReadString();
    for (const char c : bytes) {
        // A completed block closes the port; anything still queued is not ours.
        if (!m_active)
            return;
        // A byte can complete the block through AfterRead, which clears m_active, so m_active is
        // checked again before each byte.
        HandleByte(quint8(c));
    }
    // The poll keeps its period but counts from the latest bytes, so the tick that finds the
    // silence long enough comes right at its end, not up to a whole period later.
    if (m_active && m_read.Reading && m_pollTimer.isActive())
        m_pollTimer.start();
}

void ReceiveProtocol::startBlock(bool restart)
{
    if (restart) {
        m_view.logLine(QString());
        m_view.logLine(pickText(QStringLiteral("Zeitüberschreitung! -> Starte neu..."),
                                  QStringLiteral("Timeout! -> Restart...")));
        m_view.logLine(QString());
        m_view.logLine(pickText(QStringLiteral(" 0) First Byte empfangen : "),
                                  QStringLiteral("0) Receive First Byte")) +
                         nowText());
        // On a restart the arrays are rebuilt, so no byte of the broken block survives into the
        // new one.
        const int length = m_data.ParamTable.BlockLength();
        m_read.RxBytes = TDynamicByteArray(length, 0);
        m_read.RxFlags = TDynamicBoolArray(length, false);
        m_read.RxTimes = TDynamicFloatArray(length, 0.0);
        m_read.Reading = false;
        m_read.BlockComplete = false;
    }
    m_read.RxCount = 0;
    m_read.RxPos = -1;
    m_view.setReadPhase(ReadPhase::Reading);
    // Fw61Detected is only ever set here and is cleared only by PrepareRead, so once both markers
    // have been seen it stays true for later restarts.
    if (m_data.Marker253 && m_data.Marker252)
        m_data.Fw61Detected = true;
    m_read.Reading = true;
    m_pollTimer.start();
    m_view.setReadAllowed(false);
    m_view.setPortFixAllowed(false);
    m_view.setLogFirmware(QStringLiteral("---"));
    if (m_data.Fw61Detected)
        m_view.logLine(pickText(QStringLiteral("Firmware >= 6.1 wurde erkannt!"),
                                  QStringLiteral("Detect Firmware >= 6.1")) +
                         QStringLiteral(" : ") + firmwareText(m_data.FirmwareX10));
    m_view.logLine(pickText(QStringLiteral(" 0) First Byte empfangen : "),
                              QStringLiteral("0) Receive First Byte : ")) +
                     nowText());
    // The running sum counts only the bytes of the current block.
    m_read.RxSum = 0;
    if (m_link.LiveLog)
        m_showLogTimer.start();
    Q_EMIT BlockStarted();
}

void ReceiveProtocol::HandleByte(quint8 b)
{
    // Bytes that arrive while the link is writing are discarded entirely, preamble tracking
    // included.
    if (m_link.Writing)
        return;

    // Preamble: 253, 252, then the firmware byte.
    if (!m_read.Reading) {
        // Outside a block, a 252 counts only after a 253. Once both have been seen, every byte
        // other than the start byte overwrites FirmwareX10, so the last one wins. For example,
        // 253, 252, 72, 251 leaves FirmwareX10 at 72 and then starts the block.
        if (b == Marker253)
            m_data.Marker253 = true;
        else if (b == Marker252 && m_data.Marker253)
            m_data.Marker252 = true;
        else if (m_data.Marker253 && m_data.Marker252 && b != StartByte)
            m_data.FirmwareX10 = b;
    }

    // Inside a block the resend rule comes first, so a held 253 or a resent firmware byte never
    // reaches the data.
    if (m_read.Reading && takeResendPreamble(b))
        return;

    // Inside a block, a start byte restarts the block only after more than 1.5 s of silence or at
    // the end of a resent preamble. Outside a block it always starts one.
    if (b == StartByte) {
        const bool paused = m_stopwatch->elapsedSeconds() > RestartSeconds;
        if (m_read.Reading && (paused || m_resendPreamble))
            startBlock(true);
        else if (!m_read.Reading)
            startBlock(false);
        m_resendPreamble = false;
        // A 251 within a block is dropped: the value is reserved for the start byte.
        m_stopwatch->restart();
        return;
    }
    if (!m_read.Reading)
        return;
    handleDataByte(b);
}

// A controller that resends after a broken block sends its firmware preamble again. After a
// pause, 253 then 252 start that preamble, so neither it nor its firmware byte is taken as
// data. Returns true when b was taken by this rule.
bool ReceiveProtocol::takeResendPreamble(quint8 b)
{
    // While a resent preamble runs, each byte other than 251 is its firmware byte. The 251 itself
    // falls back to HandleByte, which restarts the block because m_resendPreamble is still set.
    if (m_resendPreamble) {
        if (b == StartByte)
            return false;
        m_data.FirmwareX10 = b;
        m_stopwatch->restart();
        return true;
    }
    if (m_held253) {
        m_held253 = false;
        if (b == Marker252) {
            m_resendPreamble = true;
            m_data.Marker253 = m_data.Marker252 = true;
            m_stopwatch->restart();
            return true;
        }
        // Not a preamble after all: the 253 was data.
        handleDataByte(Marker253);
        return false;
    }
    // A 253 after a pause is held rather than stored, because only the next byte shows whether it
    // opens a preamble.
    if (b == Marker253 && m_stopwatch->elapsedSeconds() > RestartSeconds) {
        m_held253 = true;
        m_stopwatch->restart();
        return true;
    }
    return false;
}

void ReceiveProtocol::handleDataByte(quint8 b)
{
    // The count and the sum grow even past the block's end, so judgeBlock can report a wrong
    // count. The sum wraps at 16 bits: 65500 + 100 gives 64.
    ++m_read.RxCount;
    ++m_read.RxPos;
    m_read.RxSum = quint16(m_read.RxSum + b);
    const int pos = m_read.RxPos;
    if (pos >= m_read.RxBytes.size()) {
        // Beyond the block: only counted.
        m_view.pulseTransfer();
        m_stopwatch->restart();
        return;
    }
    m_read.RxBytes[pos] = b;
    m_read.RxFlags[pos] = true;
    // Because the stopwatch is restarted after every taken byte, this records the silence before
    // this byte; for the first data byte, that is the silence since the start byte.
    m_read.RxTimes[pos] = m_stopwatch->elapsedSeconds();
    m_view.pulseTransfer();
    bool isHigh = true;
    bool logRaw = false;
    // EntryAtPosition names the table entry for this position and sets isHigh; StoreReceivedByte
    // may set logRaw.
    const int entry = m_data.ParamTable.EntryAtPosition(pos, isHigh);
    m_data.ParamTable.StoreReceivedByte(entry, b, logRaw, isHigh);
    if (m_link.LiveLog)
        LogByte(pos, entry, logRaw, isHigh);
    // The restart comes last, so the elapsed time measures the silence after this byte.
    m_stopwatch->restart();
}

bool ReceiveProtocol::IsBlockComplete() const
{
    const double silence = m_stopwatch->elapsedSeconds();
    // Blocks of at most ShortLength bytes wait the fixed 2.5 s. Longer ones wait the read state's
    // SilenceLimit, so a 2 s pause can end a long block but not a short one.
    if (m_read.RxCount <= ControllerBlock::ShortLength)
        return silence > ShortSilenceSeconds;
    return silence > m_read.SilenceLimit;
}

void ReceiveProtocol::PollTimerTick()
{
    if (m_active && m_read.Reading && IsBlockComplete())
        AfterRead();
}

void ReceiveProtocol::AfterRead()
{
    // m_active is cleared before anything else, so bytes still queued in HandleReceived are
    // dropped and not added to the unpacked block.
    m_pollTimer.stop();
    m_active = false;
    m_view.setReadAllowed(true);
    m_view.setPortFixAllowed(true);
    m_view.setTransferActive(false);
    m_read.Reading = false;
    m_read.BlockComplete = true;
    // The unpack comes before the temperature check because that check reads TempExceeded, which
    // the unpacked data set.
    m_data.Unpack(m_read.RxBytes);

    if (m_data.TempExceeded) {
        m_view.setTemperatureExceeded(true);
        prompt().warn(
            pickText(QStringLiteral("Achtung!\nMaximal zulässige Temperatur wurde überschritten"),
                     QStringLiteral("Warning!\nTemperature exceeds maximum")));
    } else {
        m_view.setTemperatureExceeded(false);
    }

    m_view.dataChanged();
    m_view.setFirmware(firmwareText(m_data.ParamTable.GetValue(ParamId::Firmware)));
    m_view.setReadPhase(ReadPhase::Idle);
    m_view.setWriteAllowed(true);

    // The port is closed after each block; a new read has to open it and call PrepareRead again.
    m_serial.SetActive(false);
    m_view.setPortOpen(false);
    m_view.controllerAnswered();
    m_view.portsChanged(true);

    // Without the live log, the received bytes are logged all at once here.
    if (!m_link.LiveLog)
        LogAllBytes();
    judgeBlock();
    Q_EMIT ReadFinished();
}

void ReceiveProtocol::judgeBlock()
{
    const int count = m_read.RxCount;
    // Every block that arrived whole says so, the full block of today's controllers too.
    if (ControllerBlock::isWhole(m_read.RxBytes, count)) {
        m_view.showStatus(statusMarkup(
            pickText(QStringLiteral("Daten wurden empfangen!"), QStringLiteral("Got data!"))));
    } else if (count == ControllerBlock::Length) {
        // value() gives 0 for a position outside the array.
        const quint8 high = m_read.RxBytes.value(ControllerBlock::ChecksumHigh);
        const quint8 low = m_read.RxBytes.value(ControllerBlock::ChecksumLow);
        // The expected bytes are derived from this sum: 1000 gives a low byte of 232 (1000 % 256)
        // and a high byte of 3 (1000 / 256).
        const quint16 sum = ControllerBlock::checksum(m_read.RxBytes);
        prompt().error(
            pickText(QStringLiteral("Achtung : Daten wurden fehlerhaft empfangen (Parity Check)!\n"
                                    "Senden dieser Daten kann zu falschen Einstellungen führen...\n"
                                    "LowByte (Soll) : ") +
                         QString::number(sum % 256) + QStringLiteral(" -> LowByte von Regler : ") +
                         QString::number(low) + QStringLiteral("\nHighByte (Soll) : ") +
                         QString::number(sum / 256) + QStringLiteral(" -> HighByte von Regler : ") +
                         QString::number(high),
                     QStringLiteral("Warning : Data received incorrect (Parity Check)!\n"
                                    "If you send these data to controller it is possible that the "
                                    "controller not works...")));
    } else {
        prompt().error(
            pickText(QStringLiteral("Achtung : Anzahl der empfangenen Daten stimmt nicht!\n"
                                    "Senden dieser Daten kann zu falschen Einstellungen führen..."),
                     QStringLiteral("Warning : Incorrect number of data readed!\n"
                                    "If you send these data to controller it is possible that the "
                                    "controller not works...")));
    }
    // This check is made apart from the count and checksum outcome. A block without a preamble is
    // compared with FirmwareX10 at 0.
    if (m_data.FirmwareX10 < TObject_Quorix::OldestSupportedFirmware)
        prompt().error(pickText(
            QStringLiteral("Achtung : Das MV Quorix Tool QII ist nur für Regler mit einer "
                           "Mindestversionsnummer von 7.2 geignet\n"
                           "Senden dieser Daten kann zu falschen Einstellungen führen..."),
            QStringLiteral("Warning : The MV Quorix Tool QII is only for controllers with a "
                           "minimum version of 7.2!\n"
                           "If you send these data to controller it is possible that the "
                           "controller not works...")));
}

// Only the receive state is stopped; the view and the data are left as they are.
void ReceiveProtocol::CancelRead()
{
    m_pollTimer.stop();
    m_active = false;
    m_read.Reading = false;
}

void ReceiveProtocol::portRemoved()
{
    if (!m_active)
        return;
    // A block that had arrived whole is taken as if the silence had ended it.
    if (m_read.Reading && ControllerBlock::isWhole(m_read.RxBytes, m_read.RxCount)) {
        AfterRead();
        return;
    }
    CancelRead();
    if (m_backup)
        m_data.CopyFrom(*m_backup);
    m_view.setReadAllowed(true);
    m_view.setPortFixAllowed(true);
    m_view.setTransferActive(false);
    m_view.setPortOpen(false);
    m_view.setReadPhase(ReadPhase::Idle);
    m_view.dataChanged();
    // The device named with the number: a port given by its path is known by that path.
    const QString device = m_serial.DevicePath();
    // With port 3 and an empty device path, this gives just "COM3".
    const QString port = QStringLiteral("COM") + QString::number(m_serial.COMPort()) +
                         (device.isEmpty() ? QString() : QStringLiteral(" (") + device + u')');
    prompt().error(pickText(QStringLiteral("Die Verbindung zum Regler wurde unterbrochen: ") +
                                port + QStringLiteral(" ist nicht mehr vorhanden.\n") +
                                QStringLiteral("Die bisherigen Daten wurden wiederhergestellt."),
                            QStringLiteral("The connection to the controller was lost: ") + port +
                                QStringLiteral(" is no longer present.\n") +
                                QStringLiteral("The previous data have been restored.")));
    Q_EMIT ReadAborted();
}

// The entry number is right-justified to two places, so 5 becomes " 5". The time has four
// decimals, and a position outside RxTimes reads as 0.
QString ReceiveProtocol::logLine(int position, int entry, quint16 value,
                                 const QString &ending) const
{
    const TBaseDat &e = m_data.ParamTable.Table.at(entry);
    return QString::number(e.Number).rightJustified(2) + QStringLiteral(") ") + e.DisplayName +
           QStringLiteral(" : ") + TObject_QuorixBaseDat::PadNumber(value) +
           QStringLiteral("; TimeDiff : ") +
           QString::number(m_read.RxTimes.value(position), 'f', 4) + ending;
}

void ReceiveProtocol::LogByte(int position, int entry, bool logRaw, bool isHigh)
{
    // Entries outside the table, including -1, are skipped silently.
    if (entry < 0 || entry >= m_data.ParamTable.Table.size())
        return;
    const TBaseDat &e = m_data.ParamTable.Table.at(entry);
    if (e.Id == ParamId::Firmware)
        m_view.setLogFirmware(firmwareText(e.Value));
    const QString s = QStringLiteral(" s");
    // Raw entries show the received byte. One-byte entries show HighByte. Two-byte entries show
    // the high byte at its position; at the low byte they show the low byte and then the assembled
    // value.
    if (logRaw)
        m_view.logLine(logLine(position, entry, m_read.RxBytes.value(position), s));
    else if (e.Size == 1)
        m_view.logLine(logLine(position, entry, e.HighByte, s));
    else if (isHigh)
        m_view.logLine(logLine(position, entry, e.HighByte, QStringLiteral(" s (HighByte)")));
    else {
        m_view.logLine(logLine(position, entry, e.LowByte, QStringLiteral(" s (LowByte)")));
        m_view.logLine(logLine(position, entry, e.Value, s));
    }
}

void ReceiveProtocol::LogAllBytes()
{
    // The last position is bounded by both the count and the array: 80 bytes into 77 slots logs
    // positions 0 to 76.
    const int last = qMin(m_read.RxCount, int(m_read.RxBytes.size())) - 1;
    for (int pos = 0; pos <= last; ++pos) {
        bool isHigh = true;
        const int entry = m_data.ParamTable.EntryAtPosition(pos, isHigh);
        if (entry < 0)
            continue;
        const quint8 id = m_data.ParamTable.Table.at(entry).Id;
        // Switch and Reserved1 entries are logged as the raw byte received.
        LogByte(pos, entry, id == ParamId::Switch || id == ParamId::Reserved1, isHigh);
    }
}
