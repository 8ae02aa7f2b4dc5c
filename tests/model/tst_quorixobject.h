/*
 * Declares a Qt Test class: QTest runs its private slots as test functions in declaration order,
 * and each slot ending in _data fills the data table for the same-named slot without the suffix.
 */
#pragma once

#include <QObject>

/* Q_OBJECT is required because QTest finds the test slots through the meta-object system. */
class TestQuorixObject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    /* QTest calls init before every test function, so each test starts from the state it prepares. */
    void init();
    void createdState();
    void logColumns();
    void globalConfigHoldsTwoObjects();
    void switchByte_data();
    void switchByte();
    void tempExceededIsOnlySet();
    void absByte_data();
    void absByte();
    void timingByteByFirmware_data();
    void timingByteByFirmware();
    void unpackPackRoundTrip_data();
    void unpackPackRoundTrip();
    void everyByteValueRoundTrips_data();
    void everyByteValueRoundTrips();
    void unpackFinishesTheRead();
    void unpackTakesFirmwareAfterTheFixedFields();
    void unpackShortBuffer_data();
    void unpackShortBuffer();
    void resetKeepsReferenceSoftgas();
    void resetDefaults();
    void resetBytesAgreeWithValues();
    void defaultOverallGear_data();
    void defaultOverallGear();
    void snapshot();
    void copyFrom();
    void copyFromSelf();
    void cancelledReadRestoresDataAndFirmware();
    void checkBrakeRange_data();
    void checkBrakeRange();
    void assumedFirmware_data();
    void assumedFirmware();
    void paramBits_data();
    void paramBits();
    void reservedBits();
    void markColour_data();
    void markColour();
    void fixedFieldsById_data();
    void fixedFieldsById();
    void fixedFieldsByPosition();
};
