/*
 * Declares a QtTest class whose private slots run in the order they are declared. Each slot ending
 * in _data supplies rows to the slot of the same name without that ending. The slots check texts
 * and numbers derived from the controller data object.
 */
#pragma once

#include <QObject>

// The conversions as read from the controller data object.
class TestQuorixConversions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsTheTelemetryEntries();
    void referenceValuesGiveTheReferenceFactor();
    void overallGearFromFactorFollowsTheMileBit();
    void rpmTexts_data();
    void rpmTexts();
    void velocityAtLimitUsesTheAdditionalGearing();
    void telemetryTexts();
    void cutOffTexts_data();
    void cutOffTexts();
    void splitsFixTiming();
    void capacityPositions();
    void softTimes();
    void sourceNames();
    void extremeObjectsGiveTextsAndStayUnchanged_data();
    void extremeObjectsGiveTextsAndStayUnchanged();
};
