/*
 * Sends the edited settings as one frame of single bytes, paced by a timer. Start builds the whole
 * frame up front as Steps, each byte paired with the log lines to print once it has gone out. It
 * also notes which writable entries the frame leaves out and sends the first byte; sendNext then
 * sends one step per timer round until the frame ends or a byte fails. finish settles the outcome:
 * on success it snapshots the data but keeps the old reference for the entries left out, and on
 * failure it may show FailureText. In both cases it clears Writing and emits WriteFinished.
 */
#include "link/transmitprotocol.h"

#include "base/language.h"
#include "base/prompt.h"
#include "link/framecontent.h"
#include "link/linksession.h"
#include "link/linkview.h"
#include "link/tserial.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QDateTime>
#include <QEventLoop>

namespace {

// Below this much of the interval left, the next byte waits on a zero timer rather than
// on a whole millisecond.
constexpr qint64 FineWaitNs = 1'000'000;

// For entry 7 this gives " 7) " followed by the display name and " : ".
QString entryHead(const TBaseDat &entry)
{
    return QString::number(entry.Number).rightJustified(2) + QStringLiteral(") ") +
           entry.DisplayName + QStringLiteral(" : ");
}

} // namespace

TransmitProtocol::TransmitProtocol(TObject_Quorix &data, LinkSession &link, TSerial &serial,
                                   LinkView &view, QObject *parent)
    : QObject(parent), m_data(data), m_link(link), m_serial(serial), m_view(view)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &TransmitProtocol::sendNext);
}

TransmitProtocol::~TransmitProtocol()
{
    if (m_running)
        m_link.Writing = false;
}

void TransmitProtocol::appendEntry(QList<Step> &frame, int position, int &counted) const
{
    // value() rather than at(): a position past the end of the table yields a default-constructed
    // entry.
    const TBaseDat entry = m_data.ParamTable.Table.value(position);
    if (!entry.Writable)
        return;
    const QString head = entryHead(entry);
    // A one-byte entry sends the low byte of Value; a two-byte entry sends HighByte then LowByte,
    // with all three log lines after the low byte.
    if (entry.Size == 1) {
        frame.append({quint8(entry.Value & 0xFF),
                      true,
                      {head + TObject_QuorixBaseDat::PadNumber(entry.Value)}});
        ++counted;
        return;
    }
    frame.append({entry.HighByte, true, {}});
    frame.append(
        {entry.LowByte,
         true,
         {head + TObject_QuorixBaseDat::PadNumber(entry.HighByte) + QStringLiteral(" (HighByte)"),
          head + TObject_QuorixBaseDat::PadNumber(entry.LowByte) + QStringLiteral("  (LowByte)"),
          head + TObject_QuorixBaseDat::PadNumber(entry.Value)}});
    counted += 2;
}

QList<TransmitProtocol::Step> TransmitProtocol::buildFrame() const
{
    QList<Step> frame;
    frame.append({StartByte, true, {}});
    int counted = 0; // data bytes after the start byte
    // Fixed bytes fill table positions 0, 1, ... in order, so counted is the table index here and
    // then goes on as the data-byte count that appendEntry extends.
    for (const quint8 b : m_data.PackFixedBytes()) {
        const TBaseDat &entry = m_data.ParamTable.Table.at(counted);
        frame.append({b, true, {entryHead(entry) + TObject_QuorixBaseDat::PadNumber(b)}});
        ++counted;
    }
    for (const int position : FrameContent::tablePositions(m_data, m_link.Read.RxCount))
        appendEntry(frame, position, counted);
    // The checksum is the 8-bit sum of every earlier byte, start byte included: for 251 and one
    // data byte 10 it is 261 mod 256 = 5. It is not counted, so it enters neither m_sent nor
    // m_sum.
    if (m_data.FirmwareX10 >= FirmwareLevel::Checksum) {
        quint8 sum = 0;
        for (const Step &step : std::as_const(frame))
            sum = quint8(sum + step.byte);
        frame.append({sum, false, {QStringLiteral("Parity Byte : ") + QString::number(sum)}});
    }
    return frame;
}

