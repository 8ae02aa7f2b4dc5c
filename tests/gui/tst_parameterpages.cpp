/*
 * Drives the main window's parameter pages as a user would and checks both the widgets and the
 * stored parameters. Before each test, init() builds a fresh configuration and window with German
 * texts and reset values, so every control starts in its yellow "never read" state. Each test
 * writes values through q(), often calls Snapshot() so that they become the reference, and calls
 * ShowAllData() to push them into the widgets. It then moves bars, clicks boxes, types or presses
 * keys, and compares the bar positions, value labels, state colours and stored bytes. The `_data`
 * slots feed rows to the test slot of the same name through QFETCH or QTEST.
 */
#include "base/language.h"
#include "commands/currentsetup.h"
#include "commands/globalconfig.h"
#include "editor/bindingtable.h"
#include "editor/derivedtexts.h"
#include "editor/quorixconversions.h"
#include "gui/mainwindow/barvalueeditor.h"
#include "gui/mainwindow/parameterbinder.h"
#include "gui/mainwindow/parameterpages.h"
#include "gui/mainwindow/tmain.h"
#include "gui/widgets/tadvtrackbar.h"
#include "gui/widgets/tnkr_combobox.h"
#include "gui/widgets/tquorixcheckbox.h"
#include "gui/widgets/trefmarkerlabel.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"
#include "sampledata.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Qt Test runs each private slot as its own test and calls init() before and cleanup() after every
// one. A slot with a matching `_data` slot runs once per row of that table.
class TestParameterPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void everyControlIsBuiltAndNamed();
    void rangeLabelsShowTheAdjustedRanges_data();
    void rangeLabelsShowTheAdjustedRanges();
    void afterNewEverythingIsYellow();
    void afterReadGreenMoveRedMoveBackGreen();
    void valueOutsideTheBarIsStoredLimited_data();
    void valueOutsideTheBarIsStoredLimited();
    void bitSetByteAboveItsBarStaysUnchanged();
    void typedValueMovesTheBar_data();
    void typedValueMovesTheBar();
    void typedValueLeftWithEscapeOrNoNumber();
    void pageAndEndKeysMoveTheBar_data();
    void pageAndEndKeysMoveTheBar();
    void bitsThreeAndSixCheckOnlyTheCombinedBox();
    void showingTheSameDataTwiceChangesNothing();
    void reserved1BarEndsAt254();
    void twinFollowsItsFullViewControl();
    void bitBoxClickStoresAndShowsTheByte();
    void markerDoubleClickRestoresReference();
    void referenceMarkersShowReferenceInShownUnits();
    void driveDataGridsShowTheMeasuredValues();
    void simpleDriveDataInPairsInTheSmallLayout();
    void voltageCorrectEditShowsTheVoltagesAgain();
    void switchPointTextShowsItsStateColour_data();
    void switchPointTextShowsItsStateColour();
    void listWithoutEntryForTheValue();
    void powerCurveKeepsValueAcrossLanguageSwitch();
    void frequencyListFollowsTheShownFirmware_data();
    void frequencyListFollowsTheShownFirmware();
    void controllerModeKeptInBothListsAndMode10ByFirmware();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void deadTimeCaptionFollowsFirmware();
    void dataSourceLinesShortenTheFileName();
    void atLeastOneViewStaysShown();
    void helpAndOptionButtonsAskForTheirTarget();
    void hints_data();
    void hints();
    void valuesBeyondTheBlockReadAreUnavailable();

private:
    // Tests read and write the same parameter object the pages show, so a change here reaches the
    // widgets on the next ShowAllData() call. A move of a widget shows up here at once.
    TObject_Quorix &q() { return m_config->quorix(); }
    // Finds the bound control by its widget name. Every name the tests pass must be bound, which
    // the assertion checks in debug builds.
    BoundControl &control(const char *name)
    {
        BoundControl *c = m_main->pages().control(QString::fromLatin1(name));
        Q_ASSERT(c);
        return *c;
    }
    // The pages paint a control's state as its background-role colour, so this reads back exactly
    // what the user sees.
    QColor colourOf(QWidget *w) const { return w->palette().color(w->backgroundRole()); }
    // Reads a label through the pages' own lookup, so the name must be one the pages know.
    QString text(const char *name) const
    {
        return m_main->pages().label(QString::fromLatin1(name))->text();
    }
    void showFreshWindow();

    std::unique_ptr<GlobalConfig> m_config;
    std::unique_ptr<TMain> m_main;
};

namespace {
// Colours the pages paint for a value's state. Yellow is shown after a reset, green when the value
// equals its reference, and light red once it has been moved away from it.
const QColor Yellow(255, 255, 0);
const QColor Green(75, 213, 30);
const QColor LightRed(255, 74, 74);
} // namespace

void TestParameterPages::init()
{
    // Set before the window is built so that its first ApplyTexts() produces the German captions
    // the tests compare against.
    Language::setLetter(QStringLiteral("D"));
    m_config = std::make_unique<GlobalConfig>(QStringLiteral("/nonexistent/zq/"),
                                              QStringLiteral("1.0.0.0"));
    // The window is built on the configuration by reference, so the configuration has to outlive
    // it.
    m_main = std::make_unique<TMain>(*m_config);
    showFreshWindow();
}

void TestParameterPages::cleanup()
{
    // Released before the configuration because the window refers to it.
    m_main.reset();
    m_config.reset();
}

// What the window's first show does to the pages, without reading the program settings.
void TestParameterPages::showFreshWindow()
{
    // Ranges are applied before any value is shown, because showing fits values to the bar ranges
    // (see valueOutsideTheBarIsStoredLimited). Reset() comes before ShowAllData() so every control
    // paints the yellow "new" state.
    m_main->ApplyTexts();
    m_main->binder().applyRanges();
    q().Reset();
    m_main->ShowAllData();
}

