/*
 * Simulates a speed controller on a pseudo-terminal for tests, in both directions. On the
 * receiving side, a reader thread blocks in poll on the master and on a wake pipe, timestamps each
 * byte under m_mutex and posts takeArrivals to the object's thread. takeArrivals collects bytes
 * from the start byte into m_frame, and a single-shot timer waits for the silence that ends the
 * frame, after which finishFrame checks the checksum and applies the data to m_block. On the
 * sending side, Send cuts a transmission into chunks, and sendStep writes them one after another,
 * using m_sendTimer for pauses and a delayed Close for a vanishing device.
 */
#include "link/virtualcontroller.h"

#include "link/controllerblock.h"
#include "model/parameterid.h"

#include <QMutexLocker>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// StartByte opens every frame in both directions; Marker1 and Marker2 open the optional preamble
// in front of it.
constexpr quint8 StartByte = 251;
constexpr quint8 Marker1 = 253;
constexpr quint8 Marker2 = 252;
// How long the device stays after its last bytes before it disappears, so that they can
// still be read.
constexpr int VanishDelayMs = 100;

} // namespace

VirtualController::VirtualController(QObject *parent) : QObject(parent)
{
    // A zeroed block with a valid checksum, so Block() and FirmwareX10() have something consistent
    // to return before SetBlock or SetData.
    m_block = QByteArray(ControllerBlock::Length, '\0');
    ControllerBlock::setChecksum(m_block);
    // One timebase shared by the reader thread's arrival stamps and checkFrameEnd, so the two can
    // be compared directly.
    m_clock.start();
    m_frameTimer.setSingleShot(true);
    connect(&m_frameTimer, &QTimer::timeout, this, &VirtualController::checkFrameEnd);
    m_sendTimer.setSingleShot(true);
    connect(&m_sendTimer, &QTimer::timeout, this, &VirtualController::sendStep);
}

VirtualController::~VirtualController()
{
    stopReader();
}

bool VirtualController::Open()
{
    // Closing first tears down an earlier reader and device, so Open can be called again; Vanished
    // fires only if something was open.
    Close();
    if (!m_pty.open())
        return false;
    startReader();
    return true;
}

void VirtualController::Close()
{
    // The reader is stopped before the pty closes, so the thread never polls a closed descriptor.
    stopReader();
    m_sendTimer.stop();
    m_frameTimer.stop();
    m_chunks.clear();
    m_frame.clear();
    const bool wasOpen = m_pty.isOpen();
    m_pty.close();
    if (wasOpen)
        Q_EMIT Vanished();
}

// Truncates to Length or pads with zeros; the checksum is taken as given, so a caller can store a
// block with a wrong one.
void VirtualController::SetBlock(const QByteArray &block)
{
    m_block = block.left(ControllerBlock::Length);
    m_block.append(QByteArray(ControllerBlock::Length - m_block.size(), '\0'));
}

void VirtualController::SetData(const TObject_Quorix &data)
{
    m_block = ControllerBlock::fromData(data);
}

int VirtualController::FirmwareX10() const
{
    // The cast keeps a firmware byte above 127 from turning negative.
    return quint8(m_block.at(ControllerBlock::FirmwarePosition));
}

void VirtualController::SimulateRun()
{
    // heat is taken before the increment, so the first run is heat 0 and run RunsPerDay + 1 starts
    // over at 0. At heat 2: ESC 56, motor 65, current 94, capacity 27000, MaxRPM 100.
    const int heat = m_runs % RunsPerDay;
    ++m_runs;
    const auto set = [this](int id, int value) { ControllerBlock::setValue(m_block, id, value); };
    const auto highest = [this](int id, int value) {
        return qMax(ControllerBlock::value(m_block, id), value);
    };
    const int escTemp = 48 + 4 * heat;
    const int motorTemp = 55 + 5 * heat;
    const int current = 80 + 7 * heat;
    set(ParamId::MaxESCTemp, escTemp);
    set(ParamId::MaxMotorTemp, motorTemp);
    // Read a few minutes after the run: cooler by then.
    set(ParamId::ActESCTemp, escTemp - 10);
    set(ParamId::ActMotorTemp, motorTemp - 12);
    set(ParamId::MaxTempContr, highest(ParamId::MaxTempContr, escTemp));
    set(ParamId::MaxTempMotor, highest(ParamId::MaxTempMotor, motorTemp));
    set(ParamId::MaxCurrent, current);
    set(ParamId::AbsMaxCurrent, highest(ParamId::AbsMaxCurrent, current));
    set(ParamId::DisCapacity, (2400 + 150 * heat) * 10); // in tenths of mAh
    // The shortest commutation period: the shorter, the faster the motor turned.
    set(ParamId::MaxRPM, 110 - 5 * heat);
    set(ParamId::EEProm, (ControllerBlock::value(m_block, ParamId::EEProm) + 1) & 0xFFFF);
    // Recomputed last, after every value has been set.
    ControllerBlock::setChecksum(m_block);
}

