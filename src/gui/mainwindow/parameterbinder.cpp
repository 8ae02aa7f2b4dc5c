/*
 * Connects the parameter pages' controls to the controller data. The Show methods copy stored
 * values into bars, lists, check boxes and labels, colouring each by whether it matches the
 * reference value. The change handlers store an edit back and then run afterEdit, which redraws
 * twins, bit boxes and derived texts and emits dataEdited. While m_showing is set, bar value
 * changes store with StoreOrigin::Show and skip afterEdit, so redraws do not count as edits. While
 * m_editInParts is set, dataEdited is held back so that an edit made of several steps reports
 * once.
 */
#include "gui/mainwindow/parameterbinder.h"

#include "base/language.h"
#include "base/prompt.h"
#include "editor/autogasrule.h"
#include "editor/availability.h"
#include "editor/bindingtable.h"
#include "editor/controlvalues.h"
#include "editor/derivedtexts.h"
#include "editor/optionbits.h"
#include "editor/parameterranges.h"
#include "editor/quorixconversions.h"
#include "editor/throttlechannel.h"
#include "editor/windowtexts.h"
#include "files/programsettings.h"
#include "gui/mainwindow/parameterpages.h"
#include "gui/widgets/nkr_justset_komps.h"
#include "gui/widgets/tadvtrackbar.h"
#include "gui/widgets/throttlechannelview.h"
#include "gui/widgets/tnkr_combobox.h"
#include "gui/widgets/tquorixcheckbox.h"
#include "gui/widgets/trefmarkerlabel.h"
#include "link/linksession.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"
#include "model/trackbarrange.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableWidget>

#include <utility>

namespace {

// The full-view controls in the order the window shows them.
const char *const kShowOrder[] = {
    "AdvTrackBar_StartAmp",
    "AdvTrackBar_AmpLimit",
    "AdvTrackBar_Turbo",
    "AdvTrackBar_BrakeMin",
    "AdvTrackBar_BrakeMax",
    "AdvTrackBar_Autobrake",
    "AdvTrackBar_FullBrake",
    "AdvTrackBar_SoftBrake",
    "CheckBox_ABS",
    "CheckB_OnAfterUSB",
    "AdvTrackBar_RPMLimit",
    "AdvTrackBar_Armature",
    "AdvTrackBar_Reserved",
    "AdvTrackBar_MaxReverse",
    "AdvTrackBar_SoftStart",
    "NKR_ComboB_Frequency",
    "NKR_ComboB_PowerCurve",
    "AdvTrackBar_Autogas",
    "NKR_ComboB_ContrMode",
    "NKR_ComboB_SwitchOnOff",
    "NKR_ComboB_TimingMit",
    "AdvTrackBar_FullThrot",
    "AdvTrackBar_NeutrPoint",
    "AdvTrackBar_FullBrakeP",
    "AdvTrackBar_NPointWidth",
    "AdvTrackBar_VoltCutOff",
    "AdvTrackBar_LimStart",
    "AdvTrackBar_ProNumber",
    "AdvTrackBar_PWMStart",
    "AdvTrackBar_DelayTime",
    "AdvTrackBar_AktDiodeMax",
    "AdvTrackBar_AktDiodeDiff",
    "AdvTrackBar_MinTiming",
    "AdvTrackBar_AktDiodeMin",
    "AdvTrackBar_DeadTimeFets",
    "AdvTrackBar_AktDiodeMode",
    "AdvTrackBar_SwitchSensor",
    "AdvTrackBar_Reserved1",
    "AdvTrackBar_CutOffTempMotor",
    "AdvTrackBar_CurLimit_Temp",
    "AdvTrackBar_TimeToFull",
    "AdvTrackBar_CorrectCurLimit",
    "AdvTrackBar_MaxCapacity",
    "AdvTrackBar_VoltageCorrect",
    "AdvTrackBar_Telem",
    "AdvTrackBar_TelemPoles",
    "AdvTrackBar_TelemPinion",
    "AdvTrackBar_TelemMainGear",
    "AdvTrackBar_TelemInternalGear",
    "AdvTrackBar_TelemTireDiam",
    "AdvTrackBar_TelemOverallGear",
    "AdvTrackBar_Reserved4",
};

// A bar with its two range labels, as the parameter table binds a range.
class BarRangeTarget : public TrackBarRangeTarget
{
public:
    // Holds a reference to the control, so the target must not outlive it. It is only created as a
    // local inside applyRanges.
    explicit BarRangeTarget(const BoundControl &c) : m_c(c) {}
    void setRange(int minimum, int maximum) override
    {
        // Narrowing a range can clamp the bar's value and emit valueChanged. Through
        // connectControls that would store the clamped position, so signals are blocked while the
        // range is applied.
        const QSignalBlocker blocker(m_c.bar);
        m_c.bar->setRange(minimum, maximum);
    }
    void setMinLabelText(const QString &text) override { m_c.minLabel->setText(text); }
    void setMaxLabelText(const QString &text) override { m_c.maxLabel->setText(text); }
    void applyLook(const TrackBarLook &look) override
    {
        // The page step is a tenth of the span, but at least 1. For example, a 0..255 bar gets 25,
        // and a 0..5 bar gets 5/10 = 0, raised to 1.
        m_c.bar->setPageStep(qMax(1, (m_c.bar->maximum() - m_c.bar->minimum()) / 10));
        Q_UNUSED(look);
    }

private:
    const BoundControl &m_c;
};
} // namespace