void TestParameterPages::everyControlIsBuiltAndNamed()
{
    // Every entry in the binding table must have its control and each named companion widget
    // (value label, marker, range labels, caption, help button); an empty name means the part is
    // absent.
    for (const ControlBinding &b : BindingTable::instance().controls()) {
        QWidget *w = m_main->findChild<QWidget *>(b.control);
        QVERIFY2(w, qPrintable(b.control));
        for (const QString &name : {b.valueLabel, b.referenceMarker, b.minLabel, b.maxLabel,
                                    b.captionLabel, b.helpButton})
            if (!name.isEmpty())
                QVERIFY2(m_main->findChild<QWidget *>(name), qPrintable(name));
        // Bars and lists carry an accessible name that begins the German caption, so screen
        // readers announce the same words. The entry with dispatch id 34 is exempt from the prefix
        // rule.
        if (b.kind == ControlKind::TrackBar || b.kind == ControlKind::List) {
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(b.control));
            QVERIFY(b.caption.german.startsWith(w->accessibleName()) || b.dispatchId == 34);
        }
    }
    // One concrete case: the accessible name is the caption without its trailing colon.
    QCOMPARE(m_main->findChild<QWidget *>(QStringLiteral("AdvTrackBar_StartAmp"))->accessibleName(),
             QStringLiteral("Startstrom (StartAmp) [A]"));
    // The page control has six tabs. The names below are further widgets that must exist by object
    // name.
    QCOMPARE(m_main->pageControl()->count(), 6);
    for (const char *name : {"Edit_Ort", "Edit_Fahrzeug", "Edit_Comment", "Edit_Motor", "Lab_Datum",
                             "ASG_Info", "ASG_Bytes", "ASG_Info_SM", "BitBtn_Reserved1",
                             "HTMLButton_Senderdatenload_SM", "L_PoleHint"})
        QVERIFY2(m_main->findChild<QWidget *>(QString::fromLatin1(name)), name);
}

void TestParameterPages::rangeLabelsShowTheAdjustedRanges_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("minLabel");
    QTest::addColumn<QString>("maxLabel");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // Each row names a bar, the two labels showing its ends, and the range the bar must end up
    // with after applyRanges() in showFreshWindow().
    QTest::newRow("MaxTiming") << "AdvTrackBar_DelayTime"
                               << "L_Min_DelayTime"
                               << "L_Max_DelayTime" << 0 << 60;
    QTest::newRow("MaxTiming twin") << "AdvTrackBar_DelayTime_SM"
                                    << "L_Min_DelayTime_SM"
                                    << "L_Max_DelayTime_SM" << 0 << 60;
    QTest::newRow("fixed timing") << "AdvTrackBar_AktDiodeDiff"
                                  << "L_Min_AktDiodeDiff"
                                  << "L_Max_AktDiodeDiff" << 0 << 30;
    QTest::newRow("CutOffTempContr") << "AdvTrackBar_DeadTimeFets"
                                     << "L_Min_DeadTimeFets"
                                     << "L_Max_DeadTimeFets" << 0 << 250;
    QTest::newRow("minimal timing") << "AdvTrackBar_MinTiming"
                                    << "L_Min_MinTiming"
                                    << "L_Min_MaxTiming" << 0 << 250;
    // The neutral width bar is paired with the SensorMode labels; the labels must still read 50
    // and 250.
    QTest::newRow("neutral width") << "AdvTrackBar_NPointWidth"
                                   << "L_Min_SensorMode"
                                   << "L_Max_SensorMode" << 50 << 250;
    QTest::newRow("Reserved1") << "AdvTrackBar_Reserved1"
                               << "L_Min_Reserved1"
                               << "L_Max_Reserved1" << 0 << 254;
    QTest::newRow("capacity") << "AdvTrackBar_MaxCapacity"
                              << "L_Min_MaxCapacity"
                              << "L_Max_MaxCapacity" << 100 << 6500;
    // The pole count range 2..16 is set by the window itself rather than taken from a table.
    QTest::newRow("pole count, the window's own range") << "AdvTrackBar_Armature"
                                                        << "L_Min_Armature"
                                                        << "L_Max_Armature" << 2 << 16;
}

void TestParameterPages::rangeLabelsShowTheAdjustedRanges()
{
    QFETCH(QString, bar);
    QFETCH(QString, minLabel);
    QFETCH(QString, maxLabel);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    // The labels must show the bar's own limits as plain integers, so a range change reaches both
    // the bar and its labels.
    const auto *slider = m_main->findChild<TAdvTrackBar *>(bar);
    QCOMPARE(slider->minimum(), minimum);
    QCOMPARE(slider->maximum(), maximum);
    QCOMPARE(m_main->findChild<QLabel *>(minLabel)->text(), QString::number(minimum));
    QCOMPARE(m_main->findChild<QLabel *>(maxLabel)->text(), QString::number(maximum));
}

void TestParameterPages::afterNewEverythingIsYellow()
{
    // Only the parts a control actually has are checked; after the reset in init() each one must
    // be yellow.
    for (const BoundControl &c : m_main->pages().controls) {
        const char *name = qPrintable(c.binding->control);
        if (c.valueLabel)
            QVERIFY2(colourOf(c.valueLabel) == Yellow, name);
        if (c.list)
            QVERIFY2(c.list->NullColor == Yellow, name);
        if (c.frame)
            QVERIFY2(colourOf(c.frame) == Yellow, name);
        if (c.bitBox) {
            // Bit boxes show no checked state after a reset and paint a yellow frame instead.
            QVERIFY2(c.bitBox->Undefined(), name);
            QVERIFY2(c.bitBox->frameColour() == Yellow, name);
        }
    }
}

void TestParameterPages::afterReadGreenMoveRedMoveBackGreen()
{
    // fillSampleSetup() leaves value and reference equal, so after showing, every label, frame and
    // bit-box frame must be green.
    fillSampleSetup(q());
    m_main->ShowAllData();
    for (const BoundControl &c : m_main->pages().controls) {
        const char *name = qPrintable(c.binding->control);
        if (c.valueLabel)
            QVERIFY2(colourOf(c.valueLabel) == Green, name);
        if (c.frame)
            QVERIFY2(colourOf(c.frame) == Green, name);
        if (c.bitBox)
            QVERIFY2(c.bitBox->frameColour() == Green, name);
    }
    BoundControl &startAmp = control("AdvTrackBar_StartAmp");
    // StartAmp's reference is 60 (see referenceMarkersShowReferenceInShownUnits), so 61 is stored
    // at once and paints both label and bar light red. Moving back to 60 turns it green again.
    startAmp.bar->setValue(61);
    QCOMPARE(int(q().Fixed.StartAmp), 61);
    QCOMPARE(startAmp.valueLabel->text(), QStringLiteral("61"));
    QCOMPARE(colourOf(startAmp.valueLabel), LightRed);
    QCOMPARE(startAmp.bar->stateColour(), LightRed);
    startAmp.bar->setValue(60);
    QCOMPARE(colourOf(startAmp.valueLabel), Green);
}