// --- Receiving

void VirtualController::startReader()
{
    // The wake pipe is how stopReader breaks the infinite poll; if it can't be made, the fds are
    // marked -1 and no reader thread starts.
    if (::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_wakePipe[0] = m_wakePipe[1] = -1;
        return;
    }
    m_stop = false;
    const int master = m_pty.masterFd();
    const int wake = m_wakePipe[0];
    // master and wake are captured by value, so the thread never reads those members while the
    // object changes them.
    m_reader.reset(QThread::create([this, master, wake] {
        pollfd fds[2] = {{master, POLLIN, 0}, {wake, POLLIN, 0}};
        while (!m_stop) {
            if (::poll(fds, 2, -1) < 0 && errno != EINTR)
                break;
            // Any event on the wake pipe ends the thread, even with data still pending on the
            // master.
            if (fds[1].revents)
                break;
            if (!(fds[0].revents & POLLIN)) {
                // Hang-up or error without data, as when no slave is open, would make poll return
                // at once; the 5 ms sleep keeps the loop from spinning.
                if (fds[0].revents & (POLLHUP | POLLERR))
                    QThread::msleep(5);
                continue;
            }
            char buffer[256];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            // One stamp for the whole read, so bytes that arrived together show a gap of 0 ms.
            const qint64 now = m_clock.nsecsElapsed();
            bool first = false;
            {
                QMutexLocker lock(&m_mutex);
                // Only the batch that finds the queue empty posts takeArrivals; later batches ride
                // on the call already pending.
                first = m_arrivals.isEmpty();
                for (ssize_t i = 0; i < n; ++i)
                    m_arrivals.append({quint8(buffer[i]), now});
            }
            if (first)
                QMetaObject::invokeMethod(this, &VirtualController::takeArrivals,
                                          Qt::QueuedConnection);
        }
    }));
    m_reader->start();
}

