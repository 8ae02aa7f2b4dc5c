/*
 * Runs the four link test objects one after another in one process and returns the total of their
 * failures.
 */
#include "linktests.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int failed = 0;
    for (auto make :
         {newTransportTest, newReceiveTest, newTransmitTest, newVirtualControllerTest}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed;
}