void TestParameterPages::valueOutsideTheBarIsStoredLimited_data()
{
    QTest::addColumn<int>("tableId");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("stored");
    // Values are written straight into table entries: 30 is MaxTiming and 59 is MaxCapacity.
    // MaxTiming 70 lies above a bar ending at 60 and is stored as 60. MaxCapacity 3005 becomes
    // position 300 and is stored as 3000. TimeToFull 5 is raised to its bar's minimum, 20.
    QTest::newRow("MaxTiming 70") << 30 << 70 << "AdvTrackBar_DelayTime" << 60 << 60;
    QTest::newRow("MaxCapacity 3005") << 59 << 3005 << "AdvTrackBar_MaxCapacity" << 300 << 3000;
    QTest::newRow("TimeToFull 5") << 55 << 5 << "AdvTrackBar_TimeToFull" << 20 << 20;
}

void TestParameterPages::valueOutsideTheBarIsStoredLimited()
{
    QFETCH(int, tableId);
    QFETCH(int, value);
    QFETCH(QString, bar);
    QFETCH(int, position);
    QFETCH(int, stored);
    q().ParamTable.SetValue(tableId, quint16(value));
    // Marked as coming from a settings file and snapshotted as the reference. Showing then fits
    // the value to the bar and writes the fitted value back to the table.
    q().Source = SourceSettingsFile;
    q().Snapshot();
    m_main->ShowAllData();
    QCOMPARE(m_main->findChild<TAdvTrackBar *>(bar)->value(), position);
    QCOMPARE(int(q().ParamTable.GetValue(tableId)), stored);
}

void TestParameterPages::bitSetByteAboveItsBarStaysUnchanged()
{
    q().Fixed.Reserved = 208; // bits 4, 6 and 7: above the bar's 200
    q().Source = SourceSettingsFile;
    q().Snapshot();
    m_main->ShowAllData();
    QCOMPARE(int(q().Fixed.Reserved), 208);
    // The bar stops at 200 while the label still shows the whole byte 208. The bit boxes follow
    // the byte: bit 4 is set and bit 3 is not.
    QCOMPARE(control("AdvTrackBar_Reserved").bar->value(), 200);
    QCOMPARE(control("AdvTrackBar_Reserved").valueLabel->text(), QStringLiteral("208"));
    QVERIFY(control("QuorixCheckBox_Res_4").bitBox->Checked());
    QVERIFY(!control("QuorixCheckBox_Res_3").bitBox->Checked());

    // Moving the bar stores its position; the marker brings the whole byte back.
    control("AdvTrackBar_Reserved").bar->setValue(100);
    QCOMPARE(int(q().Fixed.Reserved), 100);
    // The marker double click restores the snapshotted 208, not the bar's last position, so the
    // label turns green and bit 7 is checked again.
    QTest::mouseDClick(control("AdvTrackBar_Reserved").marker, Qt::LeftButton);
    QCOMPARE(int(q().Fixed.Reserved), 208);
    QCOMPARE(colourOf(control("AdvTrackBar_Reserved").valueLabel), Green);
    QVERIFY(control("QuorixCheckBox_Res_7").bitBox->Checked());
}

void TestParameterPages::typedValueMovesTheBar_data()
{
    QTest::addColumn<QString>("bar");
    // Each row opens the editor one way, types a text and gives the expected bar position. A
    // non-empty coupled bar is one the editing rules must move as well.
    QTest::addColumn<int>("opener"); // 0 a click on the value box, 1 Enter, 2 F2 on the bar
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("coupledBar"); // a bar the editing rules move along
    QTest::addColumn<int>("coupledPosition");
    QTest::newRow("in range, value box clicked")
        << "AdvTrackBar_StartAmp" << 0 << "61" << 61 << "AdvTrackBar_StartAmp_SM" << 61;
    // 500 lies above StartAmp's 0..200, and -7 lies below BrakeMax's floor of 0; both are offered
    // at the limit first.
    QTest::newRow("above the range, Enter")
        << "AdvTrackBar_StartAmp" << 1 << "500" << 200 << "" << 0;
    QTest::newRow("below the range, F2") << "AdvTrackBar_BrakeMax" << 2 << "-7" << 0 << "" << 0;
    // 60.5 rounds to 61 and "62,4" to 62, so both decimal separators are accepted.
    QTest::newRow("decimal point rounds") << "AdvTrackBar_StartAmp" << 1 << "60.5" << 61 << "" << 0;
    QTest::newRow("decimal comma rounds") << "AdvTrackBar_StartAmp" << 0 << "62,4" << 62 << "" << 0;
    // BrakeMin is typed as 70 while BrakeMax stands at 40, so BrakeMax is pulled up to 70 with it.
    QTest::newRow("brake rule follows")
        << "AdvTrackBar_BrakeMin" << 1 << "70" << 70 << "AdvTrackBar_BrakeMax" << 70;
    QTest::newRow("bit-set byte beyond its bar")
        << "AdvTrackBar_Reserved" << 1 << "208" << 200 << "" << 0;
}