void VirtualController::stopReader()
{
    if (m_reader) {
        // m_stop is set before the wake byte, so the loop sees it once poll returns.
        m_stop = true;
        const char wake = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(m_wakePipe[1], &wake, 1);
        m_reader->wait();
        m_reader.reset();
    }
    // Both pipe ends are closed and set to -1, so a second stopReader (from Close and then the
    // destructor) does nothing.
    for (int &fd : m_wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    QMutexLocker lock(&m_mutex);
    // Bytes not yet taken are dropped so they don't end up in a frame after the next Open.
    m_arrivals.clear();
}

void VirtualController::takeArrivals()
{
    QList<Arrival> arrivals;
    {
        QMutexLocker lock(&m_mutex);
        // Swapping keeps the lock short; bytes arriving meanwhile land in an empty queue and post
        // a fresh takeArrivals.
        arrivals.swap(m_arrivals);
    }
    for (const Arrival &a : std::as_const(arrivals)) {
        // Anything before the start byte is not part of a frame.
        if (m_frame.isEmpty() && a.byte != StartByte)
            continue;
        m_frame.append(a);
        // Counts frame bytes from the start byte, and resetting to -1 makes it one-shot: with 5,
        // the fifth byte closes the device and Close discards the rest.
        if (m_vanishAfter >= 0 && m_frame.size() >= m_vanishAfter) {
            m_vanishAfter = -1;
            Close();
            return;
        }
    }
    // Re-armed on every batch; checkFrameEnd then measures from the last byte's stamp, not from
    // when the timer started.
    if (!m_frame.isEmpty())
        m_frameTimer.start(m_frameSilenceMs);
}

bool VirtualController::FrameArriving()
{
    int waiting = 0;
    // FIONREAD covers bytes the reader hasn't read yet; the queue and the partial frame cover
    // those it has.
    if (m_pty.isOpen() && ::ioctl(m_pty.masterFd(), FIONREAD, &waiting) == 0 && waiting > 0)
        return true;
    QMutexLocker lock(&m_mutex);
    return !m_arrivals.isEmpty() || !m_frame.isEmpty();
}

void VirtualController::checkFrameEnd()
{
    if (m_frame.isEmpty())
        return;
    // With 300 ms of silence needed and the last byte 120 ms ago, the timer is re-armed for 180 ms
    // instead of finishing.
    const qint64 silentMs = (m_clock.nsecsElapsed() - m_frame.last().nsecs) / 1000000;
    if (silentMs < m_frameSilenceMs) {
        m_frameTimer.start(int(m_frameSilenceMs - silentMs));
        return;
    }
    finishFrame();
}

void VirtualController::finishFrame()
{
    QByteArray frame;
    QList<double> gaps;
    // gaps gets one entry fewer than the frame has bytes, in milliseconds.
    for (qsizetype i = 0; i < m_frame.size(); ++i) {
        frame.append(char(m_frame.at(i).byte));
        if (i > 0)
            gaps.append(double(m_frame.at(i).nsecs - m_frame.at(i - 1).nsecs) / 1e6);
    }
    m_frame.clear();
    m_lastFrame = frame;
    m_lastGaps = gaps;

    QByteArray data;
    if (FirmwareX10() >= FirmwareLevel::Checksum) {
        // From firmware 10.0 the frame ends with the sum of all bytes before it.
        quint8 sum = 0;
        // The sum runs over every byte but the last, start byte included, modulo 256: for 251, 5
        // the checksum byte must be 0.
        for (qsizetype i = 0; i + 1 < frame.size(); ++i)
            sum = quint8(sum + quint8(frame.at(i)));
        // A frame shorter than two bytes counts as bad.
        const bool good = frame.size() >= 2 && sum == quint8(frame.back());
        m_lastVerdict = good ? ChecksumVerdict::Good : ChecksumVerdict::Bad;
        // The start byte and checksum are stripped, leaving only data for applyFrame.
        data = frame.mid(1, frame.size() - 2);
    } else {
        m_lastVerdict = ChecksumVerdict::NotExpected;
        // Without a checksum only the start byte is stripped.
        data = frame.mid(1);
    }
    // A frame with a wrong checksum is not taken over.
    if (m_lastVerdict != ChecksumVerdict::Bad)
        ControllerBlock::applyFrame(m_block, data);
    // Counted and signalled even when the checksum was bad.
    ++m_frames;
    Q_EMIT FrameReceived();
}

// --- Sending

void VirtualController::Send(const Transmission &t)
{
    // A new Send drops whatever an earlier one still had queued.
    m_chunks.clear();
    m_sendTimer.stop();
    // The first length bytes of the current block, length clamped to 0..Length.
    const int length = qBound(0, t.length, int(ControllerBlock::Length));
    QByteArray block = m_block.left(length);
    // Only a full block carries the checksum byte; adding one (255 wraps to 0) guarantees it no
    // longer matches.
    if (t.wrongChecksum && length == ControllerBlock::Length)
        block[ControllerBlock::ChecksumLow] =
            char(quint8(block.at(ControllerBlock::ChecksumLow)) + 1);

    Chunk chunk;
    chunk.bytes = t.garbage;
    if (t.preamble) {
        chunk.bytes.append(char(Marker1));
        chunk.bytes.append(char(Marker2));
        chunk.bytes.append(char(FirmwareX10()));
    }
    chunk.bytes.append(char(StartByte));
    for (int i = 0; i < length; ++i) {
        // Checked before the byte is added, so data bytes from vanishAt on are never sent; chunks
        // queued before it still go out.
        if (i == t.vanishAt) {
            chunk.vanishAfter = true;
            m_chunks.append(chunk);
            sendStep();
            return;
        }
        // The pause splits the chunk: bytes up to pauseAt - 1 go first, and pauseAt 0 pauses right
        // after the start byte.
        if (i == t.pauseAt) {
            chunk.pauseAfterMs = t.pauseMs;
            m_chunks.append(chunk);
            chunk = Chunk();
        }
        // The stray byte goes in front of data byte i, after any pause split at the same index.
        if (i == t.stray251At)
            chunk.bytes.append(char(StartByte));
        chunk.bytes.append(block.at(i));
    }
    chunk.bytes.append(t.extra);
    // A vanishAt at or past length lets the whole transmission, extra included, go out before the
    // device disappears; -1 stays false.
    chunk.vanishAfter = t.vanishAt >= length;
    m_chunks.append(chunk);
    sendStep();
}

void VirtualController::sendStep()
{
    while (!m_chunks.isEmpty()) {
        const Chunk chunk = m_chunks.takeFirst();
        writeNow(chunk.bytes);
        if (chunk.vanishAfter) {
            // The device stays for VanishDelayMs so the reader can still take the bytes; Sent is
            // not emitted in this case.
            QTimer::singleShot(VanishDelayMs, this, &VirtualController::Close);
            return;
        }
        // A pause only counts when more chunks follow; m_sendTimer calls sendStep again for the
        // rest.
        if (chunk.pauseAfterMs > 0 && !m_chunks.isEmpty()) {
            m_sendTimer.start(chunk.pauseAfterMs);
            return;
        }
    }
    Q_EMIT Sent();
}

void VirtualController::writeNow(const QByteArray &bytes)
{
    qsizetype done = 0;
    // Partial writes continue from done; a closed device ends the loop.
    while (m_pty.isOpen() && done < bytes.size()) {
        const ssize_t n =
            ::write(m_pty.masterFd(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return;
        else
            QThread::usleep(500);
    }
}
