/*
 * Runs a virtual controller on a pseudo-terminal and drives it from standard input, an optional
 * timer and signals, all on one Qt event loop. Options are checked first. The starting data is a
 * reset block, optionally loaded from a file, with the firmware version forced in afterwards. Each
 * line from standard input becomes a send, a simulated run or a warning, and the timer sends on
 * its own every N seconds. SIGINT and SIGTERM reach the loop through a socket pair, so the loop
 * ends normally and the symbolic link is removed afterwards.
 */
#include "base/language.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "cli/setupfiles.h"
#include "editor/conversions.h"
#include "link/controllerblock.h"
#include "link/virtualcontroller.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Smallest --every value accepted, in seconds; the reason is given where it is checked.
constexpr int kShortestEvery = 2;

// Both ends of the socket pair between the signal handler and the event loop. They stay -1 until
// socketpair fills them.
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    // The handler only writes one byte, because write may be called from a signal handler. The
    // event loop sees the byte and quits. A failed write is ignored, since nothing more can be
    // done from inside the handler.
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

QString verdictText(VirtualController::ChecksumVerdict verdict)
{
    // NoFrame, and any value not listed, falls through to the "no frame" text below the switch.
    switch (verdict) {
    case VirtualController::ChecksumVerdict::Good:
        return pickText(QStringLiteral("Prüfsumme ok"), QStringLiteral("checksum ok"));
    case VirtualController::ChecksumVerdict::Bad:
        return pickText(QStringLiteral("Prüfsumme FALSCH"), QStringLiteral("checksum WRONG"));
    case VirtualController::ChecksumVerdict::NotExpected:
        return pickText(QStringLiteral("keine Prüfsumme (Firmware unter 10.0)"),
                        QStringLiteral("no checksum (firmware below 10.0)"));
    case VirtualController::ChecksumVerdict::NoFrame:
        break;
    }
    return pickText(QStringLiteral("kein Datensatz"), QStringLiteral("no frame"));
}

// "10.0" or "10" -> 100; 0 when the text is no firmware version.
int parseFirmware(const QString &text)
{
    bool ok = false;
    const double version = text.toDouble(&ok);
    // Versions from 0.1 to 25.5 give 1 to 255. Anything else, including text that is not a number,
    // gives 0, which the caller refuses.
    if (!ok || version < 0.1 || version > 25.5)
        return 0;
    // Adding 0.5 rounds to the nearest whole tenth. For example, "9.96" gives 99.6 + 0.5 = 100.1,
    // so 100, and "10" gives 100.
    return int(version * 10 + 0.5);
}

// What a typed line asks for, as sorted by inputOf.
enum class Input
{
    Send,
    Run,
    Unknown
};

// A line typed at the simulator: an empty one sends the block, "run" (or the German "lauf")
// simulates a run, letter case and spaces aside.
Input inputOf(const QByteArray &line)
{
    // For example, "  RUN" becomes "run" and so Run, while a line of only spaces becomes empty and
    // sends the block.
    const QByteArray word = line.trimmed().toLower();
    if (word.isEmpty())
        return Input::Send;
    if (word == "run" || word == "lauf")
        return Input::Run;
    return Input::Unknown;
}

// What the run left in the block, as the Telemetry page shows it.
QString runText(const VirtualController &controller)
{
    const QByteArray block = controller.Block();
    // Each value is read by its parameter id from the block the controller currently holds.
    const auto value = [&block](int id) { return ControllerBlock::value(block, id); };
    const int period = value(ParamId::MaxRPM);
    // A period of 0 or NoMeasurement shows "---" instead of a speed worked out with the pole
    // count.
    const QString rpm = period == NoMeasurement || period == 0
                            ? QStringLiteral("---")
                            : QString::number(RpmFromPeriod(period, value(ParamId::Poles)));
    return pickText(QStringLiteral("Lauf %1 simuliert: Regler max. %2 °C, Motor max. %3 °C, "
                                   "max. %4 A, %5 mAh, max. %6 U/min, EEPROM-Zähler %7; das "
                                   "nächste Lesen sendet es.\n"),
                    QStringLiteral("Run %1 simulated: controller max. %2 °C, motor max. %3 °C, "
                                   "max. %4 A, %5 mAh, max. %6 rpm, EEPROM counter %7; the "
                                   "next read sends it.\n"))
        .arg(controller.RunsSimulated())
        .arg(value(ParamId::MaxESCTemp))
        .arg(value(ParamId::MaxMotorTemp))
        .arg(value(ParamId::MaxCurrent))
        .arg(value(ParamId::DisCapacity) / 10)
        .arg(rpm)
        .arg(value(ParamId::EEProm));
}

} // namespace

