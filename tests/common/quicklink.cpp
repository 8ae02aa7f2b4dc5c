/*
 * Speeds up the commands' link for tests. The constructor swaps in a stopwatch the test moves by
 * hand and an empty pause between bytes. deliver sends a frame and waits for all of its bytes to
 * arrive. It then moves the clock past the silence that ends a block and ticks the receiver once.
 */
#include "quicklink.h"

#include "commands/controllercommands.h"
#include "link/linksession.h"
#include "link/receiveprotocol.h"
#include "link/transmitprotocol.h"
#include "manualstopwatch.h"

#include <QSignalSpy>
#include <QTest>

QuickLink::QuickLink(ControllerCommands &commands) : m_commands(commands)
{
    auto clock = std::make_unique<ManualStopwatch>();
    m_clock = clock.get();
    commands.setStopwatch(std::move(clock));
    commands.Transmitter().SetPause([](int) {});
}

bool QuickLink::deliver(VirtualController &controller, const LinkSession &link,
                        const VirtualController::Transmission &t)
{
    QSignalSpy finished(&m_commands, &ControllerCommands::ReadFinished);
    QSignalSpy sent(&controller, &VirtualController::Sent);
    controller.Send(t);
    if (!sent.count() && !sent.wait(5000))
        return false;
    // For example, length 77 with 2 extra bytes waits until RxCount reaches 79.
    const int bytes = t.length + int(t.extra.size());
    if (!QTest::qWaitFor([&] { return link.Read.RxCount >= bytes; }, 5000))
        return false;
    // Longer than either silence that ends a block, the short block's included.
    m_clock->advance(ReceiveProtocol::ShortSilenceSeconds + 1);
    m_commands.Receiver().PollTimerTick();
    return finished.count() == 1;
}