ParameterBinder::ParameterBinder(ParameterPages &pages, TObject_Quorix &quorix,
                                 const LinkSession &link, StoredProgramSettings &settings,
                                 QObject *parent)
    : QObject(parent), m_pages(pages), m_quorix(quorix), m_link(link), m_settings(settings),
      m_texts(pages, quorix)
{
    // Runs in the constructor, so the pages must already hold all of their controls.
    connectControls();
}

void ParameterBinder::applyPageTexts()
{
    // The hints and derived texts are language dependent too (they use picked()), so they are
    // rebuilt after the page texts.
    m_texts.apply();
    showUnreachableHints();
    showDerivedTexts();
}

void ParameterBinder::connectControls()
{
    // Each handler captures the index, not the control, and looks it up in m_pages.controls when
    // it runs. The order of that list therefore must not change after connecting.
    for (int i = 0; i < m_pages.controls.size(); ++i) {
        const BoundControl &c = m_pages.controls[i];
        if (c.bar)
            connect(c.bar, &QSlider::valueChanged, this,
                    [this, i](int position) { trackBarChanged(i, position); });
        // The press records the stored autogas value, so that autogasReleased can put the bar back
        // to it.
        if (c.bar && c.binding->dispatchId == ParamId::Autogas) {
            connect(c.bar, &TAdvTrackBar::mousePressed, this,
                    [this] { m_autogasPressed = m_quorix.Fixed.Autogas; });
            connect(c.bar, &TAdvTrackBar::mouseReleased, this, [this, i] { autogasReleased(i); });
        }
        if (c.list)
            connect(c.list, &TNKR_ComboBox::Change, this, [this, i] { listChanged(i); });
        if (c.bitBox)
            connect(c.bitBox, &TQuorixCheckBox::checkBoxClick, this, [this, i] { bitClicked(i); });
        if (c.check)
            connect(c.check, &QCheckBox::toggled, this, [this, i] { plainCheckClicked(i); });
        // Markers that belong to a bit box are left out here.
        if (c.marker && !c.bitBox)
            connect(c.marker, &TRefMarkerLabel::doubleClicked, this,
                    [this, i] { markerDoubleClicked(i); });
        if (c.help)
            connect(c.help, &QAbstractButton::clicked, this,
                    [this, topic = c.binding->helpTopic] { Q_EMIT helpRequested(topic); });
    }
    if (auto *button =
            qobject_cast<QAbstractButton *>(m_pages.widget(QStringLiteral("BitBtn_StdPolzahl"))))
        connect(button, &QAbstractButton::clicked, this, &ParameterBinder::standardPolesClicked);
    // Each named button passes its number on unchanged through optionBitsRequested. A button that
    // is absent from the pages is skipped.
    static const std::pair<const char *, int> optionButtons[] = {
        {"BitBtn_Reserved", 15},  {"BitBtn_Reserved1", 37}, {"BitBtn_ActiveDiodeMode", 35},
        {"BitBtn_Reserved4", 69}, {"BitBtn_Telemtrie", 62},
    };
    for (const auto &[name, id] : optionButtons)
        if (auto *button =
                qobject_cast<QAbstractButton *>(m_pages.widget(QString::fromLatin1(name))))
            connect(button, &QAbstractButton::clicked, this,
                    [this, id = id] { Q_EMIT optionBitsRequested(id); });
}

