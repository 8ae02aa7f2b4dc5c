// Link figures of the real main window, with the virtual controller on a pseudo-terminal
// mapped to a port number:
//  - read: from the controller's last byte on the wire until the window shows the block
//    (the brake bar painted with the block's value and "Got data!" painted in the status
//    bar); budget 1.0 s of silence plus 110 ms. The receive poll runs every 100 ms from
//    the start byte, so where its ticks fall against the last byte decides most of the
//    figure: the runs pause before the last byte for 0 to 97 ms to cover those phases
//    (a real controller at 19200 baud spreads a block over about 40 ms),
//  - write at SendInterval 1 through the send button: the frame's time against its floor
//    ((bytes on the wire - 1) x 10 ms, every byte but the checksum followed by the pause;
//    budget +5 %) and, meanwhile, the event loop's latency measured by a 10 ms timer
//    (max and 99th percentile; budget 50 ms); the click that starts the write is timed
//    on its own, as it keeps a backup before the first byte goes out.
// Every run also notes the window thread's CPU time, its wait for a CPU and the machine's
// longest stall, so that a figure out of budget can be told apart from a busy machine.
// Run by hand: build/bench/bench_windowlink [runs] [--live-log]
// (runs 8 by default; --live-log writes the read/write log live, as that setting does).

#include "base/language.h"
#include "commands/controllercommands.h"
#include "commands/globalconfig.h"
#include "datalog/sqlscript.h"
#include "gui/mainwindow/interfacegroup.h"
#include "gui/mainwindow/tmain.h"
#include "link/receiveprotocol.h"
#include "link/virtualcontroller.h"
#include "model/tobject_quorix.h"
#include "sampleblock.h"
#include "scriptedprompt.h"
#include "tempfolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

constexpr double ReadBudgetMs = 1000.0 + 110.0;
constexpr double WriteBudgetPercent = 5.0;
constexpr double LatencyBudgetMs = 50.0;
constexpr int TickMs = 10;
constexpr int BrakeMaxPosition = 3;

double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// The value at fraction q (0..1) of the sorted values, nearest rank.
double quantile(QList<double> values, double q)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype rank = std::clamp<qsizetype>(
        qsizetype(q * double(values.size()) + 0.999999) - 1, 0, values.size() - 1);
    return values.at(rank);
}

struct Spread
{
    double min = 0, median = 0, max = 0;
};

Spread spreadOf(const QList<double> &values)
{
    return {quantile(values, 0.0), quantile(values, 0.5), quantile(values, 1.0)};
}

// Time the calling thread spent on a CPU and waiting for one (Linux scheduler figures);
// a late timer with much waiting means other programs had the CPU, not this one's work.
struct ThreadTimes
{
    double runMs = 0;
    double waitMs = 0;

    static ThreadTimes now()
    {
        QFile stat(QStringLiteral("/proc/thread-self/schedstat"));
        if (!stat.open(QIODevice::ReadOnly))
            return {};
        const QList<QByteArray> fields = stat.readAll().split(' ');
        return {fields.value(0).toDouble() / 1e6, fields.value(1).toDouble() / 1e6};
    }
    ThreadTimes operator-(const ThreadTimes &earlier) const
    {
        return {runMs - earlier.runMs, waitMs - earlier.waitMs};
    }
};

QByteArray loadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').mid(0, 3).join(' ')
                                          : QByteArray("?");
}

// The controller's block with another BrakeMax, its checksum made right again.
QByteArray withBrakeMax(QByteArray block, quint8 brakeMax)
{
    block[BrakeMaxPosition] = char(brakeMax);
    quint16 sum = 0;
    for (int i = 0; i < 75; ++i)
        sum = quint16(sum + quint8(block.at(i)));
    block[75] = char(sum >> 8);
    block[76] = char(sum & 0xFF);
    return block;
}

