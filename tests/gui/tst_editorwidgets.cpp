/*
 * Qt Test cases for the editor widgets: TQuorixCheckBox with its frame colour and marker picture,
 * TNKR_ComboBox with id selection, update bracketing, colours and key and wheel handling,
 * TAdvTrackBar, TRefMarkerLabel and TLed. Each private slot builds its own widget and drives it
 * through public setters, simulated mouse and key input or events sent directly. It then checks
 * widget state, QSignalSpy counts or grabbed pixels. The JustSet helpers from nkr_justset_komps.h
 * must change a value without raising the usual signal, and later changes must still signal as
 * before. Rows from the _data slots reach the matching test slots through QFETCH.
 */
#include "gui/widgets/nkr_justset_komps.h"
#include "gui/widgets/tadvtrackbar.h"
#include "gui/widgets/tled.h"
#include "gui/widgets/tnkr_combobox.h"
#include "gui/widgets/tquorixcheckbox.h"
#include "gui/widgets/trefmarkerlabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

// QTest runs every private slot as one test. A slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class TestEditorWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void quorixCheckBoxFrameFollowsStates();
    void quorixCheckBoxGreenWhenDefinedAndEqual();
    void doubleClickRestoresReferenceThroughClickPath();
    void silentSetterRecolorsWithoutClick();
    void silentSetterRestoresHandlerAfterwards();
    void enabledAllGreysOutline();
    void markerPictureShowsTickOnlyForSetReference();
    void markerFollowsReferenceAndEnabled_data();
    void markerFollowsReferenceAndEnabled();
    void quorixLayoutPutsFrameAtRightEdge();
    void selectIdFallsBackToNullId_data();
    void selectIdFallsBackToNullId();
    void updateBracketRebuildsOnce();
    void copyItemsFromTakesEntries();
    void disabledListShowsButtonFace();
    void nullColourPaintsSelectedEntry();
    void keyChoiceRaisesClickThenChange();
    void escapeReturnsToSelectionAtFocus();
    void wheelChangesOnlyWhenActive();
    void trackBarSilentSetter();
    void trackBarDrawsNoTicksOfItsOwn();
    void referenceMarkerLabelHandAndDoubleClick();
    void ledToggles();
};

namespace {
// These are the expected frame colours, compared exactly. In these tests the frame is Yellow while
// the box is undefined and its check state equals the reference state. It is Red whenever the two
// differ, and Green when the box is defined and the two agree.
const QColor Yellow(255, 255, 0);
const QColor Red(255, 0, 0);
const QColor Green(75, 213, 30);

// Adds one entry per id, in the given order, with the text "Entry <id>". Duplicate ids are kept,
// which the SelectId rows rely on.
void fill(TNKR_ComboBox &list, const QList<int> &ids)
{
    for (int id : ids)
        list.AddItem(QStringLiteral("Entry %1").arg(id), id);
}
} // namespace

// A new box starts undefined with reference state false, so its frame is Yellow. A real click on
// the inner check box checks it, so it now differs from the reference; the frame turns Red and
// checkBoxClick is raised once.
void TestEditorWidgets::quorixCheckBoxFrameFollowsStates()
{
    TQuorixCheckBox box;
    QVERIFY(box.Undefined());
    QVERIFY(!box.SaveDatState());
    QCOMPARE(box.frameColour(), Yellow);
    QSignalSpy clicks(&box, &TQuorixCheckBox::checkBoxClick);
    QTest::mouseClick(box.checkBox(), Qt::LeftButton);
    QVERIFY(box.Checked());
    QCOMPARE(box.frameColour(), Red);
    QCOMPARE(clicks.count(), 1);
}

// Once the box is defined, the frame is Green while the checked state and the reference agree, and
// Red when only one side changes. Traced: false/false gives Green, false against reference true
// gives Red, and true/true gives Green again.
void TestEditorWidgets::quorixCheckBoxGreenWhenDefinedAndEqual()
{
    TQuorixCheckBox box;
    box.setUndefined(false);
    QCOMPARE(box.frameColour(), Green);
    box.setSaveDatState(true);
    QCOMPARE(box.frameColour(), Red);
    box.setChecked(true);
    QCOMPARE(box.frameColour(), Green);
}