void TestParameterPages::typedValueMovesTheBar()
{
    QFETCH(QString, bar);
    QFETCH(int, opener);
    QFETCH(QString, typed);
    QFETCH(int, position);
    QFETCH(QString, coupledBar);
    QFETCH(int, coupledPosition);
    fillSampleSetup(q());
    // Fixed brake values and a cleared bit-set byte are snapshotted as references. Every typed row
    // therefore ends away from its reference and must paint light red.
    q().Fixed.BrakeMax = 40;
    q().Fixed.BrakeMin = 20;
    q().Fixed.Reserved = 0;
    q().Snapshot();
    m_main->ShowAllData();
    BoundControl &c = control(qPrintable(bar));
    // Opener 0 clicks the value label, 1 presses Return on the bar, and 2 presses F2 on the bar.
    if (opener == 0)
        QTest::mouseClick(c.valueLabel, Qt::LeftButton);
    else
        QTest::keyClick(c.bar, opener == 1 ? Qt::Key_Return : Qt::Key_F2);
    QLineEdit *box = m_main->valueEditor().box();
    QVERIFY(box);
    // The box opens on the shown text with all of it selected, so the first key typed replaces it.
    QCOMPARE(box->text(), c.valueLabel->text());
    QCOMPARE(box->selectedText(), box->text()); // typing replaces the shown value
    box->setText(typed);
    QTest::keyClick(box, Qt::Key_Return);
    // A number beyond the range is not taken silently: the box offers the limit and says
    // why, and the next Enter takes it.
    const bool beyond = typed == QLatin1String("500") || typed == QLatin1String("-7");
    // The box must stay open with the limit filled in and a non-empty message; only the second
    // Return accepts it.
    if (beyond) {
        QCOMPARE(m_main->valueEditor().box(), box);
        QCOMPARE(box->text(), QString::number(position));
        QVERIFY(m_main->valueEditor().message());
        QVERIFY(!m_main->valueEditor().message()->text().isEmpty());
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Once accepted, the editor closes and the bar stands at the expected position.
    QVERIFY(!m_main->valueEditor().box());
    QCOMPARE(c.bar->value(), position);
    // Stored, shown and coloured as a move of the bar would be.
    const int stored = bar == QLatin1String("AdvTrackBar_Reserved") ? 208 : position;
    QCOMPARE(c.valueLabel->text(), QString::number(stored));
    QCOMPARE(colourOf(c.valueLabel), LightRed);
    if (bar == QLatin1String("AdvTrackBar_Reserved"))
        QCOMPARE(int(q().Fixed.Reserved), 208);
    if (!coupledBar.isEmpty())
        QCOMPARE(control(qPrintable(coupledBar)).bar->value(), coupledPosition);
}

void TestParameterPages::typedValueLeftWithEscapeOrNoNumber()
{
    fillSampleSetup(q());
    m_main->ShowAllData();
    BoundControl &c = control("AdvTrackBar_StartAmp");
    const int before = c.bar->value();
    // Counts dataEdited emissions; neither cancel path may emit one.
    QSignalSpy edited(&m_main->binder(), &ParameterBinder::dataEdited);

    QTest::keyClick(c.bar, Qt::Key_Return);
    QLineEdit *box = m_main->valueEditor().box();
    QVERIFY(box);
    box->setText(QStringLiteral("12"));
    // Escape closes the box and drops the typed "12" without storing it.
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(!m_main->valueEditor().box());

    QTest::mouseClick(c.valueLabel, Qt::LeftButton);
    box = m_main->valueEditor().box();
    // A text that is not a number keeps the box open with the text selected for correction,
    // instead of closing or storing.
    box->setText(QStringLiteral("zwölf"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(m_main->valueEditor().box(), box); // stays open for a correction
    QCOMPARE(box->selectedText(), QStringLiteral("zwölf"));
    QTest::keyClick(box, Qt::Key_Escape);

    // After both cancels, the bar, the stored StartAmp and the green colour are all unchanged.
    QCOMPARE(c.bar->value(), before);
    QCOMPARE(int(q().Fixed.StartAmp), before);
    QCOMPARE(colourOf(c.valueLabel), Green);
    QCOMPARE(edited.count(), 0);

    // A greyed bar has nothing to type.
    c.bar->setEnabled(false);
    QTest::mouseClick(c.valueLabel, Qt::LeftButton);
    QVERIFY(!m_main->valueEditor().box());
}

void TestParameterPages::pageAndEndKeysMoveTheBar_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    // StartAmp 0..200 at 60: a page is a tenth of the range.
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 80;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 40;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0;
    QTest::newRow("End") << int(Qt::Key_End) << 200;
}

void TestParameterPages::pageAndEndKeysMoveTheBar()
{
    QFETCH(int, key);
    QFETCH(int, position);
    fillSampleSetup(q());
    q().Fixed.StartAmp = 60;
    q().Snapshot();
    m_main->ShowAllData();
    BoundControl &c = control("AdvTrackBar_StartAmp");
    QTest::keyClick(c.bar, Qt::Key(key));
    QCOMPARE(c.bar->value(), position);
    QCOMPARE(int(q().Fixed.StartAmp), position);
    // The key move is stored and mirrored on the Basic Settings twin bar.
    QCOMPARE(control("AdvTrackBar_StartAmp_SM").bar->value(), position);
}

void TestParameterPages::bitsThreeAndSixCheckOnlyTheCombinedBox()
{
    // 0x48 sets bit 3 (0x08) and bit 6 (0x40) together. That pair must be shown only on the
    // combined box, which alone also reports the saved state; the single boxes for 3 and 6 stay
    // unchecked.
    q().Fixed.Reserved = 0x48;
    q().Source = SourceController;
    q().Snapshot();
    m_main->ShowAllData();
    QVERIFY(!control("QuorixCheckBox_Res_3").bitBox->Checked());
    QVERIFY(!control("QuorixCheckBox_Res_6").bitBox->Checked());
    QVERIFY(control("QuorixCheckBox_Res_3und6").bitBox->Checked());
    QVERIFY(control("QuorixCheckBox_Res_3und6").bitBox->SaveDatState());
    QVERIFY(!control("QuorixCheckBox_Res_3").bitBox->SaveDatState());
}

void TestParameterPages::showingTheSameDataTwiceChangesNothing()
{
    fillSampleSetup(q());
    q().ParamTable.SetValue(30, 70);   // MaxTiming beyond its bar
    q().ParamTable.SetValue(59, 3005); // MaxCapacity between two positions
    m_main->ShowAllData();
    // These copies are taken after the first show, which may already have fitted 70 and 3005 to
    // their bars. The second show must not change any byte further.
    const TBaseDatArray table = q().ParamTable.Table;
    const TFixedParams fixed = q().Fixed;
    m_main->ShowAllData();
    QCOMPARE(q().ParamTable.Table, table);
    QCOMPARE(q().Fixed, fixed);
}

void TestParameterPages::reserved1BarEndsAt254()
{
    // Reserved1's bar ends at 254 and its label shows that number. Table entry 37 at 250 lies
    // inside the range, so it is shown and kept as it is.
    QCOMPARE(control("AdvTrackBar_Reserved1").bar->maximum(), 254);
    QCOMPARE(text("L_Max_Reserved1"), QStringLiteral("254"));
    q().ParamTable.SetValue(37, 250);
    m_main->ShowAllData();
    QCOMPARE(control("AdvTrackBar_Reserved1").bar->value(), 250);
    QCOMPARE(int(q().ParamTable.GetValue(37)), 250);
}

void TestParameterPages::twinFollowsItsFullViewControl()
{
    fillSampleSetup(q());
    m_main->ShowAllData();
    // Moving the twin bar stores the value and moves the full-view bar with its label and red
    // colour, as a move on the full view itself would.
    control("AdvTrackBar_StartAmp_SM").bar->setValue(75);
    QCOMPARE(int(q().Fixed.StartAmp), 75);
    QCOMPARE(control("AdvTrackBar_StartAmp").bar->value(), 75);
    QCOMPARE(control("AdvTrackBar_StartAmp").valueLabel->text(), QStringLiteral("75"));
    QCOMPARE(colourOf(control("AdvTrackBar_StartAmp").valueLabel), LightRed);

    // Bit boxes are mirrored the same way. Checking the full-view box for bit 2 of table entry 37
    // checks its twin and writes the byte.
    control("QuorixCheckBox_Res1_2").bitBox->setChecked(true);
    QVERIFY(control("QuorixCheckBox_Res1_2_SM").bitBox->Checked());
    QCOMPARE(int(q().ParamTable.GetValue(37)), 0x05 | 0x04);
}

void TestParameterPages::bitBoxClickStoresAndShowsTheByte()
{
    fillSampleSetup(q());
    m_main->ShowAllData();
    // The combined box sets both bits 3 and 6, and the bar's label shows the whole resulting byte.
    // Checking the single bit-3 box then leaves 0x48 & byte = 0x08 and clears the combined box.
    control("QuorixCheckBox_Res_3und6").bitBox->setChecked(true);
    QCOMPARE(q().Fixed.Reserved & 0x48, 0x48);
    QCOMPARE(control("AdvTrackBar_Reserved").valueLabel->text(),
             QString::number(q().Fixed.Reserved));
    control("QuorixCheckBox_Res_3").bitBox->setChecked(true);
    QCOMPARE(q().Fixed.Reserved & 0x48, 0x08);
    QVERIFY(!control("QuorixCheckBox_Res_3und6").bitBox->Checked());
}

void TestParameterPages::markerDoubleClickRestoresReference()
{
    fillSampleSetup(q());
    m_main->ShowAllData();
    BoundControl &turbo = control("AdvTrackBar_Turbo");
    // Turbo's reference is 3. After moving to 7, the marker double click brings back 3 and green.
    turbo.bar->setValue(7);
    QTest::mouseDClick(turbo.marker, Qt::LeftButton);
    QCOMPARE(int(q().Fixed.Turbo), 3);
    QCOMPARE(colourOf(turbo.valueLabel), Green);

    BoundControl &abs = control("CheckBox_ABS");
    // Check boxes work the same way: ABS set to false paints the frame red, and the marker
    // restores the reference true.
    abs.check->setChecked(false);
    QVERIFY(!q().Fixed.ABS);
    QCOMPARE(colourOf(abs.frame), LightRed);
    QTest::mouseDClick(abs.marker, Qt::LeftButton);
    QVERIFY(q().Fixed.ABS);
    QCOMPARE(colourOf(abs.frame), Green);
}

void TestParameterPages::referenceMarkersShowReferenceInShownUnits()
{
    fillSampleSetup(q());
    m_main->ShowAllData();
    // Markers show the reference in the bar's units, the same units in which MaxCapacity's 3005
    // became position 300.
    QCOMPARE(control("AdvTrackBar_MaxCapacity").marker->text(), QStringLiteral("300"));
    QCOMPARE(control("AdvTrackBar_AktDiodeDiff").marker->text(), QStringLiteral("10"));
    QCOMPARE(control("AdvTrackBar_MinTiming").marker->text(), QStringLiteral("50"));
    QCOMPARE(control("AdvTrackBar_StartAmp_SM").marker->text(), QStringLiteral("60"));
    QVERIFY(control("AdvTrackBar_StartAmp")
                .marker->toolTip()
                .startsWith(QStringLiteral("Doppelklicken")));
    // The MinTiming marker has no tooltip, and the ABS marker shows no number because a check box
    // has no value text.
    QVERIFY(control("AdvTrackBar_MinTiming").marker->toolTip().isEmpty());
    QVERIFY(control("CheckBox_ABS").marker->text().isEmpty());
}

void TestParameterPages::driveDataGridsShowTheMeasuredValues()
{
    fillSampleSetup(q());
    m_main->ShowAllData();
    const ParameterPages &pages = m_main->pages();
    // Cells are indexed as (row, column), with the value in column 1. The bytes grid shows one
    // decimal place, as in "3125.0", and keeps its caption column 180 pixels wide.
    QCOMPARE(pages.infoGrid->item(0, 1)->text(), QStringLiteral("61"));
    QCOMPARE(pages.infoGrid->item(4, 1)->text(), QStringLiteral("812"));
    QCOMPARE(pages.bytesGrid->item(3, 1)->text(), QStringLiteral("3125.0"));
    QCOMPARE(pages.simpleGrid->item(2, 1)->text(), QStringLiteral("88"));
    QCOMPARE(pages.bytesGrid->item(0, 0)->text(), QStringLiteral("abs. max. Reglertemp. [°C]"));
    QCOMPARE(pages.bytesGrid->columnWidth(0), 180);
}

// The small layout shows the simple drive data in pairs, controller beside motor; values and
// captions keep to their entries there, after a language switch and back in the large layout.
void TestParameterPages::simpleDriveDataInPairsInTheSmallLayout()
{
    fillSampleSetup(q());
    // The small layout is set before the values are shown, so the first fill already uses the
    // paired shape.
    m_main->setSmallLayout(true);
    m_main->ShowAllData();
    QTableWidget *grid = m_main->pages().simpleGrid;
    // In the small layout the grid is 2 rows by 4 columns: controller caption and value in columns
    // 0 and 1, motor caption and value in columns 2 and 3.
    QCOMPARE(grid->rowCount(), 2);
    QCOMPARE(grid->columnCount(), 4);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("max. Reglertemp. [°C]"));
    QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("max. Motortemp. [°C]"));
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("abs. max. Reglertemp. [°C]"));
    QCOMPARE(grid->item(1, 1)->text(), QStringLiteral("88"));
    // DriveDataText() is used as the expected text so the check follows that function's formatting
    // rather than a fixed number.
    QCOMPARE(grid->item(1, 3)->text(), DriveDataText(q(), ParamId::MaxTempMotor));
    const QString shown = grid->item(1, 3)->text();
    // The value is raised by one and shown again; the cell must change and still match the
    // formatter.
    q().ParamTable.SetValue(ParamId::MaxTempMotor,
                            quint16(q().ParamTable.GetValue(ParamId::MaxTempMotor) + 1));
    m_main->ShowAllData();
    QVERIFY(grid->item(1, 3)->text() != shown);
    QCOMPARE(grid->item(1, 3)->text(), DriveDataText(q(), ParamId::MaxTempMotor));
    // A language switch rewrites the captions in their paired cells.
    m_main->switchLanguage(QStringLiteral("E"));
    QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("abs. max. motor temp. [°C]"));

    // Back in the large layout the grid is 4 rows by 2 columns. The same entries keep their
    // English captions and values, and the caption column is 180 pixels wide again.
    m_main->setSmallLayout(false);
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->columnCount(), 2);
    QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("abs. max. controller temp. [°C]"));
    QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("88"));
    QCOMPARE(grid->item(3, 1)->text(), DriveDataText(q(), ParamId::MaxTempMotor));
    QCOMPARE(grid->columnWidth(0), 180);
}