// Notes when a widget is first painted once a condition holds.
class PaintWatch final : public QObject
{
public:
    PaintWatch(QWidget *widget, const QElapsedTimer &clock) : m_clock(clock)
    {
        widget->installEventFilter(this);
    }
    void arm(std::function<bool()> shows)
    {
        m_shows = std::move(shows);
        m_paintedMs = -1;
    }
    double paintedMs() const { return m_paintedMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_paintedMs < 0 && m_shows && m_shows())
            m_paintedMs = msSince(m_clock);
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
    std::function<bool()> m_shows;
    double m_paintedMs = -1;
};

// Notes the time of the last timer event of a timer, before the timer acts on it.
class TickWatch final : public QObject
{
public:
    TickWatch(QTimer &timer, const QElapsedTimer &clock) : m_clock(clock)
    {
        timer.installEventFilter(this);
    }
    void reset() { m_lastMs = -1; }
    double lastMs() const { return m_lastMs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            m_lastMs = msSince(m_clock);
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_clock;
    double m_lastMs = -1;
};

// Runs the event loop until done() holds, at most timeoutMs; true when it held. The
// condition is looked at every 20 ms only: the figures come from signals and events, and
// a busier check would take CPU time from the window being measured.
bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(20);
    loop.exec();
    return done();
}

// The event loop's lateness: how much longer than its period a repeating timer waited.
// The machine's own hiccups: a thread that only sleeps 1 ms at a time notes how much longer
// it slept. A late window timer while this thread was as late is the machine's stall (other
// programs on the CPUs, or a virtual machine whose CPU the host took away), not the
// window's own work.
class MachineStallProbe final
{
public:
    void start()
    {
        m_worstNs = 0;
        m_stop = false;
        m_thread = std::thread([this] {
            using namespace std::chrono;
            while (!m_stop) {
                const auto before = steady_clock::now();
                std::this_thread::sleep_for(milliseconds(1));
                const qint64 lateNs =
                    duration_cast<nanoseconds>(steady_clock::now() - before - milliseconds(1))
                        .count();
                if (lateNs > m_worstNs)
                    m_worstNs = lateNs;
            }
        });
    }
    // The longest oversleep since start(), in ms.
    double stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return double(m_worstNs) / 1e6;
    }
    ~MachineStallProbe() { stop(); }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop = false;
    std::atomic<qint64> m_worstNs = 0;
};

class LatencyProbe final
{
public:
    LatencyProbe()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_late.append(std::max(0.0, msSince(m_sinceTick) - TickMs));
            m_sinceTick.start();
        });
    }
    void start()
    {
        m_late.clear();
        m_sinceTick.start();
        m_timer.start(TickMs);
    }
    // Counts the wait up to now as one more tick, so a block at the very end shows too.
    void stop()
    {
        m_late.append(std::max(0.0, msSince(m_sinceTick) - TickMs));
        m_timer.stop();
    }
    const QList<double> &late() const { return m_late; }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    QList<double> m_late;
};