// Until both panels are set, ShowDataSources does nothing.
void ParameterBinder::setStatusPanels(QLabel *compareLine, QLabel *dataLine)
{
    m_compareLine = compareLine;
    m_dataLine = dataLine;
}

QColor ParameterBinder::toColour(const TColour &colour) const
{
    // With the ButtonFace flag, the colour is taken from the tab widget's palette, so it follows
    // the current style.
    if (colour.ButtonFace)
        return m_pages.tabs->palette().color(QPalette::Button);
    return {colour.Red, colour.Green, colour.Blue};
}

QColor ParameterBinder::stateColour(bool equal) const
{
    return toColour(StateColour(m_quorix, equal));
}

void ParameterBinder::setText(const QString &name, const QString &text)
{
    // A name with no label on the pages is ignored.
    if (QLabel *label = m_pages.label(name))
        label->setText(text);
}

void ParameterBinder::setColour(QWidget *widget, const QColor &colour)
{
    if (!widget)
        return;
    const QPalette::ColorRole role = widget->backgroundRole();
    // Skips setPalette when the background colour is already the wanted one.
    if (widget->palette().color(role) == colour)
        return;
    QPalette pal = widget->palette();
    pal.setColor(role, colour);
    widget->setPalette(pal);
}

void ParameterBinder::applyRanges()
{
    // The table's ranges are adjusted before any bar binds to them.
    AdjustEditorRanges(m_quorix.ParamTable);
    for (const BoundControl &c : std::as_const(m_pages.controls)) {
        if (!c.bar)
            continue;
        BarRangeTarget target(c);
        // The pole bar keeps the range it already has. The code only writes that range into its
        // labels and applies the bar look.
        if (c.binding->dispatchId == ParamId::Polzahl) {
            // Its range is the window's own, not the table's; the labels show it all the same.
            target.setMinLabelText(QString::number(c.bar->minimum()));
            target.setMaxLabelText(QString::number(c.bar->maximum()));
            TObject_QuorixBaseDat::StyleTrackBar(target);
            continue;
        }
        m_quorix.ParamTable.BindTrackBarRange(c.binding->dispatchId, target);
    }
}

// --- Show

void ParameterBinder::ShowAllData()
{
    // A read or New builds the table anew with the controller's own ranges; the settings
    // files loaded next limit their values to the ranges the window offers.
    AdjustEditorRanges(m_quorix.ParamTable);
    // m_showing makes every bar value change below store as a redraw, without afterEdit and
    // without dataEdited.
    m_texts.rebuildFrequencyList();
    m_showing = true;
    // The maximum of the Reserved1 bars is reset before they are shown. Signals are blocked so
    // that clamping the value does not store anything.
    for (const char *name : {"AdvTrackBar_Reserved1", "AdvTrackBar_Reserved1_SM"}) {
        if (const BoundControl *c = m_pages.control(QString::fromLatin1(name))) {
            const QSignalBlocker blocker(c->bar);
            c->bar->setMaximum(Reserved1BarMaximum);
            c->maxLabel->setText(QString::number(Reserved1BarMaximum));
        }
    }
    for (const char *name : kShowOrder)
        showControl(QString::fromLatin1(name));
    showDriveData();
    showGeneralData();
    showAllBitBoxes();
    ShowReferenceMarkers();
    // The compare line is cleared here; ShowDataSources writes it again only when both panels are
    // set.
    if (m_compareLine)
        m_compareLine->clear();
    ShowDataSources();
    // Twins are shown after all primary controls, so they read finished data. Bit boxes are left
    // out because showAllBitBoxes has already drawn them.
    for (const BoundControl &c : std::as_const(m_pages.controls))
        if (c.binding->isTwin() && c.binding->kind != ControlKind::BitBox)
            showControl(c.binding->control);
    showDerivedTexts();
    m_showing = false;
    // Runs after m_showing is cleared.
    ApplyMotorType();
}

int ParameterBinder::optionByte(int dispatchId) const
{
    const BoundControl *c = m_pages.control(OptionBitTrackBar(dispatchId));
    // An id with no option track bar reads as 0.
    return c ? controlValue(m_quorix, *c->binding) : 0;
}

