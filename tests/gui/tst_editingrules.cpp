/*
 * Works the main window's editing rules through its widgets without showing the window. It sets
 * track bars, combo boxes and option buttons and checks the parameter object, the twin bars on the
 * full and basic-settings pages, enabling by firmware and motor type, label colours, the
 * option-bit dialogs and undo and redo. `init` builds a config and a main window, applies texts
 * and ranges, resets the data and assumes firmware 100 before showing it all, so each test starts
 * from defaults. `cleanup` destroys the window before the config it was built from. Questions the
 * rules ask are answered by ScriptedPrompt, and modal option dialogs are handled through a
 * zero-delay timer.
 */
#include "base/language.h"
#include "commands/globalconfig.h"
#include "commands/setupfilecommands.h"
#include "commands/setupvalues.h"
#include "editor/conversions.h"
#include "gui/dialogs/optionbitsdialog.h"
#include "gui/mainwindow/mainmenus.h"
#include "gui/mainwindow/parameterbinder.h"
#include "gui/mainwindow/parameterpages.h"
#include "gui/mainwindow/tmain.h"
#include "gui/widgets/tadvtrackbar.h"
#include "gui/widgets/throttlechannelview.h"
#include "gui/widgets/tnkr_combobox.h"
#include "gui/widgets/tquorixcheckbox.h"
#include "model/tobject_quorix.h"
#include "scriptedprompt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// The editing rules, the availability by firmware and motor type and the option-bit dialogs
// as the main window runs them.
class TestEditingRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void brakeMinRaisesMaxInBothViews();
    void basicSettingsBrakeMaxMovesFullBrakeAndMin();
    void neutralPointPushesTheOtherPoints();
    void throttleChannelFollowsPointsAndLanguage();
    void olderFirmwareMarksExtendedParameters();
    void standardPolesButtonKeepsTheBarsPoles();
    void autogasAgainstAutoBrake_data();
    void autogasAgainstAutoBrake();
    void availabilityByFirmware_data();
    void availabilityByFirmware();
    void brushedMotorGreysRpmGroupAndTimingList();
    void motorTypeColoursExactlyItsLabels_data();
    void motorTypeColoursExactlyItsLabels();
    void modeChoiceInEitherList_data();
    void modeChoiceInEitherList();
    void optionBitDialogOkStoresThroughTheBar();
    void optionBitDialogCancelStoresNothing();
    void optionBitDialogButtonsSpeakTheLanguage_data();
    void optionBitDialogButtonsSpeakTheLanguage();
    void optionBitDialogLocksReserved1RowsBeforeNewFirmware();
    void undoTakesBackWhatTheRulesMoved_data();
    void undoTakesBackWhatTheRulesMoved();
    void replacedDataStartANewHistory_data();
    void replacedDataStartANewHistory();

private:
    // Gives the parameter object the config owns. Every bar edit in these tests lands there.
    TObject_Quorix &q() { return m_config->quorix(); }
    QWidget *widget(const char *name) const
    {
        // The search runs through all descendants by object name. A missing name stops the whole
        // run with that name, so no test goes on with a null widget.
        QWidget *w = m_main->findChild<QWidget *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    // Null if the widget is not a TAdvTrackBar.
    TAdvTrackBar *bar(const char *name) const { return qobject_cast<TAdvTrackBar *>(widget(name)); }
    static QPoint thumbCentre(TAdvTrackBar *bar);
    // Presses the mouse on the thumb, as the start of a drag.
    static void pressThumb(TAdvTrackBar *bar);
    // Presses an option button; while its dialog runs, act on it.
    void runOptionDialog(const char *button, const std::function<void(TForm_OptionBits &)> &act);
    void saveShot(QWidget *w, const QString &name);

    std::unique_ptr<GlobalConfig> m_config;
    // Built from `*m_config`, so it is reset first in `cleanup`.
    std::unique_ptr<TMain> m_main;
};

void TestEditingRules::init()
{
    Language::setLetter(QStringLiteral("E"));
    m_config = std::make_unique<GlobalConfig>(QStringLiteral("/nonexistent/zq/"),
                                              QStringLiteral("1.0.0.0"));
    m_main = std::make_unique<TMain>(*m_config);
    m_main->ApplyTexts();
    m_main->binder().applyRanges();
    q().Reset();
    // At firmware 100 both the timing and the protection groups are enabled (see
    // availabilityByFirmware). The availability has to be reapplied after each change of the
    // assumed firmware.
    q().SetAssumedFirmware(100);
    m_main->binder().ApplyFirmwareAvailability();
    m_main->ShowAllData();
}

