#include "gui/print/drawingapplication.h"

#include <QGuiApplication>

#include <cstdio>

std::unique_ptr<QCoreApplication> MakeDrawingApplication(int &argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Setting up the platform may note things of the machine (no runtime folder, ...) that
    // concern no sheet; the command's own messages follow afterwards.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtFatalMsg)
                std::fputs(qPrintable(message + u'\n'), stderr);
        });
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return app;
}
