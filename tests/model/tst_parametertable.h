/*
 * Declares the parameter-table test slots. QTest runs each private slot as a test, and a slot
 * ending in _data supplies rows to the slot of the same name without the suffix, which then runs
 * once per row.
 */
#pragma once

#include <QObject>

class TestParameterTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void blockLengthAndNumbering();
    void blockPositions_data();
    void blockPositions();
    void everyBlockByteBelongsToOneEntry();
    void displayNames();
    void initialValues_data();
    void initialValues();
    void writableEntries();
    void buildLeavesReference();
    void unknownIds_data();
    void unknownIds();
    void storeReceivedByte_data();
    void storeReceivedByte();
    void twoByteEntryArrivesHighFirst();
    void storeOutsideTableDoesNothing_data();
    void storeOutsideTableDoesNothing();
    void fullBlockIsBigEndian();
    void setValue_data();
    void setValue();
    void setHighAndLowByte();
    void highAndLowByteOfOneByteEntry();
    void bits_data();
    void bits();
    void padNumber_data();
    void padNumber();
    void bindTrackBarRange_data();
    void bindTrackBarRange();
    void keysAreUnique();
};