void TestEditingRules::cleanup()
{
    m_main.reset();
    m_config.reset();
}

void TestEditingRules::saveShot(QWidget *w, const QString &name)
{
    // Screenshots for a look at the window, only when asked for.
    const QString folder = qEnvironmentVariable("ZQ_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QPoint TestEditingRules::thumbCentre(TAdvTrackBar *bar)
{
    // Fills the style option from the bar's own state, the way a slider paints itself. This way
    // the style reports the handle rectangle for the current position, and its centre is where a
    // press lands on the thumb.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    return bar->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, bar)
        .center();
}

void TestEditingRules::pressThumb(TAdvTrackBar *bar)
{
    bar->resize(200, 24); // the window is not shown, so its layouts gave the bar no size
    // The bar must report the slider as down afterwards. The autogas rows show the rules ask their
    // question for such a drag, but not for a plain setValue.
    QTest::mousePress(bar, Qt::LeftButton, {}, thumbCentre(bar));
    QVERIFY(bar->isSliderDown());
}

void TestEditingRules::runOptionDialog(const char *button,
                                       const std::function<void(TForm_OptionBits &)> &act)
{
    bool ran = false;
    // The zero timer fires inside the event loop the clicked button's dialog runs, so the dialog
    // is then the active modal widget. If `act` leaves it open, `reject` closes it so `click` can
    // return.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<TForm_OptionBits *>(QApplication::activeModalWidget());
        // When no option dialog is active, `ran` stays false and the QVERIFY below fails.
        if (!dialog)
            return;
        ran = true;
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    qobject_cast<QAbstractButton *>(widget(button))->click();
    QVERIFY(ran);
}

void TestEditingRules::brakeMinRaisesMaxInBothViews()
{
    // FullBrake 30 and BrakeMax 60. A BrakeMin of 70 lies above the max, so the max is raised to
    // 70 on both pages. FullBrake stays at 30.
    bar("AdvTrackBar_FullBrake")->setValue(30);
    bar("AdvTrackBar_BrakeMax")->setValue(60);
    bar("AdvTrackBar_BrakeMin")->setValue(70);
    QCOMPARE(int(q().Fixed.FullBrake), 30); // only a move on Basic Settings takes it along
    QCOMPARE(int(q().Fixed.BrakeMax), 70);
    QCOMPARE(bar("AdvTrackBar_BrakeMax")->value(), 70);
    QCOMPARE(bar("AdvTrackBar_BrakeMax_SM")->value(), 70);
    QCOMPARE(bar("AdvTrackBar_BrakeMin_SM")->value(), 70);
}

void TestEditingRules::basicSettingsBrakeMaxMovesFullBrakeAndMin()
{
    bar("AdvTrackBar_BrakeMax")->setValue(80);
    bar("AdvTrackBar_BrakeMin")->setValue(50);
    // Starting from BrakeMax 80 and BrakeMin 50, the basic-settings max is set to 40. This pulls
    // FullBrake to 40, and BrakeMin (50, now above the max) down to 40 on both pages.
    bar("AdvTrackBar_BrakeMax_SM")->setValue(40);
    QCOMPARE(bar("AdvTrackBar_FullBrake")->value(), 40);
    QCOMPARE(bar("AdvTrackBar_BrakeMin")->value(), 40);
    QCOMPARE(bar("AdvTrackBar_BrakeMin_SM")->value(), 40);
    QCOMPARE(bar("AdvTrackBar_BrakeMax")->value(), 40);
    QCOMPARE(int(q().Fixed.FullBrake), 40);
}

void TestEditingRules::neutralPointPushesTheOtherPoints()
{
    // Full brake sits 1600 below neutral, full throttle 2000 above it. The moves below keep each
    // gap at 1600 or more.
    q().ParamTable.SetValue(ParamId::FullThrottle, 17000);
    q().ParamTable.SetValue(ParamId::NeutralPoint, 15000);
    q().ParamTable.SetValue(ParamId::FullBrakePoint, 13400);
    m_main->ShowAllData();
    // Neutral 14500 would leave 1100 to full brake, so full brake is pushed to 12900. Full
    // throttle, now 2500 above, stays at 17000.
    bar("AdvTrackBar_NeutrPoint")->setValue(14500);
    QCOMPARE(bar("AdvTrackBar_FullBrakeP")->value(), 12900);
    QCOMPARE(bar("AdvTrackBar_FullThrot")->value(), 17000);
    // Neutral 15500 would leave 1500 to 17000, so full throttle goes to 17100.
    bar("AdvTrackBar_NeutrPoint")->setValue(15500);
    QCOMPARE(bar("AdvTrackBar_FullThrot")->value(), 17100);
    QCOMPARE(q().ParamTable.GetValue(ParamId::FullThrottle), 17100);
    // Full brake 14500 pushes neutral to 16100, and that pushes full throttle to 17700, each 1600
    // apart.
    bar("AdvTrackBar_FullBrakeP")->setValue(14500);
    QCOMPARE(bar("AdvTrackBar_NeutrPoint")->value(), 16100);
    QCOMPARE(bar("AdvTrackBar_FullThrot")->value(), 17700);
}

void TestEditingRules::throttleChannelFollowsPointsAndLanguage()
{
    q().ParamTable.SetValue(ParamId::FullThrottle, 17000);
    q().ParamTable.SetValue(ParamId::NeutralPoint, 15000);
    q().ParamTable.SetValue(ParamId::FullBrakePoint, 13400);
    q().ParamTable.SetValue(ParamId::NeutralPointWidth, 200);
    m_main->ShowAllData();
    const auto *channel = qobject_cast<ThrottleChannelView *>(widget("PaintBox_ThrottleChannel"));
    QVERIFY(channel);
    // Compares the drawn geometry, in milliseconds, with the three points converted by PulseMs.
    const auto showsPoints = [&](int brake, int neutral, int full) {
        const ThrottleChannelGeometry &g = channel->channelGeometry();
        return g.fullBrakeMs == PulseMs(brake) && g.neutralMs == PulseMs(neutral) &&
               g.fullThrottleMs == PulseMs(full);
    };
    QVERIFY(showsPoints(13400, 15000, 17000));
    // A full brake point pushed up pushes neutral and full throttle: the picture shows all
    // three, and a screen reader reads the new figures.
    bar("AdvTrackBar_FullBrakeP")->setValue(14500);
    QVERIFY(showsPoints(14500, 16100, 17700));
    QCOMPARE(channel->accessibleName(), QStringLiteral("Throttle channel"));
    // Each 1600-unit step shows as 0.1 ms, from 1.379 through 1.479 to 1.579. The width of 200
    // shows as 0.0500 ms, split evenly around neutral as 1.454 to 1.504.
    QVERIFY2(channel->accessibleDescription().startsWith(
                 "Full brake point 1.379 ms, neutral point 1.479 ms (width 0.0500 ms: 1.454 ms to "
                 "1.504 ms), full throttle 1.579 ms"),
             qPrintable(channel->accessibleDescription()));
    m_main->pageControl()->setCurrentWidget(widget("ATS_Transmitter"));
    m_main->resize(1000, 700);
    saveShot(m_main.get(), QStringLiteral("transmitter_en"));
    // The name and description have to follow the language switch with no new data.
    m_main->switchLanguage(QStringLiteral("D"));
    QCOMPARE(channel->accessibleName(), QStringLiteral("Gaskanal"));
    QVERIFY(channel->accessibleDescription().startsWith("Vollbremspunkt 1.379 ms"));
    saveShot(m_main.get(), QStringLiteral("transmitter_de"));
}

void TestEditingRules::olderFirmwareMarksExtendedParameters()
{
    // Under firmware 95, moving the AktDiodeMin bar is expected to set Reserved1 to 254. Moving
    // the bar back leaves 254 in place.
    q().SetAssumedFirmware(95);
    m_main->ShowAllData();
    const int timing1 = bar("AdvTrackBar_AktDiodeMin")->value();
    bar("AdvTrackBar_AktDiodeMin")->setValue(timing1 + 10);
    QCOMPARE(q().ParamTable.GetValue(ParamId::Reserved1), 254);
    QCOMPARE(bar("AdvTrackBar_Reserved1")->value(), 254);
    bar("AdvTrackBar_AktDiodeMin")->setValue(timing1);
    QCOMPARE(q().ParamTable.GetValue(ParamId::Reserved1), 254);
}

void TestEditingRules::standardPolesButtonKeepsTheBarsPoles()
{
    ScriptedPrompt prompts;
    // The button stores the bar's 6 as the standard pole count and reports it. Resetting with that
    // standard then gives Polzahl 6.
    bar("AdvTrackBar_Armature")->setValue(6);
    qobject_cast<QAbstractButton *>(widget("BitBtn_StdPolzahl"))->click();
    QCOMPARE(m_main->setup().Settings.StdPoles, 6);
    QCOMPARE(prompts.lastText(), QStringLiteral("Value 6 is now standard for no. of poles!"));
    q().Reset(m_main->setup().Settings.StdPoles);
    QCOMPARE(int(q().Fixed.Polzahl), 6);
}

void TestEditingRules::autogasAgainstAutoBrake_data()
{
    QTest::addColumn<int>("autoBrake");
    QTest::addColumn<QString>("how"); // dragged, a click into the groove, or the keyboard
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("expectedAutogas");
    QTest::addColumn<int>("expectedAutoBrake");

    // Columns: the starting AutoBrake, how autogas is moved from 5, the answer given, the number
    // of questions, and the resulting autogas and AutoBrake. A drag with AutoBrake above 0 asks
    // once. Yes keeps the new autogas and sets AutoBrake to 0, while No puts autogas back to 5.
    QTest::newRow("Yes") << 10 << "drag" << int(PromptButton::Yes) << 1 << 20 << 0;
    QTest::newRow("No") << 10 << "drag" << int(PromptButton::No) << 1 << 5 << 10;
    QTest::newRow("AutoBrake 0") << 0 << "drag" << int(PromptButton::No) << 0 << 20 << 0;
    // A plain setValue asks nothing and keeps both values, autogas 20 and AutoBrake 10.
    QTest::newRow("keyboard") << 10 << "keys" << int(PromptButton::No) << 0 << 20 << 10;
    // A click right of the thumb moves one page step (a tenth of the range) up.
    QTest::newRow("groove Yes") << 10 << "groove" << int(PromptButton::Yes) << 1 << 15 << 0;
    QTest::newRow("groove No") << 10 << "groove" << int(PromptButton::No) << 1 << 5 << 10;
}

void TestEditingRules::autogasAgainstAutoBrake()
{
    QFETCH(int, autoBrake);
    QFETCH(QString, how);
    QFETCH(int, answer);
    ScriptedPrompt prompts;
    prompts.answerWith(PromptButton(answer));
    bar("AdvTrackBar_Autobrake")->setValue(autoBrake);
    TAdvTrackBar *autogas = bar("AdvTrackBar_Autogas");
    // Sets the start for every row. With no drag, this move asks no question.
    autogas->setValue(5);
    if (how == QLatin1String("drag")) {
        // The value changes while the thumb is held, and the release ends the drag.
        pressThumb(autogas);
        autogas->setValue(20);
        QTest::mouseRelease(autogas, Qt::LeftButton, {}, thumbCentre(autogas));
    } else if (how == QLatin1String("groove")) {
        autogas->resize(200, 24);
        // Pressed 3 px from the right end at mid height, right of a thumb that sits at 5.
        const QPoint rightEnd(autogas->width() - 3, autogas->height() / 2);
        QTest::mousePress(autogas, Qt::LeftButton, {}, rightEnd);
        QTest::mouseRelease(autogas, Qt::LeftButton, {}, rightEnd);
    } else {
        autogas->setValue(20);
    }
    // QTEST compares with the current row's column of that name.
    QTEST(prompts.count(), "asked");
    if (prompts.count())
        QVERIFY(prompts.lastText().startsWith(QStringLiteral("Attention : For Autogas")));
    QTEST(int(q().Fixed.Autogas), "expectedAutogas");
    QTEST(autogas->value(), "expectedAutogas");
    QTEST(int(q().Fixed.AutoBrake), "expectedAutoBrake");
    QTEST(bar("AdvTrackBar_Autobrake_SM")->value(), "expectedAutoBrake");
}

void TestEditingRules::availabilityByFirmware_data()
{
    QTest::addColumn<int>("firmware");
    QTest::addColumn<bool>("timing");
    QTest::addColumn<bool>("protection");
    // Firmware is given in tenths, so 79 is 7.9. The timing group is enabled from 8.0 and the
    // protection group from 10.0.
    QTest::newRow("7.9") << 79 << false << false;
    QTest::newRow("8.0") << 80 << true << false;
    QTest::newRow("9.9") << 99 << true << false;
    QTest::newRow("10.0") << 100 << true << true;
}

void TestEditingRules::availabilityByFirmware()
{
    QFETCH(int, firmware);
    QFETCH(bool, timing);
    QFETCH(bool, protection);
    q().SetAssumedFirmware(firmware);
    m_main->binder().ApplyFirmwareAvailability();
    for (const char *name : {"AdvTrackBar_DelayTime", "AdvTrackBar_AktDiodeDiff",
                             "Lab_DelayTime_Val", "L_Min_DelayTime"})
        QVERIFY2(widget(name)->isEnabled() == timing, name);
    for (const char *name : {"AdvTrackBar_DeadTimeFets", "AdvTrackBar_CutOffTempMotor",
                             "QuorixCheckBox_Res2_0", "QuorixCheckBox_Telemetrie_7"})
        QVERIFY2(widget(name)->isEnabled() == protection, name);
    // These stay enabled at every firmware tested, including the basic-settings copies of bars the
    // groups above disable.
    for (const char *name :
         {"AdvTrackBar_AktDiodeMin", "AdvTrackBar_AktDiodeMax", "AdvTrackBar_MinTiming",
          "AdvTrackBar_DelayTime_SM", "AdvTrackBar_DeadTimeFets_SM"})
        QVERIFY2(widget(name)->isEnabled(), name);
}

void TestEditingRules::brushedMotorGreysRpmGroupAndTimingList()
{
    // Brushless at firmware 100 keeps the RPM limit enabled.
    q().AddInfo.Brushless = true;
    m_main->ShowAllData();
    QVERIFY(widget("AdvTrackBar_RPMLimit")->isEnabled());
    q().SetAssumedFirmware(72);
    // Firmware 72 and a brushed motor. The availability is applied before ShowAllData, so the
    // display reflects both.
    q().AddInfo.Brushless = false;
    m_main->binder().ApplyFirmwareAvailability();
    m_main->ShowAllData();
    for (const char *name : {"AdvTrackBar_RPMLimit", "AdvTrackBar_Armature", "L_Pol_Save",
                             "NKR_ComboB_TimingMit", "Lab_TimingMit", "L_TimingMit_Save"})
        QVERIFY2(!widget(name)->isEnabled(), name);
    // A disabled group's label is drawn in grey 192,192,192.
    QCOMPARE(widget("Lab_RPMLimit")->palette().color(QPalette::WindowText), QColor(192, 192, 192));
    QTabWidget *tabs = m_main->findChild<QTabWidget *>();
    tabs->setCurrentIndex(0);
    m_main->resize(1100, 800);
    saveShot(m_main.get(), QStringLiteral("brushed_fw72"));

    // Back to brushless with firmware still 72: the three controls are enabled again and the label
    // turns black.
    q().AddInfo.Brushless = true;
    m_main->ShowAllData();
    for (const char *name :
         {"AdvTrackBar_RPMLimit", "AdvTrackBar_Armature", "NKR_ComboB_TimingMit"})
        QVERIFY2(widget(name)->isEnabled(), name);
    QCOMPARE(widget("Lab_RPMLimit")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

void TestEditingRules::motorTypeColoursExactlyItsLabels_data()
{
    QTest::addColumn<bool>("brushless");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("brushed") << false << QColor(192, 192, 192);
    QTest::newRow("brushless") << true << QColor(0, 0, 0);
}

void TestEditingRules::motorTypeColoursExactlyItsLabels()
{
    QFETCH(bool, brushless);
    QFETCH(QColor, colour);
    // Shown the other way first, so that a colour left behind shows.
    q().AddInfo.Brushless = !brushless;
    m_main->ShowAllData();
    q().AddInfo.Brushless = brushless;
    m_main->ShowAllData();
    // Reads each widget's own palette, where the colour is set per label.
    const auto textColour = [this](const char *name) {
        return widget(name)->palette().color(QPalette::WindowText);
    };
    for (const char *name :
         {"GroupBox_RPMLimit", "Lab_RPMLimit", "Lab_Armature", "L_Min_RPMLimit", "L_Max_RPMLimit",
          "L_Min_Armature", "L_Max_Armature", "Lab_Armature_Val"})
        QVERIFY2(textColour(name) == colour, name);
    // The group's other texts keep their colour whatever the motor.
    const QColor plain = QApplication::palette().color(QPalette::WindowText);
    for (const char *name :
         {"Lab_RPMLimit_Val", "L_RPM_Save", "L_VMax", "Lab_VMaxVal", "L_PoleHint"})
        QVERIFY2(textColour(name) == plain, name);
}

void TestEditingRules::modeChoiceInEitherList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<PromptButton>>("answers");
    QTest::addColumn<int>("expectedMode");
    const QString full = QStringLiteral("NKR_ComboB_ContrMode");
    const QString basic = QStringLiteral("NKR_ComboB_ContrMode_SM");
    // One Cancel at the first warning keeps the old mode. Yes and then No for standard values keep
    // the new one.
    const QList<PromptButton> cancelled{PromptButton::Cancel};
    const QList<PromptButton> noStandardValues{PromptButton::Yes, PromptButton::No};
    QTest::newRow("warning cancelled") << full << cancelled << 2;
    QTest::newRow("warning cancelled, basic settings") << basic << cancelled << 2;
    QTest::newRow("kept without standard values") << full << noStandardValues << 16;
    QTest::newRow("kept, basic settings") << basic << noStandardValues << 16;
}

void TestEditingRules::modeChoiceInEitherList()
{
    QFETCH(QString, list);
    QFETCH(QList<PromptButton>, answers);
    QFETCH(int, expectedMode);
    // Parameter 28 holds the controller mode.
    q().ParamTable.SetValue(28, 2); // "Mode 3"
    m_main->ShowAllData();
    ScriptedPrompt prompts;
    for (PromptButton answer : answers)
        prompts.answerWith(answer);
    auto *chosen = m_main->findChild<TNKR_ComboBox *>(list);
    const int mode6 = chosen->findText(QStringLiteral("Mode 6"));
    QVERIFY(mode6 >= 0);
    chosen->setCurrentIndex(mode6);
    // `setCurrentIndex` does not emit `activated`, which Qt sends only for a choice by the user.
    // It is emitted by hand so the mode rule runs.
    Q_EMIT chosen->activated(mode6);
    // A kept mode adds one more message after the scripted answers.
    QCOMPARE(prompts.count(), answers.size() + (expectedMode == 16 ? 1 : 0)); // + battery note
    QCOMPARE(int(q().ParamTable.GetValue(28)), expectedMode);
    // Whatever list was used, both lists must show the resulting mode.
    for (const char *name : {"NKR_ComboB_ContrMode", "NKR_ComboB_ContrMode_SM"})
        QCOMPARE(m_main->findChild<TNKR_ComboBox *>(QString::fromLatin1(name))->SelectedId(),
                 expectedMode);
}

void TestEditingRules::optionBitDialogOkStoresThroughTheBar()
{
    // Starts from 0 so the dialog's value comes only from the ticked rows.
    q().Fixed.Reserved = 0;
    m_main->ShowAllData();
    runOptionDialog("BitBtn_Reserved", [&](TForm_OptionBits &dialog) {
        // Rows 4 and 7 ticked give 72. OK stores it through the Reserved bar, and with it the
        // Res_3und6 box is checked.
        dialog.clickRow(4, true);
        dialog.clickRow(7, true);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Value : 72"));
        saveShot(&dialog, QStringLiteral("option_reserved_en"));
        dialog.accept();
    });
    QCOMPARE(int(q().Fixed.Reserved), 72);
    QCOMPARE(bar("AdvTrackBar_Reserved")->value(), 72);
    QVERIFY(qobject_cast<TQuorixCheckBox *>(widget("QuorixCheckBox_Res_3und6"))->Checked());
}

void TestEditingRules::optionBitDialogButtonsSpeakTheLanguage_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("German") << "D"
                            << "Abbrechen";
    QTest::newRow("English") << "E"
                             << "Cancel";
}

void TestEditingRules::optionBitDialogButtonsSpeakTheLanguage()
{
    QFETCH(QString, letter);
    QFETCH(QString, cancel);
    // Built once and prepared first in the other language. The second Prepare then has to bring
    // the button texts and accessible names into the chosen one.
    TForm_OptionBits dialog(m_main.get());
    // Prepared in the other language first: the next run must follow the change.
    Language::setLetter(letter == QLatin1String("D") ? QStringLiteral("E") : QStringLiteral("D"));
    dialog.Prepare(ParamId::Reserved4, 100, 0);
    Language::setLetter(letter);
    dialog.Prepare(ParamId::Reserved4, 100, 0);
    const auto *ok = dialog.findChild<QAbstractButton *>(QStringLiteral("BitBtn_OK"));
    const auto *cancelButton = dialog.findChild<QAbstractButton *>(QStringLiteral("BitBtn_Cancel"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QCOMPARE(ok->accessibleName(), QStringLiteral("OK"));
    QCOMPARE(cancelButton->text(), cancel);
    QCOMPARE(cancelButton->accessibleName(), cancel);
}

void TestEditingRules::optionBitDialogCancelStoresNothing()
{
    const int before = q().ParamTable.GetValue(ParamId::Reserved4);
    runOptionDialog("BitBtn_Reserved4", [&](TForm_OptionBits &dialog) {
        // Flips row 2: it is ticked when unchecked, otherwise unticked. The dialog's value then
        // differs, but reject stores nothing.
        dialog.clickRow(2, !dialog.findChild<QTableWidget *>()->item(2, 1)->checkState());
        QVERIFY(dialog.value() != before);
        dialog.reject();
    });
    QCOMPARE(q().ParamTable.GetValue(ParamId::Reserved4), before);
}

void TestEditingRules::optionBitDialogLocksReserved1RowsBeforeNewFirmware()
{
    Language::setLetter(QStringLiteral("D"));
    q().SetAssumedFirmware(95);
    // German, firmware 95 and Reserved1 128.
    q().ParamTable.SetValue(ParamId::Reserved1, 128);
    m_main->ShowAllData();
    runOptionDialog("BitBtn_Reserved1", [&](TForm_OptionBits &dialog) {
        QTableWidget *grid = dialog.findChild<QTableWidget *>(QStringLiteral("ASG"));
        // Nine rows. Row 5 shows "---" and cannot be checked under this firmware.
        QCOMPARE(grid->rowCount(), 9);
        QCOMPARE(grid->item(5, 0)->text(), QStringLiteral("---"));
        QVERIFY(!(grid->item(5, 1)->flags() & Qt::ItemIsUserCheckable));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Einstellungen für Reserved 1"));
        saveShot(&dialog, QStringLiteral("option_reserved1_de"));
        // A tick on row 0 set straight on the grid is expected to leave the value at 0. OK stores
        // 0 in place of 128.
        grid->item(0, 1)->setCheckState(Qt::Checked); // as a click on the grid
        QCOMPARE(dialog.value(), 0);
        dialog.accept();
    });
    QCOMPARE(q().ParamTable.GetValue(ParamId::Reserved1), 0);
}

void TestEditingRules::undoTakesBackWhatTheRulesMoved_data()
{
    QTest::addColumn<QStringList>("before"); // bar=value moves made first
    QTest::addColumn<QString>("edited");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("byMouse");  // dragged over a value between, then let go
    QTest::addColumn<QString>("moved"); // a bar the edit moves along
    QTest::addColumn<int>("movedTo");

    // Columns: "bar=value" moves made first, the bar edited and its value, whether it is dragged,
    // and a bar the rules move along with the value it is expected to reach.
    QTest::newRow("single edit") << QStringList{} << "AdvTrackBar_StartAmp" << 30 << false
                                 << "AdvTrackBar_StartAmp_SM" << 30;
    QTest::newRow("brake min raises max")
        << QStringList{"AdvTrackBar_FullBrake=30", "AdvTrackBar_BrakeMax=60"}
        << "AdvTrackBar_BrakeMin" << 70 << false << "AdvTrackBar_BrakeMax" << 70;
    QTest::newRow("basic settings brake max")
        << QStringList{"AdvTrackBar_BrakeMax=80", "AdvTrackBar_BrakeMin=50"}
        << "AdvTrackBar_BrakeMax_SM" << 40 << false << "AdvTrackBar_FullBrake" << 40;
    // From the same three points as neutralPointPushesTheOtherPoints, full brake 14500 pushes full
    // throttle to 17700.
    QTest::newRow("transmitter cascade") << QStringList{} << "AdvTrackBar_FullBrakeP" << 14500
                                         << false << "AdvTrackBar_FullThrot" << 17700;
    QTest::newRow("dragged") << QStringList{} << "AdvTrackBar_NeutrPoint" << 15500 << true
                             << "AdvTrackBar_FullThrot" << 17100;
    // AutoBrake 10 and autogas 5 first. Dragging autogas to 20 and answering Yes zeroes AutoBrake.
    QTest::newRow("autogas sets AutoBrake to 0")
        << QStringList{"AdvTrackBar_Autobrake=10", "AdvTrackBar_Autogas=5"} << "AdvTrackBar_Autogas"
        << 20 << true << "AdvTrackBar_Autobrake" << 0;
}

void TestEditingRules::undoTakesBackWhatTheRulesMoved()
{
    QFETCH(QStringList, before);
    QFETCH(QString, edited);
    QFETCH(int, value);
    QFETCH(bool, byMouse);
    QFETCH(QString, moved);
    QFETCH(int, movedTo);
    ScriptedPrompt prompts;
    // Yes answers the autogas question. No other row asks one.
    prompts.answerWith(PromptButton::Yes);
    q().ParamTable.SetValue(ParamId::FullThrottle, 17000);
    q().ParamTable.SetValue(ParamId::NeutralPoint, 15000);
    q().ParamTable.SetValue(ParamId::FullBrakePoint, 13400);
    m_main->ShowAllData();
    // Each entry is split at '='. The bar name comes before it and the value after it.
    for (const QString &move : before)
        bar(move.section(QLatin1Char('='), 0, 0).toLatin1().constData())
            ->setValue(move.section(QLatin1Char('='), 1).toInt());
    TAdvTrackBar *editedBar = bar(edited.toLatin1().constData());
    TAdvTrackBar *movedBar = bar(moved.toLatin1().constData());
    // Taken after the moves in `before`. One undo must land exactly here, so those moves stay as
    // their own earlier steps.
    const SetupValues valuesBefore = SetupValues::of(q());
    const int editedBefore = editedBar->value();
    const int movedBefore = movedBar->value();

    if (byMouse) {
        pressThumb(editedBar);
        // A drag passes a value midway before the final one. The single undo below shows the whole
        // drag is kept as one step.
        editedBar->setValue((editedBefore + value) / 2);
    }
    editedBar->setValue(value);
    if (byMouse)
        QTest::mouseRelease(editedBar, Qt::LeftButton, {}, thumbCentre(editedBar));
    QCOMPARE(movedBar->value(), movedTo);
    const SetupValues valuesAfter = SetupValues::of(q());
    QVERIFY(!(valuesAfter == valuesBefore));

    // One step back: the edit and everything it moved along.
    m_main->menus().undo->trigger();
    QVERIFY(SetupValues::of(q()) == valuesBefore);
    QCOMPARE(editedBar->value(), editedBefore);
    QCOMPARE(movedBar->value(), movedBefore);
    QVERIFY(m_main->menus().redo->isEnabled());
    m_main->menus().redo->trigger();
    QVERIFY(SetupValues::of(q()) == valuesAfter);
    QCOMPARE(editedBar->value(), value);
    QCOMPARE(movedBar->value(), movedTo);
    QVERIFY(!m_main->menus().redo->isEnabled());
}

void TestEditingRules::replacedDataStartANewHistory_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("New") << "New";
    QTest::newRow("settings file") << "settings file";
    QTest::newRow("data changed by a show") << "show";
}

void TestEditingRules::replacedDataStartANewHistory()
{
    QFETCH(QString, command);
    ScriptedPrompt prompts;
    // No answers a save question, for the commands that ask one.
    prompts.answerWith(PromptButton::No); // the edit is not saved
    bar("AdvTrackBar_BrakeMax")->setValue(60);
    // The edit leaves a step to undo before the data is replaced.
    QVERIFY(m_main->menus().undo->isEnabled());
    if (command == QLatin1String("New")) {
        QVERIFY(m_main->fileCommands().New());
    } else if (command == QLatin1String("settings file")) {
        QVERIFY(m_main->fileCommands().OpenSettingsFile(
            QStringLiteral(ZQ_FIXTURES "/setup_heat1.qd2")));
    } else {
        q().Fixed.StartAmp = 77;
        m_main->ShowAllData();
    }
    // After the replacement the undo history is empty, so triggering undo changes nothing.
    const SetupValues replaced = SetupValues::of(q());
    QVERIFY(!m_main->menus().undo->isEnabled());
    m_main->menus().undo->trigger();
    QVERIFY(SetupValues::of(q()) == replaced);
    // Changed as a whole over an edit that was not saved: still unsaved, unless a command
    // asked first.
    QCOMPARE(m_main->setup().Edits.isEdited(), command == QLatin1String("show"));
}

QTEST_MAIN(TestEditingRules)
#include "tst_editingrules.moc"