void ParameterBinder::setOptionByte(int dispatchId, int value)
{
    if (const BoundControl *c = m_pages.control(OptionBitTrackBar(dispatchId)))
        storeWholeByte(*c, value);
}

void ParameterBinder::storeWholeByte(const BoundControl &c, int value)
{
    // A value equal to the stored one changes nothing. Otherwise, a value outside the bar's range,
    // or one equal to the bar's position (where setValue would not emit), is stored and shown
    // directly. For example, with a 0..127 bar, 200 is stored directly; 50 goes through setValue
    // and trackBarChanged.
    if (value == controlValue(m_quorix, *c.binding))
        return;
    if (value < c.bar->minimum() || value > c.bar->maximum() || value == c.bar->value()) {
        StoreTrackBar(m_quorix, *c.binding, value);
        ShowTrackBar(c);
        afterEdit(c);
    } else {
        c.bar->setValue(value);
    }
}

QPair<int, int> ParameterBinder::typedRange(const BoundControl &c)
{
    // The value box of a bit-set byte shows the whole byte, also above its bar.
    if (isBitSetByte(c.binding->dispatchId))
        return {0, 255};
    return {c.bar->minimum(), c.bar->maximum()};
}

void ParameterBinder::applyTypedPosition(int index, int position)
{
    // An index out of range, or a control without a bar, is ignored.
    if (index < 0 || index >= m_pages.controls.size() || !m_pages.controls[index].bar)
        return;
    const BoundControl &c = m_pages.controls[index];
    const auto [minimum, maximum] = typedRange(c);
    // The typed value is clamped into range. For example, 150 typed for a 0..100 bar becomes 100
    // and is set on the bar, which stores it through valueChanged.
    const int limited = qBound(minimum, position, maximum);
    if (isBitSetByte(c.binding->dispatchId))
        storeWholeByte(c, limited);
    else
        c.bar->setValue(limited);
}

void ParameterBinder::ApplyFirmwareAvailability()
{
    const int firmware = m_quorix.FirmwareX10;
    for (const BoundControl &c : std::as_const(m_pages.controls)) {
        // A control is enabled only when the controller can be reached for it (this depends on the
        // read count) and the firmware offers it.
        const bool reachable = CanReachController(*c.binding, m_quorix, m_link.Read.RxCount);
        const bool enabled = reachable && IsAvailableAtFirmware(*c.binding, firmware);
        for (QWidget *w : std::initializer_list<QWidget *>{c.bar, c.bitBox, c.caption, c.marker,
                                                           c.minLabel, c.maxLabel, c.valueLabel})
            if (w)
                w->setEnabled(enabled);
        // The lists of fixed fields follow the motor type; only a table's list can lie
        // beyond the block.
        if (c.list && c.binding->source == ValueSource::Table)
            c.list->setEnabled(enabled);
    }
    // The tooltips follow the same reachability test.
    showUnreachableHints();
}

void ParameterBinder::showUnreachableHints()
{
    // A reachable control gets an empty tooltip, which clears any earlier hint.
    const QString hint = unreachableHint(m_link.Read.RxCount).picked();
    for (const BoundControl &c : std::as_const(m_pages.controls)) {
        const bool reachable = CanReachController(*c.binding, m_quorix, m_link.Read.RxCount);
        for (QWidget *w : std::initializer_list<QWidget *>{c.bar, c.bitBox, c.list})
            if (w)
                w->setToolTip(reachable ? QString() : hint);
    }
}

