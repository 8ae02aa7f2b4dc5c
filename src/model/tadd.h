#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The additional information shown and stored with a parameter set.
struct tAdd
{
    // A new setup is for a brushless motor, as the controller is built for one; the
    // settings files default to it as well.
    bool Brushless = true; // motor type
    bool Sensor = false;
    QDateTime FileDate;
    QString Car;
    QString Place;
    QString BarCode;
    QString Comment;
    QString Motor;
    qint32 Pinion = 0;
    qint32 MainGear = 0;
    double InternalGearRatio = 0.0;
    double TireDiameter = 0.0;

    friend bool operator==(const tAdd &, const tAdd &) = default;
};
