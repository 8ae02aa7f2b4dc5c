#pragma once

#include "gui/mainwindow/smallarrangement.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>

struct ControlBinding;
class QAbstractButton;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QWidget;
class TAdvTrackBar;
class TNKR_ComboBox;
class TQuorixCheckBox;
class TRefMarkerLabel;
class ThrottleChannelView;

// The widgets of one binding record.
struct BoundControl
{
    const ControlBinding *binding = nullptr;
    TAdvTrackBar *bar = nullptr;
    TNKR_ComboBox *list = nullptr;
    TQuorixCheckBox *bitBox = nullptr;
    QCheckBox *check = nullptr;    // plain check box
    QFrame *frame = nullptr;       // its state frame
    QLabel *markerImage = nullptr; // its reference picture
    QLabel *valueLabel = nullptr;
    TRefMarkerLabel *marker = nullptr;
    QLabel *minLabel = nullptr;
    QLabel *maxLabel = nullptr;
    QLabel *caption = nullptr;
    QAbstractButton *help = nullptr;
};

// The six parameter pages, built from the binding table. Every widget is reachable by its
// object name; the bound controls are kept in binding table order.
struct ParameterPages
{
    QTabWidget *tabs = nullptr;
    QList<BoundControl> controls;
    QHash<QString, int> controlIndex;
    QHash<QString, QWidget *> named;
    QHash<QString, QGroupBox *> groups;
    QHash<QString, QWidget *> pages;
    QTableWidget *infoGrid = nullptr;
    QTableWidget *bytesGrid = nullptr;
    QTableWidget *simpleGrid = nullptr;
    TNKR_ComboBox *autogasList = nullptr;
    ThrottleChannelView *throttleChannel = nullptr;
    QList<SmallArrangement> smallArrangements;

    BoundControl *control(const QString &name);
    const BoundControl *control(const QString &name) const;
    QWidget *widget(const QString &name) const { return named.value(name); }
    QLabel *label(const QString &name) const;
    // Groups of the Basic Settings page closer together for the small window, or as built.
    void setSmallLayout(bool small);
};

// The caption and the value of a drive data grid's entry: entries one below the other, or in
// pairs side by side where the grid has four columns (the small layout's simple grid).
QTableWidgetItem *driveDataCaption(const QTableWidget *grid, int entry);
QTableWidgetItem *driveDataValue(const QTableWidget *grid, int entry);

// Builds the pages into tabs (in tab order) and gives back what was built.
std::unique_ptr<ParameterPages> buildParameterPages(QTabWidget *tabs);