void ParameterBinder::ApplyMotorType()
{
    const bool brushless = m_quorix.AddInfo.Brushless;
    const QColor labelColour = brushless ? QColor(0, 0, 0) : QColor(192, 192, 192);
    for (const BoundControl &c : std::as_const(m_pages.controls)) {
        if (IsRpmLimitControl(*c.binding)) {
            // The RPM-limit bars, and the pole marker, can only be used when the motor is
            // brushless.
            c.bar->setEnabled(brushless);
            if (c.binding->dispatchId == ParamId::Polzahl && c.marker)
                c.marker->setEnabled(brushless);
        } else if (IsTimingListControl(*c.binding)) {
            for (QWidget *w :
                 std::initializer_list<QWidget *>{c.list, c.caption, c.marker, c.valueLabel})
                if (w)
                    w->setEnabled(brushless);
        }
    }
    QGroupBox *group = m_pages.groups.value(QStringLiteral("GroupBox_RPMLimit"));
    const QList<QWidget *> greyed = motorTypeLabels();
    // Happens once for each binder. After this, those children no longer take the group's colour,
    // so there is nothing to repeat.
    if (group && !m_rpmGroupTextsKept) {
        // A colour set on the group reaches every child without one of its own: the texts
        // that do not follow the motor type keep the colour they have.
        m_rpmGroupTextsKept = true;
        for (QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (greyed.contains(child))
                continue;
            QPalette palette = child->palette();
            for (const QPalette::ColorGroup colourGroup :
                 {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                palette.setColor(colourGroup, QPalette::WindowText,
                                 palette.color(colourGroup, QPalette::WindowText));
            child->setPalette(palette);
        }
    }
    // Black when brushless, grey otherwise. setColor with a role sets all colour groups at once.
    for (QWidget *label : greyed)
        setTextColour(label, labelColour);
    const int shown = brushless ? 1 : 0;
    // Only on the change from not brushless (0) to brushless. When m_shownBrushless is already 1,
    // nothing is stored. Twins are skipped because they show the same stored values.
    if (brushless && m_shownBrushless == 0) {
        // Back to brushless: the two bars store their positions again.
        for (const BoundControl &c : std::as_const(m_pages.controls))
            if (IsRpmLimitControl(*c.binding) && !c.binding->isTwin())
                StoreTrackBar(m_quorix, *c.binding, c.bar->value());
    }
    m_shownBrushless = shown;
}

QList<QWidget *> ParameterBinder::motorTypeLabels() const
{
    // The RPM-limit group itself, the captions and range labels of its controls, and the pole
    // value label. Null entries are removed because setTextColour dereferences each one.
    QList<QWidget *> labels;
    if (QGroupBox *group = m_pages.groups.value(QStringLiteral("GroupBox_RPMLimit")))
        labels << group;
    for (const BoundControl &c : std::as_const(m_pages.controls)) {
        if (!IsRpmLimitControl(*c.binding))
            continue;
        labels << c.caption << c.minLabel << c.maxLabel;
        if (c.binding->dispatchId == ParamId::Polzahl)
            labels << c.valueLabel;
    }
    labels.removeAll(nullptr);
    return labels;
}

void ParameterBinder::setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void ParameterBinder::showControl(const QString &name)
{
    // An unknown name shows nothing. A control with several widgets is shown by the first match,
    // in the order bar, list, bit box, check.
    const BoundControl *c = m_pages.control(name);
    if (!c)
        return;
    if (c->bar)
        ShowTrackBar(*c);
    else if (c->list)
        ShowList(*c);
    else if (c->bitBox)
        showBitBox(*c);
    else if (c->check)
        showPlainCheck(*c);
}

void ParameterBinder::ShowTrackBar(const BoundControl &c)
{
    const ControlBinding &b = *c.binding;
    const int value = controlValue(m_quorix, b);
    const int reference = referenceControlValue(m_quorix, b);
    if (isBitSetByte(b.dispatchId)) {
        // A bit-set byte is never limited: limiting would change its bits. The bar stops at
        // its end, the label shows the byte.
        JustSetTrackBar(c.bar, value);
        showBarLabel(c, value, reference);
        return;
    }
    // Because m_showing is normally set here, the limited value is stored as a redraw. For
    // example, a stored 300 on a 0..255 bar comes back as 255 and is stored so.
    if (value != c.bar->value()) {
        // A value outside the range comes back limited, through the normal change handling.
        JustSetTrackBar(c.bar, value);
        trackBarChanged(m_pages.controlIndex.value(b.control), c.bar->value());
        return;
    }
    // When the stored value already matches the bar's position, only the label and colours are
    // redrawn.
    showBarLabel(c, c.bar->value(), reference);
}

void ParameterBinder::showBarLabel(const BoundControl &c, int shown, int reference)
{
    // The label shows the number and is coloured by whether it matches the reference. The bar gets
    // the same colour. The accessible name carries the same number.
    const QColor colour = stateColour(shown == reference);
    const QString text = QString::number(shown);
    c.valueLabel->setText(text);
    c.valueLabel->setAccessibleName(text);
    setColour(c.valueLabel, colour);
    c.bar->setStateColour(colour);
}

void ParameterBinder::ShowList(const BoundControl &c)
{
    const ControlBinding &b = *c.binding;
    const int value = controlValue(m_quorix, b);
    const int reference = referenceControlValue(m_quorix, b);
    const QColor colour = stateColour(value == reference);
    // The label shows the id the list actually selected after SelectId, not the stored value.
    c.list->SelectId(value);
    c.list->setNullState(value, colour);
    const QString text = QString::number(c.list->SelectedId());
    c.valueLabel->setText(text);
    c.valueLabel->setAccessibleName(text);
    setColour(c.valueLabel, colour);
    // The hint text comes only from the primary list, not from its twin.
    if (b.list == ValueListKind::PowerCurve && !b.isTwin())
        setText(QStringLiteral("L_PowerCurveHint"), c.list->SelectedText());
}

void ParameterBinder::showBitBox(const BoundControl &c)
{
    // The box shows as undefined while there is no data source.
    c.bitBox->setUndefined(m_quorix.Source == SourceNone);
    c.bitBox->setSaveDatState(referenceBitState(m_quorix, *c.binding));
    JustSetQuorixCheckBox(c.bitBox, bitState(m_quorix, *c.binding));
}

void ParameterBinder::showPlainCheck(const BoundControl &c)
{
    const bool value = bitState(m_quorix, *c.binding);
    JustSetCheckBox(c.check, value);
    // For a plain check, the colour goes on its frame.
    setColour(c.frame, stateColour(value == referenceBitState(m_quorix, *c.binding)));
}

void ParameterBinder::showAllBitBoxes()
{
    for (const BoundControl &c : std::as_const(m_pages.controls))
        if (c.bitBox)
            showBitBox(c);
}

void ParameterBinder::ShowReferenceMarkers()
{
    const QColor face = m_pages.tabs->palette().color(QPalette::Button);
    const QColor window = m_pages.tabs->palette().color(QPalette::Window);
    for (const BoundControl &c : std::as_const(m_pages.controls)) {
        // A bit's reference is drawn as an image. A value control's reference is written as its
        // number into the marker. Bit boxes handle their markers themselves.
        if (c.markerImage) {
            const bool on = referenceBitState(m_quorix, *c.binding);
            c.markerImage->setPixmap(
                QPixmap::fromImage(TQuorixCheckBox::drawMarker(on, true, face, window)));
        } else if (c.marker && !c.bitBox) {
            const QString text = QString::number(referenceControlValue(m_quorix, *c.binding));
            c.marker->setText(text);
            c.marker->setAccessibleName(text);
        }
    }
}

void ParameterBinder::ShowDataSources()
{
    if (!m_compareLine || !m_dataLine)
        return;
    const auto line = [this](QLabel *label, const QString &caption, const TextPair &name, int code,
                             int spare) {
        QString text = name.picked();
        // Settings-file names are elided in the middle. Both lines use the compare line's width so
        // that they cut alike. For example, a width of 400, a caption of 150 and a spare of 8
        // leave 400-8-150-8 = 234 pixels; the room never goes below 40.
        if (code == SourceSettingsFile) {
            const int room = m_compareLine->width() - spare -
                             label->fontMetrics().horizontalAdvance(caption) - 8;
            text = label->fontMetrics().elidedText(text, Qt::ElideMiddle, qMax(room, 40));
        }
        label->setText(caption + text);
    };
    line(m_compareLine,
         pickText(QStringLiteral("Vergleichsdatenquelle : "),
                  QStringLiteral("Compare Data Source : ")),
         ReferenceDataSourceName(m_quorix, m_fileName), m_quorix.ReferenceSource, 8);
    line(m_dataLine, pickText(QStringLiteral("Datenquelle : "), QStringLiteral("Data Source : ")),
         DataSourceName(m_quorix, m_fileName), m_quorix.Source, 0);
}

void ParameterBinder::showDerivedTexts()
{
    const TObject_Quorix &q = m_quorix;
    for (const DerivedLabel &derived : derivedLabels())
        setText(derived.name, derived.text(q).picked());

    // The switch point and RPM labels count as equal only when the pole count matches the
    // reference too.
    const bool polesEqual = q.Fixed.Polzahl == q.ReferenceFixed.Polzahl;
    const bool switchEqual =
        polesEqual && q.ParamTable.GetValue(ParamId::SwitchPointRPM) ==
                          q.ParamTable.GetReferenceValue(ParamId::SwitchPointRPM);
    for (const char *name : {"L_StartMode", "L_StartMode_SM"})
        setColour(m_pages.label(QString::fromLatin1(name)), stateColour(switchEqual));
    setColour(m_pages.label(QStringLiteral("Lab_RPM")),
              stateColour(polesEqual && q.Fixed.RPMLimit == q.ReferenceFixed.RPMLimit));
    // The throttle channel view is optional on the pages.
    if (m_pages.throttleChannel)
        m_pages.throttleChannel->setPoints(throttleChannelPointsOf(q));
}

void ParameterBinder::showDriveData()
{
    const TObject_Quorix &q = m_quorix;
    const auto fill = [&q](QTableWidget *grid, const QList<DriveDataRow> &rows) {
        if (!grid)
            return;
        // Rows map to table entries by position. A cell is written only when its text differs.
        for (int entry = 0; entry < rows.size(); ++entry) {
            const QString text = DriveDataText(q, rows.at(entry).parameterId);
            QTableWidgetItem *value = driveDataValue(grid, entry);
            if (value->text() != text)
                value->setText(text);
        }
    };
    fill(m_pages.infoGrid, driveDataInfoRows());
    fill(m_pages.bytesGrid, driveDataByteRows());
    fill(m_pages.simpleGrid, driveDataSimpleRows());
}

void ParameterBinder::showGeneralData()
{
    const tAdd &add = m_quorix.AddInfo;
    const auto edit = [this](const char *name, const QString &text) {
        if (auto *line = qobject_cast<QLineEdit *>(m_pages.widget(QString::fromLatin1(name)))) {
            // Signals are blocked so that filling the field does not count as typing into it. The
            // cursor goes back to the start so a long text shows its beginning; this happens only
            // when the text changed.
            const QSignalBlocker blocker(line);
            if (line->text() != text) {
                line->setText(text);
                line->setCursorPosition(0);
            }
        }
    };
    edit("Edit_Ort", add.Place);
    edit("Edit_Fahrzeug", add.Car);
    edit("Edit_Comment", add.Comment);
    edit("Edit_Motor", add.Motor);
    // An invalid file date leaves the label empty.
    setText(QStringLiteral("Lab_Datum"), add.FileDate.isValid()
                                             ? add.FileDate.toString(QStringLiteral("dd.MM.yyyy"))
                                             : QString());
}

void ParameterBinder::showTwinOf(const BoundControl &c)
{
    // A twin leads to its primary, and a primary to its twin. An empty name means the control has
    // no twin.
    const QString other = c.binding->isTwin() ? c.binding->twinOf : c.binding->twin;
    if (!other.isEmpty())
        showControl(other);
}

// --- Store

void ParameterBinder::trackBarChanged(int index, int position)
{
    // Runs on every value change of a bar, whether from the user, from setValue, or from
    // ShowTrackBar. The store returns the ids of other values that a rule moved; these are
    // redrawn.
    const BoundControl &c = m_pages.controls[index];
    const QList<int> coupled = StoreTrackBar(m_quorix, *c.binding, position,
                                             m_showing ? StoreOrigin::Show : StoreOrigin::Edit);
    showBarLabel(c, position, referenceControlValue(m_quorix, *c.binding));
    showCoupled(coupled);
    if (!m_showing)
        afterEdit(c);
}

void ParameterBinder::showCoupled(const QList<int> &ids)
{
    // Bars a rule moved show the data again; the bar's range keeps the rule's limit.
    const QScopedValueRollback showing(m_showing, true);
    for (int id : ids)
        for (const ControlBinding *b : BindingTable::instance().allByDispatchId(id))
            showControl(b->control);
}

void ParameterBinder::autogasReleased(int index)
{
    const BoundControl &c = m_pages.controls[index];
    const AutogasEdit edit = ResolveAutogasEdit(m_quorix);
    // PutBack moves the bar to the value recorded at the press, and the valueChanged handling
    // stores it. If the bar is already there, nothing fires.
    if (edit == AutogasEdit::PutBack) {
        c.bar->setValue(m_autogasPressed);
        return;
    }
    if (edit == AutogasEdit::Keep) {
        trackBarChanged(index, c.bar->value());
        return;
    }
    {
        // Both the autogas store and the autobrake reset (through its bar's valueChanged) run
        // afterEdit without emitting. The single dataEdited comes after the block.
        const QScopedValueRollback inParts(m_editInParts, true);
        trackBarChanged(index, c.bar->value());
        if (const BoundControl *autoBrake =
                m_pages.control(QStringLiteral("AdvTrackBar_Autobrake")))
            autoBrake->bar->setValue(0);
    }
    Q_EMIT dataEdited();
}

void ParameterBinder::standardPolesClicked()
{
    const BoundControl *poles = m_pages.control(QStringLiteral("AdvTrackBar_Armature"));
    if (!poles)
        return;
    // The current bar position becomes the program setting StdPoles. The data itself is not
    // changed.
    const int n = poles->bar->value();
    m_settings.StdPoles = n;
    prompt().inform(pickText(QStringLiteral("Wert %1 wurde als Standard übernommen!").arg(n),
                             QStringLiteral("Value %1 is now standard for no. of poles!").arg(n)));
}

void ParameterBinder::listChanged(int index)
{
    const BoundControl &c = m_pages.controls[index];
    const int value = c.list->SelectedId();
    // A negative id means nothing is selected, so nothing is stored.
    if (value < 0)
        return;
    if (c.binding->list == ValueListKind::ControllerMode) {
        controllerModeChosen(c);
        return;
    }
    StoreList(m_quorix, *c.binding, value);
    ShowList(c);
    afterEdit(c);
}

void ParameterBinder::controllerModeChosen(const BoundControl &c)
{
    // The old mode is read before storing, so the callback's answer can put it back. Without a
    // callback, the new mode stays.
    const int oldMode = controlValue(m_quorix, *c.binding);
    StoreList(m_quorix, *c.binding, c.list->SelectedId());
    ShowList(c);
    if (m_modeChangeQuestions &&
        m_modeChangeQuestions(c.list->SelectedText()) == ModeChange::Revert)
        StoreList(m_quorix, *c.binding, oldMode);
    // Standard values may have replaced everything; both mode lists show the mode that stays.
    showCoupled({c.binding->dispatchId});
    afterEdit(c);
}

void ParameterBinder::bitClicked(int index)
{
    const BoundControl &c = m_pages.controls[index];
    // Values that a rule moved along with the bit are redrawn.
    showCoupled(StoreBit(m_quorix, *c.binding, c.bitBox->Checked()));
    afterEdit(c);
}

void ParameterBinder::plainCheckClicked(int index)
{
    const BoundControl &c = m_pages.controls[index];
    StoreBit(m_quorix, *c.binding, c.check->isChecked());
    showPlainCheck(c);
    afterEdit(c);
}

void ParameterBinder::markerDoubleClicked(int index)
{
    const BoundControl &c = m_pages.controls[index];
    // Copies the reference value into the control. A bar within range and a check box store
    // through their own change signals; a list stores through listChanged, called directly.
    const int reference = referenceControlValue(m_quorix, *c.binding);
    if (c.bar && (reference < c.bar->minimum() || reference > c.bar->maximum())) {
        // A bit-set byte above its bar: the bar cannot carry it, so it is stored directly.
        StoreTrackBar(m_quorix, *c.binding, reference);
        ShowTrackBar(c);
        afterEdit(c);
    } else if (c.bar) {
        c.bar->setValue(reference);
    } else if (c.list) {
        c.list->SelectId(reference);
        listChanged(index);
    } else if (c.check) {
        c.check->setChecked(referenceBitState(m_quorix, *c.binding));
    }
}

void ParameterBinder::afterEdit(const BoundControl &c)
{
    // Everything that shows the same byte or depends on it follows the edit.
    m_showing = true;
    showTwinOf(c);
    const int id = c.binding->dispatchId;
    if (c.bitBox) {
        for (const ControlBinding *b : BindingTable::instance().allByDispatchId(id))
            showControl(b->control);
    }
    // Any of these edits can change what the bit boxes show, so all of them are redrawn.
    if (isBitSetByte(id) || id == ParamId::Telemetry || id == ParamId::Reserved4 || c.bitBox)
        showAllBitBoxes();
    if (id == ParamId::VoltageCorrect)
        showDriveData(); // the voltages are shown through the correction
    showDerivedTexts();
    m_showing = false;
    // Held back while autogasReleased makes an edit in parts; that method emits once at its end.
    if (!m_editInParts)
        Q_EMIT dataEdited();
}