// Checking the box makes it differ from the reference false, so the frame is Red. Double-clicking
// the marker puts the check state back to the reference through the same path as a click.
// checkBoxClick therefore fires along with dblClickSaveDat, and the frame returns to Yellow.
void TestEditorWidgets::doubleClickRestoresReferenceThroughClickPath()
{
    TQuorixCheckBox box;
    box.setChecked(true);
    QCOMPARE(box.frameColour(), Red);
    QSignalSpy clicks(&box, &TQuorixCheckBox::checkBoxClick);
    QSignalSpy doubleClicks(&box, &TQuorixCheckBox::dblClickSaveDat);
    QTest::mouseDClick(box.marker(), Qt::LeftButton);
    QVERIFY(!box.Checked());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(box.frameColour(), Yellow);
    // Already at the reference: the click path has nothing to change.
    QTest::mouseDClick(box.marker(), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    // dblClickSaveDat is counted on every double-click, even one that changes nothing.
    QCOMPARE(doubleClicks.count(), 2);
}

// JustSetQuorixCheckBox changes the check state without checkBoxClick, yet the frame is still
// recomputed: checked true against reference false gives Red.
void TestEditorWidgets::silentSetterRecolorsWithoutClick()
{
    TQuorixCheckBox box;
    box.setUndefined(false);
    QSignalSpy clicks(&box, &TQuorixCheckBox::checkBoxClick);
    JustSetQuorixCheckBox(&box, true);
    QVERIFY(box.Checked());
    QCOMPARE(box.frameColour(), Red);
    QCOMPARE(clicks.count(), 0);
}

// Two silent sets, the second with nothing to change, must both leave the click signal working.
// The later ordinary setChecked(false) still raises exactly one checkBoxClick.
void TestEditorWidgets::silentSetterRestoresHandlerAfterwards()
{
    TQuorixCheckBox box;
    QSignalSpy clicks(&box, &TQuorixCheckBox::checkBoxClick);
    JustSetQuorixCheckBox(&box, true);
    JustSetQuorixCheckBox(&box, true); // no change at all
    box.setChecked(false);
    QCOMPARE(clicks.count(), 1);

    // JustSetCheckBox does the same for a plain QCheckBox: toggled is held back only for its own
    // call.
    QCheckBox plain;
    QSignalSpy toggles(&plain, &QCheckBox::toggled);
    JustSetCheckBox(&plain, true);
    QVERIFY(plain.isChecked());
    QCOMPARE(toggles.count(), 0);
    plain.setChecked(false);
    QCOMPARE(toggles.count(), 1);
}

// setEnabled_All switches the frame outline between black and grey, and carries the enabled state
// to both the inner check box and the marker.
void TestEditorWidgets::enabledAllGreysOutline()
{
    TQuorixCheckBox box;
    QCOMPARE(box.frameOutline(), QColor(Qt::black));
    box.setEnabled_All(false);
    QCOMPARE(box.frameOutline(), QColor(128, 128, 128));
    QVERIFY(!box.checkBox()->isEnabled());
    QVERIFY(!box.marker()->isEnabled());
    box.setEnabled_All(true);
    QVERIFY(box.checkBox()->isEnabled());
}

// drawMarker is static and returns a 19 by 19 image. It is built from the tick flag, the enabled
// flag, the face colour and the colour of the surrounding control, so it can be checked pixel by
// pixel without a widget.
void TestEditorWidgets::markerPictureShowsTickOnlyForSetReference()
{
    const QColor face(236, 233, 216);
    const QImage unset = TQuorixCheckBox::drawMarker(false, true, face, Qt::white);
    const QImage set = TQuorixCheckBox::drawMarker(true, true, face, Qt::white);
    QCOMPARE(unset.size(), QSize(19, 19));
    // A point of the tick's first stroke, inside the face square.
    QCOMPARE(unset.pixelColor(7, 9), face);
    QCOMPARE(set.pixelColor(7, 9), QColor(Qt::black));
    // The corners take the control's colour; the sunken border its fixed shades.
    QCOMPARE(set.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(set.pixelColor(3, 3), QColor(172, 168, 153));
    const QImage disabled = TQuorixCheckBox::drawMarker(false, false, face, Qt::white);
    // When the marker is disabled, the pixel at (5, 0) on its top row turns grey.
    QCOMPARE(disabled.pixelColor(5, 0), QColor(128, 128, 128));
}

// Each row lists steps applied in order, then the tick and enabled flags the marker must show
// afterwards. Repeated steps check that setting an unchanged state after an enabled change still
// leaves the right picture.
void TestEditorWidgets::markerFollowsReferenceAndEnabled_data()
{
    // Steps: "set" / "clear" the reference state, "disable" / "enable" the check box alone,
    // "all off" greys the whole control.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("set") << QStringList{QStringLiteral("set")} << true << true;
    QTest::newRow("set twice, then cleared")
        << QStringList{QStringLiteral("set"), QStringLiteral("set"), QStringLiteral("clear")}
        << false << true;
    QTest::newRow("box disabled, then the same state again")
        << QStringList{QStringLiteral("clear"), QStringLiteral("disable"), QStringLiteral("clear")}
        << false << false;
    QTest::newRow("enabled again, then the same state again")
        << QStringList{QStringLiteral("set"), QStringLiteral("disable"), QStringLiteral("set"),
                       QStringLiteral("enable"), QStringLiteral("set")}
        << true << true;
    // Greying the whole control also greys the marker, while the marker keeps its tick.
    QTest::newRow("all off") << QStringList{QStringLiteral("set"), QStringLiteral("all off")}
                             << true << false;
}

// Replays the steps on a fresh box, then compares its marker image with one drawn by drawMarker.
// That image uses the expected flags and the box's own Button and Window palette colours, so no
// fixed colours enter the comparison.
void TestEditorWidgets::markerFollowsReferenceAndEnabled()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, tick);
    QFETCH(bool, enabled);
    TQuorixCheckBox box;
    for (const QString &step : steps) {
        // Any step other than the four named ones is taken as "all off".
        if (step == QStringLiteral("set") || step == QStringLiteral("clear"))
            box.setSaveDatState(step == QStringLiteral("set"));
        else if (step == QStringLiteral("disable") || step == QStringLiteral("enable"))
            box.setCheckEnabled(step == QStringLiteral("enable"));
        else
            box.setEnabled_All(false);
    }
    const QImage expected =
        TQuorixCheckBox::drawMarker(tick, enabled, box.palette().color(QPalette::Button),
                                    box.palette().color(QPalette::Window));
    QCOMPARE(box.markerImage(), expected);
}

