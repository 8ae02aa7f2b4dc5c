#include "link/transmitprotocol.h"

#include "base/language.h"
#include "base/prompt.h"
#include "link/linkview.h"
#include "link/tserial.h"
#include "model/tobject_quorix.h"

#include <QDateTime>
#include <QThread>

namespace {

constexpr int Reserved1Id = 37;
constexpr int Reserved1Position = 17;
constexpr quint8 Reserved1SendAll = 254;
// Below firmware 10.0, entries from this position on go out only when Reserved1 says so.
constexpr int GuardedFromPosition = 28;

QString numberColumn(qint32 number)
{
    return QString::number(number).rightJustified(2);
}

} // namespace

TransmitProtocol::TransmitProtocol(TObject_Quorix &data, TSerial &serial, LinkView &view)
    : m_data(data), m_serial(serial), m_view(view),
      m_pause([](int ms) { QThread::msleep(ulong(ms)); })
{}

bool TransmitProtocol::SendByte(quint8 b, bool log)
{
    m_view.toggleReadWriteLed();
    m_sum = quint16(m_sum + b);
    // A byte the port did not take counts as not sent, whether or not it raised.
    const bool ok = m_serial.WriteString(QByteArray(1, char(b))) == 1;
    if (ok)
        ++m_sent;
    if (ok && log && m_sent > 0) {
        const TBaseDat &entry = m_data.ParamTable.Table.at(m_sent - 1);
        m_view.appendLog(numberColumn(entry.Number) + QStringLiteral(") ") + entry.DisplayName +
                         QStringLiteral(" : ") + TObject_QuorixBaseDat::PadNumber(b));
    }
    if (m_pause)
        m_pause(m_data.SendInterval * 10);
    return ok;
}

void TransmitProtocol::sendOrThrow(bool ok) const
{
    if (!ok)
        throw EWriteInvalid();
}

bool TransmitProtocol::SendEntry(int position)
{
    const TBaseDat entry = m_data.ParamTable.Table.value(position);
    if (!entry.Writable)
        return true;
    bool ok = false;
    const QString head = numberColumn(entry.Number) + QStringLiteral(") ") + entry.DisplayName +
                         QStringLiteral(" : ");
    if (entry.Size == 1) {
        ok = SendByte(quint8(entry.Value & 0xFF), false);
        if (ok)
            m_view.appendLog(head + TObject_QuorixBaseDat::PadNumber(entry.Value));
    } else {
        ok = SendByte(entry.HighByte, false) && SendByte(entry.LowByte, false);
        if (ok) {
            m_view.appendLog(head + TObject_QuorixBaseDat::PadNumber(entry.HighByte) +
                             QStringLiteral(" (HighByte)"));
            m_view.appendLog(head + TObject_QuorixBaseDat::PadNumber(entry.LowByte) +
                             QStringLiteral("  (LowByte)"));
            m_view.appendLog(head + TObject_QuorixBaseDat::PadNumber(entry.Value));
        }
    }
    return ok;
}

bool TransmitProtocol::WriteBlock()
{
    m_data.Writing = true;
    bool ok = true;
    try {
        m_view.appendLog(QString());
        m_view.appendLog(
            QStringLiteral(" 0) First Byte gesendet : ") +
            QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
        if (m_data.LiveLog)
            m_view.showLogWindow();
        m_sent = -1;
        m_sum = 0;
        m_data.TempExceeded = false;

        sendOrThrow(SendByte(StartByte, true));
        for (const quint8 b : m_data.PackFixedBytes())
            sendOrThrow(SendByte(b, true));
        sendOrThrow(SendEntry(Reserved1Position));
        const bool oldFirmware = m_data.FirmwareX10 < ChecksumFirmware;
        const bool sendAll = m_data.ParamTable.GetValue(Reserved1Id) == Reserved1SendAll;
        for (int i = Reserved1Position + 1; i < m_data.ParamTable.Table.size(); ++i) {
            const bool send = (oldFirmware && i >= GuardedFromPosition)
                                  ? sendAll && m_data.RxCount > m_sent
                                  : m_data.RxCount > m_sent;
            if (send)
                sendOrThrow(SendEntry(i));
        }

        if (!oldFirmware) {
            // The controller drops a frame whose checksum did not arrive, so a checksum
            // that could not be sent fails the write like any other byte.
            const quint8 checksum = quint8(m_sum % 256);
            sendOrThrow(m_serial.WriteString(QByteArray(1, char(checksum))) == 1);
            if (m_sent > 0)
                m_view.appendLog(QStringLiteral("Parity Byte : ") + QString::number(checksum));
        }
        m_data.Source = SourceController;
        m_data.Snapshot();
    } catch (const EWriteInvalid &) {
        ok = false;
        prompt().error(SelectText(m_data.Language,
                                  QStringLiteral("Daten konnten nicht geschrieben werden!"),
                                  QStringLiteral("Data could not write!")));
    }
    m_data.Writing = false;
    return ok;
}
