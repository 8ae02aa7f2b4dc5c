#pragma once

#include <QList>
#include <QtGlobal>

using TDynamicByteArray = QList<quint8>;
using TDynamicBoolArray = QList<bool>;
using TDynamicFloatArray = QList<double>;

// The state of one block read from the controller. The receive protocol fills it while the
// bytes arrive; it stays until the next read begins, because a write carries only as many
// bytes as the last read received.
struct ReadState
{
    bool Reading = false;       // a block is being received
    bool BlockComplete = false; // the last block has been unpacked
    TDynamicByteArray RxBytes;  // one element per block byte while a read runs
    TDynamicBoolArray RxFlags;
    TDynamicFloatArray RxTimes; // seconds since the previous byte
    int RxPos = -1;             // position of the last stored byte
    int RxCount = 0;            // data bytes received in the last block
    quint16 RxSum = 0;          // sum of the data bytes, wrapping at 65536
    double SilenceLimit = 1.0;  // seconds of silence that end a block of more than 17 bytes
};

// What the receive and the transmit protocol share about the one link to the controller,
// and what the commands ask of it: the last read, whether a frame is going out (nothing may
// change the data or close the program then), and how the user wants the link to behave.
struct LinkSession
{
    ReadState Read;
    bool Writing = false;
    int ComPort = 1;          // the serial port number the user chose, 1 to 20
    bool LiveLog = false;     // each byte goes to the read/write log as it passes
    quint8 SendInterval = 10; // pause after each sent byte, units of 10 ms
};