void TestParameterPages::voltageCorrectEditShowsTheVoltagesAgain()
{
    fillSampleSetup(q());
    m_main->ShowAllData();
    const ParameterPages &pages = m_main->pages();
    // The voltage cells are remembered first. Moving VoltageCorrect by 20 must recompute both
    // cells at once, without another ShowAllData(), using the same text functions the grids use.
    const QString actual = pages.infoGrid->item(5, 1)->text();
    const QString maximum = pages.bytesGrid->item(4, 1)->text();
    TAdvTrackBar *bar = control("AdvTrackBar_VoltageCorrect").bar;
    bar->setValue(bar->value() + 20);
    QCOMPARE(pages.infoGrid->item(5, 1)->text(), ActVoltageText(q()));
    QCOMPARE(pages.bytesGrid->item(4, 1)->text(), MaxVoltageText(q()));
    QVERIFY(pages.infoGrid->item(5, 1)->text() != actual);
    QVERIFY(pages.bytesGrid->item(4, 1)->text() != maximum);
}

void TestParameterPages::switchPointTextShowsItsStateColour_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("full view") << "L_StartMode";
    QTest::newRow("Basic Settings") << "L_StartMode_SM";
}

void TestParameterPages::switchPointTextShowsItsStateColour()
{
    QFETCH(QString, label);
    fillSampleSetup(q());
    m_main->ShowAllData();
    QLabel *text = m_main->pages().label(label);
    // The state colour is the label's background, which it paints only when it fills it.
    QVERIFY(text->autoFillBackground());
    // Reads the colour afresh on each call, so the second comparison sees the repaint.
    const auto shown = [text] { return text->palette().color(text->backgroundRole()); };
    QCOMPARE(shown(), Green);
    // Placing the bar 5 above the stored switch point moves it away from its reference, so the
    // text must turn light red.
    control("AdvTrackBar_SwitchSensor")
        .bar->setValue(q().ParamTable.GetValue(ParamId::SwitchPointRPM) + 5);
    QCOMPARE(shown(), LightRed);
}

