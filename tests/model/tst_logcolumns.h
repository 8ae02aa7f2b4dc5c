/*
 * Declares the log-column test slots QTest runs; each _data slot feeds rows to the slot of the
 * same name.
 */
#pragma once

#include <QObject>

class TestLogColumns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lookupAndVisibility();
    void sortVisibleFirst();
    void moveLogColumn_data();
    void moveLogColumn();
    void storedForm();
    void saveLoadRoundTrip();
    void loadIgnoresIncompleteOrder_data();
    void loadIgnoresIncompleteOrder();
    void loadMalformedVisibility();
};
