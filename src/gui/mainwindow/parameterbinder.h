#pragma once

#include "commands/controllermodechange.h"
#include "gui/mainwindow/parametertexts.h"
#include "model/tcolour.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class QLabel;
class TObject_Quorix;
struct BoundControl;
struct LinkSession;
struct ParameterPages;
struct StoredProgramSettings;

// Runs the show and store rules over the controls of the parameter pages: brings every
// control, value label, reference marker and derived text in line with the data object,
// and stores a user's change back into it.
class ParameterBinder : public QObject
{
    Q_OBJECT
public:
    // link: how much of the block the last read received decides which controls a write reaches.
    // settings: the program settings in use, where the standard pole button keeps its count.
    ParameterBinder(ParameterPages &pages, TObject_Quorix &quorix, const LinkSession &link,
                    StoredProgramSettings &settings, QObject *parent = nullptr);

    // Once at the first show: the range adjustments, then every bar's range and range labels.
    void applyRanges();
    // Everything, in the order the window has always shown it.
    void ShowAllData();
    void ShowTrackBar(const BoundControl &c);
    // The current value of an option byte, and storing a new one through its bar (a value
    // beyond the bar is stored as it is: limiting would change its bits).
    int optionByte(int dispatchId) const;
    void setOptionByte(int dispatchId, int value);
    // A value typed for the bar at this index of the pages: the bar moves there, limited to its
    // range, and the move is handled as one by the user. A bit-set byte takes any byte, as its
    // bit dialog does (limiting it to its bar would change its bits).
    void applyTypedPosition(int index, int position);
    // The range a typed value of the bar is limited to.
    static QPair<int, int> typedRange(const BoundControl &c);
    // Enables the groups and option-bit boxes the controller's firmware offers, and no
    // control whose value a write could not carry to the controller last read.
    void ApplyFirmwareAvailability();
    // Says on each control that a write cannot carry why it is unavailable.
    void showUnreachableHints();
    // Greys the RPM limit group and the timing list for a brushed motor.
    void ApplyMotorType();
    void ShowList(const BoundControl &c);
    void ShowReferenceMarkers();
    // The compare line and the data line of the status bar.
    void ShowDataSources();
    // The texts of the pages in the current language; the lists keep their selected values.
    void applyPageTexts();

    void setStatusPanels(QLabel *compareLine, QLabel *dataLine);
    // Asks the questions of a controller mode change (given the chosen entry's text); without
    // one, a chosen mode simply stays.
    void setModeChangeQuestions(std::function<ModeChange(const QString &)> questions)
    {
        m_modeChangeQuestions = std::move(questions);
    }
    void setFileName(const QString &fileName) { m_fileName = fileName; }
    QColor toColour(const TColour &colour) const;
    QColor stateColour(bool equal) const;

Q_SIGNALS:
    // A user's edit changed the data object; once per edit, with what it moved along.
    void dataEdited();
    // A help button asks for its topic (empty: the start page of the help).
    void helpRequested(const QString &topic);
    // An option byte button asks for the bit dialog of its byte.
    void optionBitsRequested(int dispatchId);

private:
    void connectControls();
    void trackBarChanged(int index, int position);
    void listChanged(int index);
    // A mode chosen in either mode list: the questions decide whether it stays.
    void controllerModeChosen(const BoundControl &c);
    void bitClicked(int index);
    void plainCheckClicked(int index);
    void markerDoubleClicked(int index);
    void afterEdit(const BoundControl &c);
    // Autogas works only without AutoBrake: a mouse release on its bar asks.
    void autogasReleased(int index);
    // The bar's number of poles becomes the standard a new setup starts from.
    void standardPolesClicked();
    void showCoupled(const QList<int> &ids);
    // Stores a byte through its bar, or directly when the bar cannot carry it.
    void storeWholeByte(const BoundControl &c, int value);
    void showBitBox(const BoundControl &c);
    void showPlainCheck(const BoundControl &c);
    void showBarLabel(const BoundControl &c, int shown, int reference);
    void showAllBitBoxes();
    void showTwinOf(const BoundControl &c);
    void showDerivedTexts();
    void showDriveData();
    void showGeneralData();
    void setText(const QString &name, const QString &text);
    void setColour(QWidget *widget, const QColor &colour);
    void setTextColour(QWidget *widget, const QColor &colour);
    // The group title and the labels a brushed motor draws in silver.
    QList<QWidget *> motorTypeLabels() const;
    void showControl(const QString &name);

    ParameterPages &m_pages;
    TObject_Quorix &m_quorix;
    const LinkSession &m_link;
    StoredProgramSettings &m_settings;
    ParameterPageTexts m_texts;
    QLabel *m_compareLine = nullptr;
    QLabel *m_dataLine = nullptr;
    QString m_fileName;
    std::function<ModeChange(const QString &)> m_modeChangeQuestions;
    bool m_showing = false;
    bool m_editInParts = false;       // an edit made of several stores tells its end once
    int m_autogasPressed = 0;         // Autogas when the mouse was pressed on its bar
    bool m_rpmGroupTextsKept = false; // the RPM group's other texts have their own colour
    int m_shownBrushless = -1;        // the motor type last shown, -1 before the first show
};