// Worked numbers for a box 200 pixels wide: the check box's right edge is expected at 196 and the
// marker's left edge at 158. After setDistanceCheckBox(10) the marker moves to 152. The last
// subtracted term therefore follows the distance, which is 4 before any call.
void TestEditorWidgets::quorixLayoutPutsFrameAtRightEdge()
{
    TQuorixCheckBox box;
    box.resize(200, 19);
    // The box is shown and exposed first, so that its layout has placed the children before their
    // geometry is read.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.checkBox()->geometry().right(), 200 - 3 - 1);
    QCOMPARE(box.marker()->geometry().left(), 200 - 19 - 19 - 4);
    box.setDistanceCheckBox(10);
    QCOMPARE(box.marker()->geometry().left(), 200 - 19 - 19 - 10);
}

// The list's ids by index are 0, 2, 4, 7, 7. Id 4 is at index 2, and the duplicate 7 selects the
// first one, index 3. A missing id 9 with NullID 2 falls back to the entry with id 2, at index 1.
// With NullID -1, which no entry has, nothing is selected and SelectedId gives -1.
void TestEditorWidgets::selectIdFallsBackToNullId_data()
{
    QTest::addColumn<int>("nullId");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<int>("selectedIndex");
    QTest::addColumn<int>("selectedId");
    QTest::newRow("found") << -1 << 4 << 2 << 4;
    QTest::newRow("first of equal ids") << -1 << 7 << 3 << 7;
    QTest::newRow("missing, null id of another entry") << 2 << 9 << 1 << 2;
    QTest::newRow("missing, no null entry") << -1 << 9 << -1 << -1;
}

