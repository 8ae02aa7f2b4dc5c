// Creates the data log database from its schema script; run by the build and by the
// installation, so the program never has to create tables itself.
//   zq_makedb SCRIPT DATABASE [--keep-existing]

#include "datalog/sqlscript.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool keep = args.removeAll(QStringLiteral("--keep-existing")) > 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: zq_makedb SCRIPT DATABASE [--keep-existing]\n");
        return 2;
    }
    QString error;
    if (!CreateDatabaseFromScript(args.at(0), args.at(1), keep, &error)) {
        std::fprintf(stderr, "zq_makedb: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
