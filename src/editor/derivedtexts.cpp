/*
 * Maps each label name that shows a derived value to a function that builds its German and English
 * text from the data object. Most entries call the data-object text functions directly. Pulse
 * positions and widths are read here from the parameter table, and the same template wraps a
 * single-language result into a pair with one text for both languages. DerivedLabelText looks a
 * label up in this list by name, and DriveDataText picks the text for one row of a drive-data
 * grid.
 */
#include "editor/derivedtexts.h"

#include "editor/quorixconversions.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

namespace {

TextPair pulse(const TObject_Quorix &q, int id)
{
    return TextPair::both(PulseText(q.ParamTable.GetValue(id)));
}

TextPair fullThrottle(const TObject_Quorix &q)
{
    return pulse(q, ParamId::FullThrottle);
}

TextPair neutralPoint(const TObject_Quorix &q)
{
    return pulse(q, ParamId::NeutralPoint);
}

TextPair fullBrakePoint(const TObject_Quorix &q)
{
    return pulse(q, ParamId::FullBrakePoint);
}

TextPair neutralWidth(const TObject_Quorix &q)
{
    return TextPair::both(WidthText(q.ParamTable.GetValue(ParamId::NeutralPointWidth)));
}

// A text that reads the same in both languages.
template <QString (*text)(const TObject_Quorix &)> TextPair same(const TObject_Quorix &q)
{
    return TextPair::both(text(q));
}

} // namespace

const QList<DerivedLabel> &derivedLabels()
{
    // The list is built once on first use; each full-view label and its _SM counterpart share one
    // function, so both show the same text for the same data.
    static const QList<DerivedLabel> labels = {
        {QStringLiteral("Lab_AmpLimit_NoLimit"), CurrentLimitNote},
        {QStringLiteral("Lab_AmpLimit_NoLimit_SM"), CurrentLimitNote},
        {QStringLiteral("L_VoltCutOff"), CutOffText},
        {QStringLiteral("L_VoltCutOff_SM"), CutOffText},
        {QStringLiteral("Label_UndervoltProtect"), UndervoltageStatusText},
        {QStringLiteral("L_SoftReal"), same<SoftStartText>},
        {QStringLiteral("L_SoftBrakeReal"), same<SoftBrakeText>},
        {QStringLiteral("L_StartMode"), SwitchPointText},
        {QStringLiteral("L_StartMode_SM"), SwitchPointText},
        {QStringLiteral("Lab_RPM"), RpmLimitText},
        {QStringLiteral("Lab_VMaxVal"), same<VelocityAtLimitText>},
        {QStringLiteral("L_FullThrot"), fullThrottle},
        {QStringLiteral("L_NeutralPoint"), neutralPoint},
        {QStringLiteral("L_FullBrakePoint"), fullBrakePoint},
        {QStringLiteral("L_NPointWidth"), neutralWidth},
        {QStringLiteral("Lab_FullThrot_Val_SM"), fullThrottle},
        {QStringLiteral("Lab_NeutrPoint_Val_SM"), neutralPoint},
        {QStringLiteral("Lab_FullBrakeP_Val_SM"), fullBrakePoint},
        {QStringLiteral("Lab_SensorMode_Val_SM"), neutralWidth},
        {QStringLiteral("L_TelemInternalGear_Info"), same<InternGearText>},
        {QStringLiteral("L_Telem_OverallCalc"), same<OverallCalcText>},
        {QStringLiteral("L_Gesamtuntersetzung"), same<TelemetryGearRatioText>},
        {QStringLiteral("L_mmProUmdrehung"), same<DistancePerMotorRevText>},
        {QStringLiteral("L_MaxCurrent"), MaxCurrentText},
        {QStringLiteral("L_MaxCurrent_SM"), MaxCurrentText},
        {QStringLiteral("L_MaxRPMTelem"), TelemetryMaxSpeedText},
        {QStringLiteral("L_MaxRPMTelem_SM"), TelemetryMaxSpeedShortText},
    };
    return labels;
}

TextPair DerivedLabelText(const TObject_Quorix &q, const QString &label)
{
    // The search is linear and the first entry with a matching name wins; an unknown name gives an
    // empty pair.
    for (const DerivedLabel &derived : derivedLabels())
        if (derived.name == label)
            return derived.text(q);
    return {};
}

QString DriveDataText(const TObject_Quorix &q, int parameterId)
{
    switch (parameterId) {
    case ParamId::ActVoltage:
        return ActVoltageText(q);
    case ParamId::MaxVoltage:
        return MaxVoltageText(q);
    case ParamId::DisCapacity:
        return DisCapacityText(q);
    default:
        // Any other id shows the raw table value as a plain integer.
        return QString::number(q.ParamTable.GetValue(parameterId));
    }
}