void TestEditorWidgets::selectIdFallsBackToNullId()
{
    QFETCH(int, nullId);
    QFETCH(int, wanted);
    QFETCH(int, selectedIndex);
    QFETCH(int, selectedId);
    TNKR_ComboBox list;
    fill(list, {0, 2, 4, 7, 7});
    list.NullID = nullId;
    list.SelectId(wanted);
    QCOMPARE(list.currentIndex(), selectedIndex);
    QCOMPARE(list.SelectedId(), selectedId);
}

// Between BeginUpdate and EndUpdate, twenty AddItem calls cause no rebuild. EndUpdate then
// rebuilds once, and an AddItem outside the bracket rebuilds again at once. rebuildCount is read
// first so that no starting count for a new list is assumed.
void TestEditorWidgets::updateBracketRebuildsOnce()
{
    TNKR_ComboBox list;
    const int before = list.rebuildCount();
    list.BeginUpdate();
    for (int id = 0; id < 20; ++id)
        list.AddItem(QString::number(id), id);
    QCOMPARE(list.rebuildCount(), before);
    list.EndUpdate();
    QCOMPARE(list.rebuildCount(), before + 1);
    QCOMPARE(list.count(), 20);
    list.AddItem(QStringLiteral("one more"), 20);
    QCOMPARE(list.rebuildCount(), before + 2);
}

// CopyItemsFrom replaces the list's own entries rather than appending: the single entry 9 is gone
// and three remain. A null source returns false.
void TestEditorWidgets::copyItemsFromTakesEntries()
{
    TNKR_ComboBox source;
    fill(source, {1, 2, 3});
    TNKR_ComboBox copy;
    fill(copy, {9});
    QVERIFY(copy.CopyItemsFrom(&source));
    QCOMPARE(copy.count(), 3);
    QCOMPARE(copy.itemText(2), QStringLiteral("Entry 3"));
    QVERIFY(!copy.CopyItemsFrom(nullptr));
}

// With ShowNullColor on, selecting the entry given a null state shows that state's colour. Once
// the list is disabled, the background is the palette's Button colour whatever entry is selected.
void TestEditorWidgets::disabledListShowsButtonFace()
{
    TNKR_ComboBox list;
    fill(list, {0, 1});
    list.ShowNullColor = true;
    list.setNullState(1, Green);
    list.SelectId(1);
    QCOMPARE(list.backgroundColour(), Green);
    list.setEnabled(false);
    QCOMPARE(list.backgroundColour(), list.palette().color(QPalette::Button));
    list.SelectId(0);
    QCOMPARE(list.backgroundColour(), list.palette().color(QPalette::Button));
}

// Entry 1 is added with its own colour, and entry 2 gets a null state. With ShowNullColor on, the
// selected entry 2 paints in the null colour. Entries without a colour report the same colour as
// index -1, the normal background, and turning ShowNullColor off makes the selected entry use that
// normal colour.
void TestEditorWidgets::nullColourPaintsSelectedEntry()
{
    TNKR_ComboBox list;
    list.AddItem(QStringLiteral("plain"), 0);
    list.AddItem(QStringLiteral("coloured"), 1, QColor(0, 0, 200), true);
    list.AddItem(QStringLiteral("state"), 2);
    list.ShowNullColor = true;
    list.setNullState(2, Yellow);
    list.SelectId(2);
    QCOMPARE(list.backgroundColour(), Yellow);
    QCOMPARE(list.entryColour(1), QColor(0, 0, 200));
    QCOMPARE(list.entryColour(0), list.entryColour(-1)); // the normal background
    list.ShowNullColor = false;
    QCOMPARE(list.backgroundColour(), list.entryColour(0));
}

// The lambdas record the order of the signals. A Down key from id 0 must land on id 1 and raise
// Click before Change.
void TestEditorWidgets::keyChoiceRaisesClickThenChange()
{
    TNKR_ComboBox list;
    fill(list, {0, 1, 2});
    list.SelectId(0);
    QStringList order;
    connect(&list, &TNKR_ComboBox::Click, &list, [&order] { order << QStringLiteral("click"); });
    connect(&list, &TNKR_ComboBox::Change, &list, [&order] { order << QStringLiteral("change"); });
    // The list is shown and exposed so the key event reaches a visible widget.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.SelectedId(), 1);
    QCOMPARE(order, QStringList({QStringLiteral("click"), QStringLiteral("change")}));
}