int runSimulate(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("simulate"),
        pickText(
            QStringLiteral("Startet einen virtuellen Fahrtregler auf einem Pseudo-Terminal. Er "
                           "zeigt den Gerätepfad, sendet seinen Parameterblock bei jedem "
                           "Druck auf die Eingabetaste (oder alle N Sekunden), zeigt jeden an "
                           "ihn geschriebenen Datensatz und antwortet beim nächsten Lesen "
                           "mit dem Geschriebenen. Die Eingabe 'lauf' (oder 'run') und "
                           "Eingabetaste simuliert einen Lauf: neue Fahrdaten (Temperaturen, "
                           "Strom, Kapazität, Drehzahl) und EEPROM-Zähler + 1 im nächsten "
                           "Block. Das Desktop-Programm oder 'zqpyrant read --device PATH' auf "
                           "den Gerätepfad richten."),
            QStringLiteral("Runs a virtual speed controller on a pseudo-terminal. It prints "
                           "the device path, sends its parameter block each time Enter is "
                           "pressed (or every N seconds), prints each frame written to it, "
                           "and answers the next read with what was written. Typing 'run' "
                           "(or 'lauf') and Enter simulates a run: new drive data "
                           "(temperatures, current, capacity, rotation speed) and the EEPROM "
                           "counter + 1 in the next block. Point the desktop program or "
                           "'zqpyrant read --device PATH' at the device path.")));
    const QCommandLineOption firmware(QStringLiteral("firmware"),
                                      pickText(QStringLiteral("Firmware-Version (Vorgabe 10.0)."),
                                               QStringLiteral("Firmware version (default 10.0).")),
                                      QStringLiteral("X.Y"), QStringLiteral("10.0"));
    const QCommandLineOption from(
        QStringLiteral("from"),
        pickText(QStringLiteral("Mit den Einstellungen aus FILE beginnen."),
                 QStringLiteral("Start with the settings of FILE.")),
        QStringLiteral("FILE"));
    const QCommandLineOption length(
        QStringLiteral("length"),
        pickText(QStringLiteral("Datenbytes des Blocks: 17, 43 oder 77 (Vorgabe)."),
                 QStringLiteral("Data bytes of the block: 17, 43 or 77 (default).")),
        QStringLiteral("N"), QStringLiteral("77"));
    const QCommandLineOption noPreamble(
        QStringLiteral("no-preamble"),
        pickText(QStringLiteral("Keine Firmware-Kennung vor dem Block senden."),
                 QStringLiteral("Send no firmware preamble before the block.")));
    const QCommandLineOption link(
        QStringLiteral("link"),
        pickText(QStringLiteral("PATH als symbolische Verknüpfung zum Gerät anlegen."),
                 QStringLiteral("Make PATH a symbolic link to the device.")),
        QStringLiteral("PATH"));
    const QCommandLineOption every(
        QStringLiteral("every"),
        pickText(QStringLiteral("Den Block alle N Sekunden senden (mindestens 2)."),
                 QStringLiteral("Send the block every N seconds.")),
        QStringLiteral("N"));
    command.parser().addOptions({firmware, from, length, noPreamble, link, every});
    int status = kExitOk;
    if (!command.parse(arguments, status) || !command.expectPositional(0, status))
        return status;
    const QCommandLineParser &options = command.parser();

    const int firmwareX10 = parseFirmware(options.value(firmware));
    // The default "10.0" parses to 100; only unparsable or out-of-range text gives 0.
    if (firmwareX10 == 0)
        return failWith(pickText(QStringLiteral("--firmware erwartet eine Version wie 10.0"),
                                 QStringLiteral("--firmware takes a version such as 10.0")),
                        kExitUsage);
    VirtualController::Transmission transmission;
    // Text that is not a number becomes 0 through toInt before the length check.
    transmission.length = options.value(length).toInt();
    if (!ControllerBlock::isKnownLength(transmission.length))
        return failWith(pickText(QStringLiteral("--length erwartet 17, 43 oder 77"),
                                 QStringLiteral("--length takes 17, 43 or 77")),
                        kExitUsage);
    transmission.preamble = !options.isSet(noPreamble);
    // A value of 0 means no timer: blocks are sent only on Enter, and end of input ends the
    // program.
    int everySeconds = 0;
    if (options.isSet(every)) {
        // Text that is not a number gives 0 here, which the range check refuses. The accepted
        // range puts the timer interval between 2000 and 3,600,000 ms.
        everySeconds = options.value(every).toInt();
        // A reader takes 1 s of silence as the end of a block; blocks sent closer together
        // run into one another.
        if (everySeconds < kShortestEvery || everySeconds > 3600)
            return failWith(
                pickText(QStringLiteral("--every erwartet 2 bis 3600 Sekunden: ein Leser beendet "
                                        "einen Block nach 1 s Stille, dichtere Blöcke würden "
                                        "zusammenlaufen"),
                         QStringLiteral("--every takes a number of seconds from 2 to 3600: a "
                                        "reader ends a block after 1 s of silence, so closer "
                                        "blocks would join")),
                kExitUsage);
    }

    TObject_Quorix data;
    // Reset runs first, so the data starts from the same state whether or not --from loads a file
    // over it.
    data.Reset();
    QString error;
    if (options.isSet(from) && !loadSetupFile(data, options.value(from), error))
        return failWith(error);
    // The version is set after loading, so --firmware wins over any firmware in the --from file.
    // Both the field and the table entry are set so that they agree.
    data.FirmwareX10 = firmwareX10;
    data.ParamTable.SetValue(ParamId::Firmware, quint16(firmwareX10));

    VirtualController controller;
    if (!controller.Open())
        return failWith(pickText(QStringLiteral("Pseudo-Terminal kann nicht angelegt werden: "),
                                 QStringLiteral("cannot create a pseudo-terminal: ")) +
                        controller.ErrorText());
    // The controller answers reads with this data until a written frame replaces it.
    controller.SetData(data);

    const QString linkPath = options.value(link);
    if (!linkPath.isEmpty()) {
        // Only an existing symbolic link is replaced. Any other file at that path is kept,
        // QFile::link does not overwrite it, and the command fails.
        if (QFileInfo(linkPath).isSymLink())
            QFile::remove(linkPath);
        if (!QFile::link(controller.DevicePath(), linkPath))
            return failWith(pickText(QStringLiteral("Verknüpfung kann nicht angelegt werden: "),
                                     QStringLiteral("cannot create the link ")) +
                            linkPath);
    }
    // The device path comes first, on its own line, ahead of the usage hint.
    printOut(controller.DevicePath() + QLatin1Char('\n'));
    printOut(
        everySeconds > 0
            ? pickText(QStringLiteral("Sende den Block alle %1 s; 'lauf' und Eingabetaste "
                                      "simuliert einen Lauf; Strg+C beendet.\n"),
                       QStringLiteral("Sending the block every %1 s; 'run' and Enter simulates "
                                      "a run; Ctrl+C ends.\n"))
                  .arg(everySeconds)
            : pickText(QStringLiteral("Eingabetaste sendet den Block, 'lauf' und Eingabetaste "
                                      "simuliert einen Lauf; Strg+C oder Ende der Eingabe "
                                      "beendet.\n"),
                       QStringLiteral("Press Enter to send the block, 'run' and Enter to simulate "
                                      "a run; Ctrl+C or end of input ends.\n")));

    // Each frame written to the pseudo-terminal is reported with its size and checksum verdict,
    // and the next read answers with it.
    QObject::connect(&controller, &VirtualController::FrameReceived, [&controller] {
        printOut(
            pickText(QStringLiteral(
                         "Datensatz mit %1 Bytes empfangen, %2; das nächste Lesen sendet ihn.\n"),
                     QStringLiteral("Received a frame of %1 bytes, %2; the next read sends it.\n"))
                .arg(controller.LastFrame().size())
                .arg(verdictText(controller.LastVerdict())));
    });
    QObject::connect(&controller, &VirtualController::Sent, [] {
        printOut(pickText(QStringLiteral("Block gesendet.\n"), QStringLiteral("Block sent.\n")));
    });

    // Each complete line, without its newline, goes to the action it names. An unknown word only
    // warns, and the simulator keeps running.
    const auto takeLine = [&](const QByteArray &line) {
        switch (inputOf(line)) {
        case Input::Send:
            controller.Send(transmission);
            break;
        case Input::Run:
            controller.SimulateRun();
            printOut(runText(controller));
            break;
        case Input::Unknown:
            warnWith(pickText(QStringLiteral("'%1' ist keine Eingabe: Eingabetaste sendet den "
                                             "Block, 'lauf' simuliert einen Lauf"),
                              QStringLiteral("'%1' is no input: Enter sends the block, 'run' "
                                             "simulates a run"))
                         .arg(QString::fromLocal8Bit(line.trimmed())));
            break;
        }
    };
    // Bytes after the last newline wait here until the rest of their line arrives.
    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        // A read of 0 means end of input and below 0 means an error. Either one disables the
        // notifier, which would otherwise keep firing on the closed input.
        if (n <= 0) {
            input.setEnabled(false);
            // With --every the timer keeps sending after input ends, so only the Enter-driven mode
            // quits here.
            if (everySeconds == 0)
                QCoreApplication::quit();
            return;
        }
        pending.append(buffer, n);
        // Several lines can arrive in one read: "\nrun\n" first sends the block, then simulates a
        // run.
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            takeLine(line);
        }
    });

    QTimer repeat;
    if (everySeconds > 0) {
        QObject::connect(&repeat, &QTimer::timeout, [&] { controller.Send(transmission); });
        // The interval is in milliseconds, so --every 5 gives 5000.
        repeat.start(everySeconds * 1000);
    }

    // Ctrl+C and termination end the event loop, so the link is removed on the way out.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return failWith(pickText(QStringLiteral("Signalbehandlung kann nicht eingerichtet werden"),
                                 QStringLiteral("cannot set up signal handling")));
    // The read end of the pair; each byte onSignal writes makes the loop quit.
    QSocketNotifier signals(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signals, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    // The handlers are installed only after socketpair succeeds, so onSignal always writes to a
    // real descriptor.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    // Blocks until quit is called, either at end of input or after a signal.
    QCoreApplication::exec();

    // Default handling is restored before the pair is closed, so a late signal cannot reach
    // onSignal after its descriptor is closed.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    // This cleanup runs after the loop ends, whether a signal or end of input ended it.
    if (!linkPath.isEmpty())
        QFile::remove(linkPath);
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    return kExitOk;
}
