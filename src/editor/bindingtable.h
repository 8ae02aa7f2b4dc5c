#pragma once

#include "base/textpair.h"

#include <QList>
#include <QString>

// The main window's vocabulary as plain data: its pages and groups, and one record per
// parameter control (track bar, value list, option-bit box, plain check box) naming the
// parameter it edits and the labels that belong to it. The window builds its pages from
// these records; showing and storing walk them. No widget is named here by anything but
// its object name.

enum class ControlKind
{
    TrackBar,
    List,
    BitBox,
    PlainCheck,
};

// Where a control's value lives in the data object.
enum class ValueSource
{
    Fixed,            // a fixed field (StartAmp ... OnAfterUSB, Polzahl)
    Table,            // a parameter table entry, whole value
    FixedTimingHigh,  // high byte of FixTiming as signed fixed timing
    MinTimingLow,     // low byte of FixTiming
    CapacityTens,     // MaxCapacity in tens
    CorrectionFactor, // OverallGear as correction factor in percent
};

enum class ValueListKind
{
    None,
    Frequency,
    PowerCurve,
    Switch,
    TimingWith,
    ControllerMode,
};

struct ControlBinding
{
    QString control;
    ControlKind kind = ControlKind::TrackBar;
    QString page;
    QString group;
    int dispatchId = -1;
    ValueSource source = ValueSource::Table;
    int bitMask = 0; // bit boxes: the bit(s) of the byte; 0x48 for the combined timing box
    int minimum = 0; // the range as the window shows it after the adjustments
    int maximum = 0;
    ValueListKind list = ValueListKind::None;
    QString valueLabel;
    QString referenceMarker;
    QString minLabel;
    QString maxLabel;
    QString captionLabel;
    TextPair caption;
    QString helpButton;
    QString helpTopic;      // empty with a help button: the help file's start page
    QStringList outputs;    // labels whose text is derived from this parameter
    QString twin;           // the Basic Settings control editing the same parameter
    QString twinOf;         // set on a twin: its full-view control
    bool markerHint = true; // the reference marker carries the double-click hint

    bool isTwin() const { return !twinOf.isEmpty(); }
    int firstBit() const;
};

struct PageBinding
{
    QString name;
    TextPair caption;
    bool simpleView = false;
};

struct GroupBinding
{
    QString name;
    QString page;
    TextPair caption;
    int column = 0; // 0 left, 1 right on its page, 2 the whole width below both
};

class BindingTable
{
public:
    static const BindingTable &instance();

    const QList<PageBinding> &pages() const { return m_pages; }
    const QList<GroupBinding> &groups() const { return m_groups; }
    const QList<ControlBinding> &controls() const { return m_controls; }

    // nullptr when there is no such record.
    const ControlBinding *byControl(const QString &control) const;
    // The full-view record with this dispatch id (for bit boxes: none).
    const ControlBinding *byDispatchId(int id) const;
    // Every record (full view and twins) with this dispatch id.
    QList<const ControlBinding *> allByDispatchId(int id) const;

    // Writable table keys that no control edits on purpose (edited elsewhere or not at all).
    static QStringList deliberatelyUnbound();

private:
    BindingTable();
    void addTwins();

    QList<PageBinding> m_pages;
    QList<GroupBinding> m_groups;
    QList<ControlBinding> m_controls;
};
