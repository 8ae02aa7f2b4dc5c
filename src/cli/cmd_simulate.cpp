#include "cli/command.h"
#include "cli/commands.h"
#include "cli/setupfiles.h"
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

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_signalPipe[1], &byte, 1);
}

QString verdictText(VirtualController::ChecksumVerdict verdict)
{
    switch (verdict) {
    case VirtualController::ChecksumVerdict::Good:
        return QStringLiteral("checksum ok");
    case VirtualController::ChecksumVerdict::Bad:
        return QStringLiteral("checksum WRONG");
    case VirtualController::ChecksumVerdict::NotExpected:
        return QStringLiteral("no checksum (firmware below 10.0)");
    case VirtualController::ChecksumVerdict::NoFrame:
        break;
    }
    return QStringLiteral("no frame");
}

// "10.0" or "10" -> 100; 0 when the text is no firmware version.
int parseFirmware(const QString &text)
{
    bool ok = false;
    const double version = text.toDouble(&ok);
    if (!ok || version < 0.1 || version > 25.5)
        return 0;
    return int(version * 10 + 0.5);
}

} // namespace

int runSimulate(const QStringList &arguments)
{
    CommandParser command(
        QStringLiteral("simulate"),
        QStringLiteral("Runs a virtual speed controller on a pseudo-terminal. It prints the "
                       "device path, sends its parameter block each time Enter is pressed (or "
                       "every N seconds), prints each frame written to it, and answers the next "
                       "read with what was written. Point the desktop program or 'zqpyrant "
                       "read --device PATH' at the device path."));
    const QCommandLineOption firmware(QStringLiteral("firmware"),
                                      QStringLiteral("Firmware version (default 10.0)."),
                                      QStringLiteral("X.Y"), QStringLiteral("10.0"));
    const QCommandLineOption from(QStringLiteral("from"),
                                  QStringLiteral("Start with the settings of FILE."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption length(
        QStringLiteral("length"),
        QStringLiteral("Data bytes of the block: 17, 43 or 77 (default)."), QStringLiteral("N"),
        QStringLiteral("77"));
    const QCommandLineOption noPreamble(
        QStringLiteral("no-preamble"),
        QStringLiteral("Send no firmware preamble before the block."));
    const QCommandLineOption link(QStringLiteral("link"),
                                  QStringLiteral("Make PATH a symbolic link to the device."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption every(QStringLiteral("every"),
                                   QStringLiteral("Send the block every N seconds."),
                                   QStringLiteral("N"));
    command.parser().addOptions({firmware, from, length, noPreamble, link, every});
    int status = kExitOk;
    if (!command.parse(arguments, status) || !command.expectPositional(0, status))
        return status;
    const QCommandLineParser &options = command.parser();

    const int firmwareX10 = parseFirmware(options.value(firmware));
    if (firmwareX10 == 0)
        return failWith(QStringLiteral("--firmware takes a version such as 10.0"), kExitUsage);
    VirtualController::Transmission transmission;
    transmission.length = options.value(length).toInt();
    if (transmission.length != 17 && transmission.length != 43 && transmission.length != 77)
        return failWith(QStringLiteral("--length takes 17, 43 or 77"), kExitUsage);
    transmission.preamble = !options.isSet(noPreamble);
    int everySeconds = 0;
    if (options.isSet(every)) {
        everySeconds = options.value(every).toInt();
        if (everySeconds < 1 || everySeconds > 3600)
            return failWith(QStringLiteral("--every takes a number of seconds from 1 to 3600"),
                            kExitUsage);
    }

    TObject_Quorix data;
    data.Reset();
    QString error;
    if (options.isSet(from) && !loadSetupFile(data, options.value(from), error))
        return failWith(error);
    data.FirmwareX10 = firmwareX10;
    data.ParamTable.SetValue(ParamId::Firmware, quint16(firmwareX10));

    VirtualController controller;
    if (!controller.Open())
        return failWith(QStringLiteral("cannot create a pseudo-terminal: ") +
                        controller.ErrorText());
    controller.SetData(data);

    const QString linkPath = options.value(link);
    if (!linkPath.isEmpty()) {
        if (QFileInfo(linkPath).isSymLink())
            QFile::remove(linkPath);
        if (!QFile::link(controller.DevicePath(), linkPath))
            return failWith(QStringLiteral("cannot create the link ") + linkPath);
    }
    printOut(controller.DevicePath() + QLatin1Char('\n'));
    printOut(everySeconds > 0
                 ? QStringLiteral("Sending the block every %1 s; Ctrl+C ends.\n").arg(everySeconds)
                 : QStringLiteral("Press Enter to send the block; Ctrl+C or end of input ends.\n"));

    QObject::connect(&controller, &VirtualController::FrameReceived, [&controller] {
        printOut(QStringLiteral("Received a frame of %1 bytes, %2; the next read sends it.\n")
                     .arg(controller.LastFrame().size())
                     .arg(verdictText(controller.LastVerdict())));
    });
    QObject::connect(&controller, &VirtualController::Sent,
                     [] { printOut(QStringLiteral("Block sent.\n")); });

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            if (everySeconds == 0)
                QCoreApplication::quit();
            return;
        }
        for (ssize_t i = 0; i < n; ++i)
            if (buffer[i] == '\n')
                controller.Send(transmission);
    });

    QTimer repeat;
    if (everySeconds > 0) {
        QObject::connect(&repeat, &QTimer::timeout, [&] { controller.Send(transmission); });
        repeat.start(everySeconds * 1000);
    }

    // Ctrl+C and termination end the event loop, so the link is removed on the way out.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return failWith(QStringLiteral("cannot set up signal handling"));
    QSocketNotifier signals(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signals, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    QCoreApplication::exec();

    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    if (!linkPath.isEmpty())
        QFile::remove(linkPath);
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    return kExitOk;
}