QString verdict(bool within)
{
    return within ? QStringLiteral("ok") : QStringLiteral("OVER");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 8;
    bool liveLog = false;
    for (const QString &arg : app.arguments().mid(1)) {
        if (arg == QStringLiteral("--live-log"))
            liveLog = true;
        else if (arg.toInt() > 0)
            runs = arg.toInt();
    }

    ScriptedPrompt prompt;
    TempFolder folder;
    Language::setLetter(QStringLiteral("E"));
    folder.write(QStringLiteral("ZQ Tool.ini"), "[Language]\r\nLanguage=E\r\n");
    {
        // The data log in its place, so that every write adds its record as it would.
        const GlobalConfig probe(folder.path(), QStringLiteral("11.6.5.0"));
        QString error;
        if (!CreateDatabaseFromScript(QStringLiteral(ZQ_SCHEMA_SQL),
                                      probe.pathes().DatabaseFolder + probe.files().DatabaseFile,
                                      false, &error))
            std::fprintf(stderr, "no data log: %s\n", qPrintable(error));
    }
    GlobalConfig config(folder.path(), QStringLiteral("11.6.5.0"));
    TMain window(config);

    VirtualController controller;
    if (!controller.Open()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(controller.ErrorText()));
        return 1;
    }
    const QByteArray block = midRangeControllerBlock();
    const int port = window.portManager().RegisterDevice(controller.DevicePath());
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "the window was not exposed\n");
        return 1;
    }
    prompt.clear();
    window.setup().Settings.Settings.ShowConnectMessage = false;
    window.setup().Link.ComPort = port;
    window.interfaceGroup().RefreshPortList(false);

    auto *fixPort = window.findChild<QAbstractButton *>(QStringLiteral("CheckB_EnableCOM"));
    auto *receive = window.findChild<QPushButton *>(QStringLiteral("BitBtn_Receive"));
    auto *send = window.findChild<QPushButton *>(QStringLiteral("BitBtn_Send"));
    auto *brakeMax = window.findChild<QSlider *>(QStringLiteral("AdvTrackBar_BrakeMax"));
    auto *status = window.findChild<QLabel *>(QStringLiteral("HTMLStatusBar1_Panel2"));
    if (!fixPort || !receive || !send || !brakeMax || !status) {
        std::fprintf(stderr, "a control of the interface group is missing\n");
        return 1;
    }
    // The brake bar's page in front, so that it is painted when its value changes.
    window.setAdvancedView(true);
    QTabWidget *tabs = window.pageControl();
    for (QWidget *page = brakeMax; page; page = page->parentWidget()) {
        if (tabs->indexOf(page) >= 0) {
            tabs->setCurrentWidget(page);
            break;
        }
    }
    fixPort->click();
    ControllerCommands &commands = window.interfaceGroup().commands();

    QElapsedTimer sinceLastByte;
    PaintWatch barPaint(brakeMax, sinceLastByte);
    PaintWatch statusPaint(status, sinceLastByte);
    TickWatch pollTick(commands.Receiver().PollTimer(), sinceLastByte);

    std::printf("Main window link figures (%s platform, live log %s, %d runs, load average %s)\n\n",
                qPrintable(QGuiApplication::platformName()), liveLog ? "on" : "off", runs,
                loadAverage().constData());
    std::printf(
        "Read of a 77-byte block: ms from the controller's last byte on the wire to\n"
        "  poll tick:  the receive poll that found the silence long enough\n"
        "  read done:  the end of the read (window filled, port closed)\n"
        "  bar/status: the brake bar painted with the block's value / \"Got data!\" painted\n"
        "  cpu/wait:   the window thread's time on a CPU / waiting for one meanwhile\n"
        "  stall:      the longest the machine kept a thread sleeping 1 ms waiting beyond it\n"
        "  pause:      the controller's pause before the last byte\n");
    std::printf(
        "  run  pause  poll tick  read done     bar  status   shown   cpu  wait  stall  budget\n");
    MachineStallProbe stalls;
    QList<double> shownMs;
    const QList<int> pausesMs{0, 3, 10, 30, 50, 70, 90, 97};
    for (int run = 0; run < runs; ++run) {
        const quint8 expected = run % 2 == 0 ? 80 : 70;
        VirtualController::Transmission transmission;
        transmission.pauseAt = transmission.length - 1;
        transmission.pauseMs = pausesMs.at(run % pausesMs.size());
        controller.SetBlock(withBrakeMax(block, expected));
        window.setup().Link.LiveLog = liveLog;
        status->clear(); // the same text again would not repaint the label
        receive->click();
        if (commands.State() != LinkState::Waiting) {
            std::fprintf(stderr, "the read did not start: %s\n", qPrintable(prompt.lastText()));
            return 1;
        }
        double readDoneMs = -1;
        const auto doneLink = QObject::connect(&commands, &ControllerCommands::ReadFinished,
                                               [&] { readDoneMs = msSince(sinceLastByte); });
        pollTick.reset();
        barPaint.arm([&] { return brakeMax->value() == expected; });
        statusPaint.arm([&] { return readDoneMs >= 0 && status->text().contains("Got data!"); });
        // Sent() comes straight after the last byte went into the pseudo-terminal.
        ThreadTimes before;
        const auto sentLink = QObject::connect(&controller, &VirtualController::Sent, [&] {
            sinceLastByte.start();
            before = ThreadTimes::now();
            stalls.start();
        });
        controller.Send(transmission);
        const bool shown = waitUntil(
            [&] { return barPaint.paintedMs() >= 0 && statusPaint.paintedMs() >= 0; }, 5000);
        const double readStall = stalls.stop();
        QObject::disconnect(doneLink);
        QObject::disconnect(sentLink);
        if (!shown) {
            std::fprintf(stderr, "the window did not show the block (read %.1f ms, bar %d)\n",
                         readDoneMs, brakeMax->value());
            return 1;
        }
        const ThreadTimes spent = ThreadTimes::now() - before;
        const double shownAt = std::max(barPaint.paintedMs(), statusPaint.paintedMs());
        shownMs.append(shownAt);
        std::printf("  %3d  %5d  %9.1f  %9.1f  %6.1f  %6.1f  %6.1f  %4.0f  %4.0f  %5.1f  %s\n",
                    run + 1, transmission.pauseMs, pollTick.lastMs(), readDoneMs,
                    barPaint.paintedMs(), statusPaint.paintedMs(), shownAt, spent.runMs,
                    spent.waitMs, readStall, qPrintable(verdict(shownAt <= ReadBudgetMs)));
    }
    const Spread read = spreadOf(shownMs);
    std::printf("  shown: min %.1f  median %.1f  max %.1f ms; budget %.0f ms: %s\n\n", read.min,
                read.median, read.max, ReadBudgetMs, qPrintable(verdict(read.max <= ReadBudgetMs)));

    std::printf(
        "Write at SendInterval 1 through the send button. Floor: (bytes on the wire - 1) x 10 ms,\n"
        "as every byte but the checksum is followed by the pause.\n"
        "  click:  how long the click itself kept the window busy (the backup of the block as\n"
        "          read, flushed to disk; the port opened; the first byte out)\n"
        "  wire:   first to last byte as the controller received them\n"
        "  window: end of the click (first byte out) to the end of the write command (port\n"
        "          closed, data log record added)\n"
        "  latency: how much longer than 10 ms a 10 ms timer waited during 'window'\n"
        "  cpu/wait: the window thread's time on a CPU / waiting for one during 'window'\n"
        "  stall:   the longest the machine kept a thread sleeping 1 ms waiting beyond it\n");
    std::printf("  run  bytes  floor  click  wire ms (over)    window ms (over)  latency max  "
                "cpu  wait  stall  budget\n");
    QList<double> wireOver, windowOver, worstLate, allLate, clickMs;
    bool anyUnlogged = false;
    LatencyProbe probe;
    for (int run = 0; run < runs; ++run) {
        // A fresh read before each write: the send button is enabled by a read only.
        controller.SetBlock(withBrakeMax(block, 80));
        receive->click();
        QEventLoop readLoop;
        QObject::connect(&commands, &ControllerCommands::ReadFinished, &readLoop,
                         &QEventLoop::quit);
        controller.Send();
        readLoop.exec();
        if (!send->isEnabled()) {
            std::fprintf(stderr, "send stayed disabled after a read: %s\n",
                         qPrintable(prompt.lastText()));
            return 1;
        }
        window.setup().Link.SendInterval = 1;
        window.setup().Link.LiveLog = liveLog;
        brakeMax->setValue(70);

        bool ok = false, logged = false, finished = false;
        double finishedMs = 0;
        QElapsedTimer clock;
        const auto doneLink = QObject::connect(&commands, &ControllerCommands::WriteFinished,
                                               [&](bool written, bool inLog) {
                                                   finishedMs = msSince(clock);
                                                   probe.stop();
                                                   ok = written;
                                                   logged = inLog;
                                                   finished = true;
                                               });
        const int framesBefore = controller.FramesReceived();
        clock.start();
        send->click();
        const double click = msSince(clock);
        clock.start();
        const ThreadTimes before = ThreadTimes::now();
        probe.start();
        stalls.start();
        waitUntil([&] { return finished; }, 10000);
        const double writeStall = stalls.stop();
        const ThreadTimes spent = ThreadTimes::now() - before;
        QObject::disconnect(doneLink);
        if (!finished || !ok) {
            std::fprintf(stderr, "the write did not finish well: %s\n",
                         qPrintable(prompt.lastText()));
            return 1;
        }
        waitUntil([&] { return controller.FramesReceived() > framesBefore; }, 5000);
        const QList<double> gaps = controller.LastGaps();
        const int bytes = int(controller.LastFrame().size());
        const double floorMs = 10.0 * double(bytes - 1);
        double wireMs = 0;
        for (double gap : gaps)
            wireMs += gap;
        const double wirePercent = 100.0 * (wireMs - floorMs) / floorMs;
        const double windowPercent = 100.0 * (finishedMs - floorMs) / floorMs;
        const double worst = quantile(probe.late(), 1.0);
        clickMs.append(click);
        wireOver.append(wirePercent);
        windowOver.append(windowPercent);
        worstLate.append(worst);
        allLate.append(probe.late());
        const bool within = wirePercent <= WriteBudgetPercent &&
                            windowPercent <= WriteBudgetPercent && worst < LatencyBudgetMs;
        std::printf("  %3d  %5d  %5.0f  %5.1f  %6.1f (%+5.1f %%)  %6.1f (%+5.1f %%)  %8.2f ms  "
                    "%4.0f  %4.0f  %5.1f  %s\n",
                    run + 1, bytes, floorMs, click, wireMs, wirePercent, finishedMs, windowPercent,
                    worst, spent.runMs, spent.waitMs, writeStall, qPrintable(verdict(within)));
        if (!logged)
            anyUnlogged = true;
    }
    const Spread clicks = spreadOf(clickMs);
    const Spread wire = spreadOf(wireOver);
    const Spread paced = spreadOf(windowOver);
    const Spread late = spreadOf(worstLate);
    std::printf("  click:   min %.1f  median %.1f  max %.1f ms (not in a budget)\n", clicks.min,
                clicks.median, clicks.max);
    std::printf("  wire:    min %+.1f  median %+.1f  max %+.1f %% over the floor; budget +%.0f %%: "
                "%s\n",
                wire.min, wire.median, wire.max, WriteBudgetPercent,
                qPrintable(verdict(wire.max <= WriteBudgetPercent)));
    std::printf("  window:  min %+.1f  median %+.1f  max %+.1f %% over the floor; budget +%.0f %%: "
                "%s\n",
                paced.min, paced.median, paced.max, WriteBudgetPercent,
                qPrintable(verdict(paced.max <= WriteBudgetPercent)));
    std::printf("  latency: max per run min %.2f  median %.2f  max %.2f ms; 99th percentile of all "
                "%d ticks %.2f ms; budget %.0f ms: %s\n",
                late.min, late.median, late.max, int(allLate.size()), quantile(allLate, 0.99),
                LatencyBudgetMs, qPrintable(verdict(late.max < LatencyBudgetMs)));
    if (anyUnlogged)
        std::printf("  (no data log record was added: the data log is not open)\n");
    std::printf("load average at the end: %s\n", loadAverage().constData());
    if (prompt.count() > 0)
        std::printf("\n%d message(s) asked meanwhile, the last: %s\n", prompt.count(),
                    qPrintable(prompt.lastText()));
    return 0;
}
