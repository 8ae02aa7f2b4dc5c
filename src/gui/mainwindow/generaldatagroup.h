#pragma once

class QGroupBox;
class QWidget;
class TObject_Quorix;
struct ParameterPages;

// The general data above the pages: place, car, comment, motor and date of the parameter
// set, and the window's undervoltage status line. Its widgets are registered by name in
// pages; typing stores into the data object's additional information.
QGroupBox *buildGeneralDataGroup(QWidget *parent, ParameterPages &pages, TObject_Quorix &quorix);
