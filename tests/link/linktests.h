#pragma once

#include <QObject>

// The test classes of the link, run one after another by tst_link_main.cpp.
QObject *newTransportTest();
QObject *newReceiveTest();
QObject *newTransmitTest();
QObject *newVirtualControllerTest();
