#include "tst_logcolumns.h"
#include "tst_parametertable.h"
#include "tst_quorixobject.h"

#include <QCoreApplication>
#include <QTest>

// Runs every test class of the data model; any failure makes the run fail.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int status = 0;
    {
        TestParameterTable test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestQuorixObject test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestLogColumns test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}