void TestParameterPages::listWithoutEntryForTheValue()
{
    // With firmware 99 the power-curve list has three entries and none for 20. The list selects
    // another entry and the label shows that entry's id, but the stored 20 is left untouched.
    q().Fixed.PowerCurve = 20;
    q().FirmwareX10 = 99;
    q().Source = SourceController;
    m_main->ApplyTexts();
    m_main->ShowAllData();
    const BoundControl &list = control("NKR_ComboB_PowerCurve");
    QCOMPARE(list.list->count(), 3);
    QVERIFY(list.list->SelectedId() != 20);
    QCOMPARE(list.valueLabel->text(), QString::number(list.list->SelectedId()));
    QCOMPARE(int(q().Fixed.PowerCurve), 20);
    // Without an entry for the previous value either, nothing is selected.
    list.list->NullID = 77;
    m_main->ShowAllData();
    // With no entry to fall back on, the label shows -1 and the stored value is still 20.
    QCOMPARE(list.valueLabel->text(), QStringLiteral("-1"));
    QCOMPARE(int(q().Fixed.PowerCurve), 20);
}

void TestParameterPages::powerCurveKeepsValueAcrossLanguageSwitch()
{
    fillSampleSetup(q());
    m_main->ApplyTexts();
    m_main->ShowAllData();
    // The sample's entry 5 stays selected across the language switch, and the hint text is rebuilt
    // for it in English.
    QCOMPARE(control("NKR_ComboB_PowerCurve").list->SelectedId(), 5);
    m_main->switchLanguage(QStringLiteral("E"));
    QCOMPARE(control("NKR_ComboB_PowerCurve").list->SelectedId(), 5);
    QCOMPARE(text("L_PowerCurveHint"),
             QStringLiteral(" 5) softest additional timing 1 for 9.5T - 13.5T motors"));
}

void TestParameterPages::frequencyListFollowsTheShownFirmware_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<QString>("expectedText");
    // Each row first shows one firmware, then data of the other with a frequency id; the text is
    // the entry that id must select. Id 18 exists only in the newer list.
    QTest::newRow("older generation after a newer one")
        << 100 << 95 << 2 << "16 kHz mit regelbarer PWM";
    QTest::newRow("newer generation after an older one")
        << 95 << 100 << 2 << "32 kHz mit regelbarer PWM";
    QTest::newRow("a value only the newer list has")
        << 95 << 100 << 18 << " 2 kHz mit regelbarer PWM";
}