void TransmitProtocol::Start()
{
    m_link.Writing = true;
    m_running = true;
    m_view.logLine(QString());
    m_view.logLine(QStringLiteral(" 0) First Byte gesendet : ") +
                     QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    if (m_link.LiveLog)
        m_view.showLog();
    // m_sent starts at -1 so that the counted start byte brings it to 0; after that it counts data
    // bytes only.
    m_sent = -1;
    m_sum = 0;
    m_failure = int(TSerial::WriteFailure::None);
    m_failureError.clear();
    m_data.TempExceeded = false;
    m_frame = buildFrame();
    m_unsent.clear();
    const QList<int> carried = FrameContent::tablePositions(m_data, m_link.Read.RxCount);
    const TBaseDatArray &table = m_data.ParamTable.Table;
    // These are the writable entries from Reserved1 on that tablePositions left out; finish keeps
    // their reference.
    for (int i = FrameContent::Reserved1Position; i < table.size(); ++i)
        if (table.at(i).Writable && !carried.contains(i))
            m_unsent.append(i);
    m_next = 0;
    // If the first byte fails, finish has already run by the time Start returns, and m_running is
    // false.
    sendNext();
}

bool TransmitProtocol::WriteBlock()
{
    bool result = false;
    QEventLoop loop;
    // Connected before Start because WriteFinished may be emitted inside Start; exec is then
    // skipped and result already holds the outcome.
    const auto finished = connect(this, &TransmitProtocol::WriteFinished, &loop, [&](bool ok) {
        result = ok;
        loop.quit();
    });
    Start();
    if (m_running)
        loop.exec();
    disconnect(finished);
    return result;
}

bool TransmitProtocol::sendStep(const Step &step)
{
    if (step.counted)
        m_view.pulseTransfer();
    // The interval runs from the moment the byte starts out, so the time the port takes
    // to send it is part of the pause rather than added to it.
    m_sinceLastByte.start();
    // A byte the port did not take counts as not sent, whether or not it raised.
    const bool ok = m_serial.WriteString(QByteArray(1, char(step.byte))) == 1;
    if (!ok) {
        m_failure = int(m_serial.LastWriteFailure());
        m_failureError = m_serial.LastWriteError();
        return false;
    }
    if (step.counted) {
        // m_sum wraps at 65536, unlike the 8-bit frame checksum.
        m_sum = quint16(m_sum + step.byte);
        ++m_sent;
    }
    for (const QString &line : step.log)
        m_view.logLine(line);
    return true;
}

void TransmitProtocol::sendNext()
{
    if (!m_running)
        return;
    // An early timer lands here: while the interval is not used up, the timer is restarted and
    // nothing is sent. The first byte and the hooked pause skip this check.
    if (m_next > 0 && !m_pause && waitRestOfInterval())
        return;
    const Step step = m_frame.at(m_next);
    if (!sendStep(step)) {
        finish(false);
        return;
    }
    ++m_next;
    // The hook gets the interval in ms after each counted byte, e.g. SendInterval 5 gives 50; the
    // checksum calls no hook.
    if (step.counted && m_pause)
        m_pause(m_link.SendInterval * 10);
    if (m_next >= m_frame.size()) {
        finish(true);
        return;
    }
    // A step that took the whole interval is followed at once, still through the event loop.
    if (m_pause || !waitRestOfInterval())
        m_timer.start(0);
}

bool TransmitProtocol::waitRestOfInterval()
{
    // SendInterval counts 10 ms units, so 2 gives 20 000 000 ns. With 12.4 ms gone, 7.6 ms remain
    // and the timer gets 7 ms; when it fires, 0.6 ms remain, under FineWaitNs, so zero timers
    // follow until the interval is used up.
    const qint64 intervalNs = qint64(m_link.SendInterval) * 10'000'000;
    const qint64 leftNs = intervalNs - m_sinceLastByte.nsecsElapsed();
    if (leftNs <= 0)
        return false;
    m_timer.start(leftNs > FineWaitNs ? int(leftNs / 1'000'000) : 0);
    return true;
}

void TransmitProtocol::finish(bool ok)
{
    m_timer.stop();
    m_running = false;
    if (ok) {
        // What the frame did not carry is still what the controller held before: its
        // reference stays, so an edit that was not sent keeps showing as changed.
        QList<TBaseDat> kept;
        // The entries are copied before Snapshot and written back after it, so whatever Snapshot
        // does at these reference positions is undone.
        for (const int position : std::as_const(m_unsent))
            kept.append(m_data.ParamTable.Reference.at(position));
        m_data.Source = SourceController;
        m_data.Snapshot();
        for (qsizetype i = 0; i < m_unsent.size(); ++i)
            m_data.ParamTable.Reference[m_unsent.at(i)] = kept.at(i);
    } else if (m_reportFailure) {
        // Only a failure is reported, and only when m_reportFailure is set.
        prompt().error(FailureText());
    }
    m_link.Writing = false;
    Q_EMIT WriteFinished(ok);
}

QString TransmitProtocol::FailureText() const
{
    QStringList lines{pickText(QStringLiteral("Daten konnten nicht geschrieben werden!"),
                               QStringLiteral("Data could not write!"))};
    switch (TSerial::WriteFailure(m_failure)) {
    case TSerial::WriteFailure::DeviceGone:
        lines << pickText(QStringLiteral("Ursache: Der Adapter ist nicht mehr da (abgezogen oder "
                                         "Verbindung verloren)."),
                          QStringLiteral("Cause: the adapter is gone (pulled out or its connection "
                                         "lost)."));
        break;
    case TSerial::WriteFailure::NotOpen:
        lines << pickText(QStringLiteral("Ursache: Die Schnittstelle war nicht geöffnet."),
                          QStringLiteral("Cause: the port was not open."));
        break;
    case TSerial::WriteFailure::TimedOut:
        lines << pickText(QStringLiteral("Ursache: Der Adapter hat nicht geantwortet, er nahm das "
                                         "nächste Byte nicht an."),
                          QStringLiteral("Cause: no answer from the adapter, it did not take the "
                                         "next byte."));
        break;
    case TSerial::WriteFailure::PortError:
    case TSerial::WriteFailure::None:
        lines << pickText(QStringLiteral("Ursache: Die Schnittstelle meldet einen Fehler: "),
                          QStringLiteral("Cause: the port reports an error: ")) +
                     (m_failureError.isEmpty()
                          ? pickText(QStringLiteral("ohne Angabe eines Grundes"),
                                     QStringLiteral("no reason given"))
                          : m_failureError);
        break;
    }
    // m_next counts the steps that went out, start byte included: a failure on the fifth step
    // reads 4 of the frame's size, checksum included.
    if (m_next == 0)
        lines << pickText(
            QStringLiteral("Es ging kein Byte hinaus: Die Einstellungen im Regler sind "
                           "unverändert."),
            QStringLiteral("No byte went out: the controller's settings are "
                           "unchanged."));
    else
        lines << pickText(QStringLiteral("%1 von %2 Bytes gingen hinaus: Der Regler kann jetzt "
                                         "teilweise geschriebene Einstellungen haben."),
                          QStringLiteral("%1 of %2 bytes went out: the controller may now hold "
                                         "partly written settings."))
                     .arg(m_next)
                     .arg(m_frame.size());
    return lines.join(QLatin1Char('\n'));
}