// The list sits in a parent window so that it can take keyboard focus. Selection 1 is what it
// holds when focus arrives. Down moves it to 2, and Escape goes back to 1 with one Change signal.
void TestEditorWidgets::escapeReturnsToSelectionAtFocus()
{
    QWidget window;
    auto *list = new TNKR_ComboBox(&window);
    fill(*list, {0, 1, 2});
    list->SelectId(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->SelectedId(), 2);
    QSignalSpy changes(list, &TNKR_ComboBox::Change);
    QTest::keyClick(list, Qt::Key_Escape);
    QCOMPARE(list->SelectedId(), 1);
    QCOMPARE(changes.count(), 1);
}

// The same downward wheel notch, angle delta -120, is sent twice. While MouseWheelActiv is false,
// OnMouseWheel is still raised but the selection stays at 1. Once it is true, the notch moves the
// selection to 2.
void TestEditorWidgets::wheelChangesOnlyWhenActive()
{
    TNKR_ComboBox list;
    fill(list, {0, 1, 2});
    list.SelectId(1);
    list.MouseWheelActiv = false;
    QSignalSpy wheels(&list, &TNKR_ComboBox::OnMouseWheel);
    // The QWheelEvent arguments are: local and global position, no pixel delta, the angle delta,
    // no buttons, no modifiers, no scroll phase, and not inverted.
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&list, &event);
    QCOMPARE(list.SelectedId(), 1);
    QCOMPARE(wheels.count(), 1);
    list.MouseWheelActiv = true;
    QWheelEvent again(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&list, &again);
    QCOMPARE(list.SelectedId(), 2);
    QCOMPARE(wheels.count(), 2);
}

// JustSetTrackBar with 70 on a 0..60 range leaves the value clamped to 60, with no valueChanged.
// The later setValue(30) emits once, so the signal was held back only for the silent call.
void TestEditorWidgets::trackBarSilentSetter()
{
    TAdvTrackBar bar;
    bar.setRange(0, 60);
    QSignalSpy changes(&bar, &QSlider::valueChanged);
    JustSetTrackBar(&bar, 70);
    QCOMPARE(bar.value(), 60);
    QCOMPARE(changes.count(), 0);
    bar.setValue(30);
    QCOMPARE(changes.count(), 1);
}

// The bar keeps QSlider's tick position at NoTicks. Even so, with a state colour set, its grabbed
// picture must show exactly three black pixels along the row three pixels above the bottom.
void TestEditorWidgets::trackBarDrawsNoTicksOfItsOwn()
{
    TAdvTrackBar bar;
    bar.setRange(0, 100);
    bar.resize(200, 24);
    QCOMPARE(bar.tickPosition(), QSlider::NoTicks);
    bar.setStateColour(Green);
    const QImage image = bar.grab().toImage();
    // Marks at both ends and the middle, nowhere else along the bottom edge.
    const int y = image.height() - 3;
    int marks = 0;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == QColor(Qt::black))
            ++marks;
    QCOMPARE(marks, 3);
}

// The marker label shows a pointing-hand cursor. Only a left-button double-click raises
// doubleClicked; the right-button one leaves the count at 1.
void TestEditorWidgets::referenceMarkerLabelHandAndDoubleClick()
{
    TRefMarkerLabel marker;
    QCOMPARE(marker.cursor().shape(), Qt::PointingHandCursor);
    QSignalSpy doubleClicks(&marker, &TRefMarkerLabel::doubleClicked);
    QTest::mouseDClick(&marker, Qt::LeftButton);
    QCOMPARE(doubleClicks.count(), 1);
    QTest::mouseDClick(&marker, Qt::RightButton);
    QCOMPARE(doubleClicks.count(), 1);
}

// The LED is built with no parent and its on colour. It starts off, showing a colour other than
// the on colour, and toggle switches it on so that it shows exactly the on colour.
void TestEditorWidgets::ledToggles()
{
    TLed led(nullptr, QColor(0, 200, 0));
    QVERIFY(!led.isOn());
    QVERIFY(led.currentColour() != led.onColour());
    led.toggle();
    QVERIFY(led.isOn());
    QCOMPARE(led.currentColour(), led.onColour());
}

QTEST_MAIN(TestEditorWidgets)
#include "tst_editorwidgets.moc"