// Data of the other firmware generation, as a settings file brings them, are shown with the
// frequency list of their own firmware without texts being applied anew.
void TestParameterPages::frequencyListFollowsTheShownFirmware()
{
    QFETCH(int, before);
    QFETCH(int, firmware);
    QFETCH(int, frequency);
    QFETCH(QString, expectedText);
    // The assumed firmware builds the lists for `before`. Firmware and frequency are then changed
    // without ApplyTexts(), so ShowAllData() itself has to switch to the shown firmware's list.
    q().SetAssumedFirmware(before);
    m_main->ApplyTexts();
    m_main->ShowAllData();

    q().FirmwareX10 = firmware;
    q().Fixed.Frequency = quint8(frequency);
    q().Source = SourceSettingsFile;
    q().Snapshot();
    m_main->ShowAllData();
    // Both the full view and the Basic Settings list must select the same entry and label it with
    // the raw id.
    for (const char *name : {"NKR_ComboB_Frequency", "NKR_ComboB_Frequency_SM"}) {
        const BoundControl &c = control(name);
        QCOMPARE(c.list->SelectedText(), expectedText);
        QCOMPARE(c.valueLabel->text(), QString::number(frequency));
    }
    QCOMPARE(int(q().Fixed.Frequency), frequency);
}

void TestParameterPages::controllerModeKeptInBothListsAndMode10ByFirmware()
{
    fillSampleSetup(q());
    m_main->ApplyTexts();
    m_main->ShowAllData();
    m_main->switchLanguage(QStringLiteral("E"));
    // Mode 2 must stay selected in both lists after the language switch rebuilds their texts.
    QCOMPARE(control("NKR_ComboB_ContrMode").list->SelectedId(), 2);
    QCOMPARE(control("NKR_ComboB_ContrMode_SM").list->SelectedId(), 2);
    QVERIFY(control("NKR_ComboB_ContrMode_SM").list->findText(QStringLiteral("Mode 10")) >= 0);
    // With firmware 99, ApplyTexts() drops the "Mode 10" entry from the twin list, but the
    // selected mode 2 survives the rebuild.
    q().FirmwareX10 = 99;
    m_main->ApplyTexts();
    QCOMPARE(control("NKR_ComboB_ContrMode_SM").list->findText(QStringLiteral("Mode 10")), -1);
    QCOMPARE(control("NKR_ComboB_ContrMode_SM").list->SelectedId(), 2);
}

void TestParameterPages::textsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("caption") << "Lab_Startamp"
                             << "Startstrom (StartAmp) [A] : "
                             << "Start AMP [A] : ";
    QTest::newRow("twin caption") << "Lab_Startamp_SM"
                                  << "Startstrom (StartAmp) [A] : "
                                  << "Start AMP [A] : ";
    QTest::newRow("fixed twin caption") << "Label5"
                                        << "Wirkung neue Bremssoftware"
                                        << "Wirkung neue Bremssoftware";
    QTest::newRow("group") << "GroupBox_Reverse"
                           << "Rückwärts"
                           << "Reverse";
    QTest::newRow("bit box") << "QuorixCheckBox_Res4_2"
                             << "Bremsfrequenz 1/4"
                             << "Brake frequency 1/4";
    QTest::newRow("note") << "L_PoleHint"
                          << "Achtung : Dieser Wert wird nicht vom Regler gesendet."
                          << "Remark : This value is not sending by speed controller";
    QTest::newRow("general") << "Lab_Car"
                             << "Fahrzeug :"
                             << "Car :";
    QTest::newRow("general group") << "GroupB_General"
                                   << "Allgemeines :"
                                   << "General :";
    QTest::newRow("button") << "HTMLButton_Senderdatensave_SM"
                            << "speichern"
                            << "Save";
}

void TestParameterPages::textsFollowTheLanguage()
{
    QFETCH(QString, name);
    QFETCH(QString, german);
    QFETCH(QString, english);
    // Reads the caption according to the widget's type; an unknown type yields an empty string,
    // which no row expects.
    const auto shown = [&] {
        QObject *o = m_main->findChild<QObject *>(name);
        if (auto *label = qobject_cast<QLabel *>(o))
            return label->text();
        if (auto *group = qobject_cast<QGroupBox *>(o))
            return group->title();
        if (auto *box = qobject_cast<TQuorixCheckBox *>(o))
            return box->Caption();
        if (auto *button = qobject_cast<QAbstractButton *>(o))
            return button->text();
        return QString();
    };
    QCOMPARE(shown(), german);
    m_main->switchLanguage(QStringLiteral("E"));
    QCOMPARE(shown(), english);
    m_main->switchLanguage(QStringLiteral("D"));
    QCOMPARE(shown(), german);
    // After the round trip through English, the tab captions are German again.
    QCOMPARE(m_main->pageControl()->tabText(1), QStringLiteral("Bremse / Rückwärts"));
}

void TestParameterPages::deadTimeCaptionFollowsFirmware()
{
    // The same label reads "Reserviert 3" below firmware 100 and gets its temperature caption from
    // 100 on, in both views.
    q().FirmwareX10 = 99;
    m_main->ApplyTexts();
    QCOMPARE(text("Lab_DeadTimeFets"), QStringLiteral("Reserviert 3 : "));
    QCOMPARE(text("Lab_DeadTimeFets_SM"), QStringLiteral("Reserviert 3 : "));
    q().FirmwareX10 = 100;
    m_main->ApplyTexts();
    QCOMPARE(text("Lab_DeadTimeFets"), QStringLiteral("Abschaltemperatur Regler : "));
}

