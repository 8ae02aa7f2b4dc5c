#pragma once

#include <QtGlobal>

#include <functional>
#include <stdexcept>

class LinkView;
class TObject_Quorix;
class TSerial;

// Raised inside a write when a byte cannot be sent; ends the write.
class EWriteInvalid : public std::runtime_error
{
public:
    EWriteInvalid() : std::runtime_error("Write not possible!") {}
};

// Writes the edited settings to the controller: 251, bytes 0 to 16 packed from the fixed
// fields, Reserved1, then the writable table entries while fewer data bytes have gone out
// than the last read received, every byte followed by a pause of SendInterval × 10 ms,
// and from firmware 10.0 a checksum byte. Runs on the calling thread and blocks it.
class TransmitProtocol
{
public:
    static constexpr quint8 StartByte = 251;
    static constexpr int ChecksumFirmware = 100;

    TransmitProtocol(TObject_Quorix &data, TSerial &serial, LinkView &view);

    // The pause after each byte; the real one sleeps.
    void SetPause(std::function<void(int ms)> pause) { m_pause = std::move(pause); }

    // The whole write, with the port already open. True when every byte went out; on
    // failure the message has been shown and the reference is left as it was.
    bool WriteBlock();
    // One byte: LED, port, log, pause. False when the port did not take it.
    bool SendByte(quint8 b, bool log);
    // One table entry (nothing for an entry that is not writable).
    bool SendEntry(int position);

    int SentCount() const { return m_sent; }
    quint16 Sum() const { return m_sum; }

private:
    void sendOrThrow(bool ok) const;

    TObject_Quorix &m_data;
    TSerial &m_serial;
    LinkView &m_view;
    std::function<void(int ms)> m_pause;
    int m_sent = -1;
    quint16 m_sum = 0;
};
