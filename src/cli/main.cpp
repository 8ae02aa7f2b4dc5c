#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << "Usage: zqpyrant COMMAND [options]\n"
                           "Commands: ports, read, write, show, convert, simulate\n";
    return argc > 1 ? 2 : 0;
}