void TestParameterPages::dataSourceLinesShortenTheFileName()
{
    // A path with a 120-character directory name is far too long for the status line.
    const QString path =
        QStringLiteral("/home/racer/") + QString(120, u'x') + QStringLiteral("/setups/final.qd2");
    m_main->binder().setFileName(path);
    q().Source = SourceSettingsFile;
    q().ReferenceSource = SourceController;
    // Writes both status lines: the compare source and the data source.
    m_main->binder().ShowDataSources();
    auto *compare = m_main->findChild<QLabel *>(QStringLiteral("HTMLStatusBar1_Panel0"));
    auto *data = m_main->findChild<QLabel *>(QStringLiteral("HTMLStatusBar1_Panel1"));
    QCOMPARE(compare->text(), QStringLiteral("Vergleichsdatenquelle : Regler"));
    // The shortened path keeps its start and the file name with an ellipsis between them, and it
    // must fit in the width of the compare-source label.
    QVERIFY(data->text().startsWith(QStringLiteral("Datenquelle : /home/racer/")));
    QVERIFY(data->text().endsWith(QStringLiteral("final.qd2")));
    QVERIFY(data->text().contains(QChar(0x2026)));
    QVERIFY(data->fontMetrics().horizontalAdvance(data->text()) <= compare->width());
    m_main->switchLanguage(QStringLiteral("E"));
    QCOMPARE(compare->text(), QStringLiteral("Compare Data Source : Speed Controller"));
}

void TestParameterPages::atLeastOneViewStaysShown()
{
    QTabWidget *tabs = m_main->pageControl();
    // Switching both views off must not leave the pages empty: the simple view comes back, its tab
    // 5 is shown and its menu action is checked.
    m_main->setSimpleView(false);
    m_main->setAdvancedView(false);
    QVERIFY(tabs->isTabVisible(5));
    QVERIFY(!tabs->isTabVisible(0));
    QVERIFY(m_main->findChild<QAction *>(QStringLiteral("SimpleView1"))->isChecked());
    // The advanced view on and the simple view off show only tab 0.
    m_main->setAdvancedView(true);
    m_main->setSimpleView(false);
    QVERIFY(!tabs->isTabVisible(5));
    QVERIFY(tabs->isTabVisible(0));
}

void TestParameterPages::helpAndOptionButtonsAskForTheirTarget()
{
    // The spies record the arguments of each request so the targets can be compared afterwards.
    QSignalSpy help(&m_main->binder(), &ParameterBinder::helpRequested);
    QSignalSpy bits(&m_main->binder(), &ParameterBinder::optionBitsRequested);
    m_main->findChild<QAbstractButton *>(QStringLiteral("BitBtn_DeadTimeFets_SM"))->click();
    m_main->findChild<QAbstractButton *>(QStringLiteral("BitBtn_Reserved4_Help"))->click();
    // The option button opens its dialog; close it unchanged.
    QTimer::singleShot(0, this, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    m_main->findChild<QAbstractButton *>(QStringLiteral("BitBtn_ActiveDiodeMode"))->click();
    // Two help requests are expected: one for the named topic and one with an empty topic, which
    // stands for the start page. One option-bits request carries 35.
    QCOMPARE(help.count(), 2);
    QCOMPARE(help.at(0).at(0).toString(), QStringLiteral("Abschalttemperatur_Regler"));
    QCOMPARE(help.at(1).at(0).toString(), QString()); // the start page
    QCOMPARE(bits.count(), 1);
    QCOMPARE(bits.at(0).at(0).toInt(), 35);
    QCOMPARE(m_main->findChild<QWidget *>(QStringLiteral("BitBtn_StartAmp_Help"))->toolTip(),
             QStringLiteral("Hilfe"));
}

void TestParameterPages::hints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    // Marker labels and help buttons carry these tooltips, and each must follow the language
    // switch.
    const QString marker = QStringLiteral("Doppelklicken um Wert einzustellen");
    const QString markerEn = QStringLiteral("Double Click for Value Setting");
    QTest::newRow("ABS marker") << "L_ABS_Save" << marker << markerEn;
    QTest::newRow("switch-on marker") << "L_OnAfterUSB_Save" << marker << markerEn;
    QTest::newRow("receive help") << "BitBtn_Receive_Help"
                                  << "Hilfe"
                                  << "Help";
    QTest::newRow("send help") << "BitBtn_Send_Help"
                               << "Hilfe"
                               << "Help";
}

void TestParameterPages::hints()
{
    QFETCH(QString, name);
    QWidget *widget = m_main->findChild<QWidget *>(name);
    QVERIFY(widget);
    // QTEST compares against the named column of the current row.
    QTEST(widget->toolTip(), "german");
    m_main->switchLanguage(QStringLiteral("E"));
    QTEST(widget->toolTip(), "english");
}

void TestParameterPages::valuesBeyondTheBlockReadAreUnavailable()
{
    fillSampleSetup(q());
    q().FirmwareX10 = 95;
    // The read block is cut to 43 bytes. ApplyFirmwareAvailability() must run after the values are
    // shown, and it disables every control whose byte lies past the block.
    m_main->setup().Link.Read.RxCount = 43;
    m_main->ShowAllData();
    m_main->binder().ApplyFirmwareAvailability();
    BoundControl &pinion = control("AdvTrackBar_TelemPinion");
    BoundControl &bit = control("QuorixCheckBox_Res4_0_SM");
    BoundControl &timeToFull = control("AdvTrackBar_TimeToFull");
    // The pinion bar and the bit box lie past the cut, so they are disabled and explain the 43
    // bytes in a tooltip; TimeToFull still lies inside and stays enabled without one.
    QVERIFY(!pinion.bar->isEnabled());
    QVERIFY(!bit.bitBox->isEnabled());
    QVERIFY(timeToFull.bar->isEnabled());
    QVERIFY(timeToFull.bar->toolTip().isEmpty());
    QCOMPARE(pinion.bar->toolTip(),
             QStringLiteral("Der Regler hat beim Lesen nur 43 Bytes gesendet; dieser Wert liegt "
                            "dahinter und kann ihm nicht geschrieben werden."));
    m_main->switchLanguage(QStringLiteral("E"));
    QVERIFY(pinion.bar->toolTip().startsWith(QStringLiteral("The controller sent only 43 bytes")));

    // A whole block makes every value writable again.
    m_main->setup().Link.Read.RxCount = 77;
    m_main->binder().ApplyFirmwareAvailability();
    QVERIFY(pinion.bar->isEnabled());
    QVERIFY(pinion.bar->toolTip().isEmpty());
}

// Creates the application object that the widgets need and runs every test slot of the class.
QTEST_MAIN(TestParameterPages)
#include "tst_parameterpages.moc"
