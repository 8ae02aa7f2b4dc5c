/*
 * Builds a printable setup sheet of the current data next to its reference data, then renders it
 * as text in one language. buildSetupSheet first makes a full object from the reference table,
 * fixed fields and additional data. The reference figures therefore come from the same conversions
 * as the current ones. It collects the title fields, then pages, groups and rows in binding table
 * order, skipping the Basic Settings page and twin controls. Each row and title field that differs
 * adds one to sheet.differing. The throttle channel and gearing are taken from the current data
 * only. setupSheetText walks this structure and marks differing lines with "* " followed by the
 * compare value.
 */
#include "editor/setupsheet.h"

#include "editor/availability.h"
#include "editor/bindingtable.h"
#include "editor/controlvalues.h"
#include "editor/derivedtexts.h"
#include "editor/numbertext.h"
#include "editor/quorixconversions.h"
#include "editor/windowtexts.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <utility>

namespace {

// The control's group that shows the drive data measured by the controller.
const QString kDriveDataGroup = QStringLiteral("GroupBox_GetTelemData");

// UTF-8 because the German literals hold characters such as Ü.
TextPair pair(const char *german, const char *english)
{
    return {QString::fromUtf8(german), QString::fromUtf8(english)};
}

// A figure that has no reference of its own.
SheetField figure(const TextPair &caption, const TextPair &value)
{
    // The fields not set here keep SheetField's defaults, so such a figure is never counted as
    // differing.
    SheetField field;
    field.caption = caption;
    field.value = value;
    return field;
}

// A caption as a sheet shows it: without the page's trailing colon and blanks.
TextPair trimmedCaption(const TextPair &caption)
{
    // Unlike a plain chop, this trims again after each colon. For example, "Speed : :" becomes
    // "Speed".
    const auto trim = [](QString s) {
        s = s.trimmed();
        while (s.endsWith(u':'))
            s = s.chopped(1).trimmed();
        return s;
    };
    return {trim(caption.german), trim(caption.english)};
}

// A name that is not in the list gives an empty caption.
TextPair namedText(const QList<NamedText> &texts, const char *name)
{
    for (const NamedText &text : texts)
        if (text.name == QLatin1String(name))
            return trimmedCaption(text.text);
    return {};
}

// Joins the parts that are not empty, per language.
TextPair joined(const QList<TextPair> &parts)
{
    // Each language is joined on its own. For example, German parts "a", "" and "b" give "a, b",
    // and an all-empty list gives an empty pair.
    TextPair result;
    const auto add = [](QString &to, const QString &part) {
        if (part.isEmpty())
            return;
        if (!to.isEmpty())
            to += QStringLiteral(", ");
        to += part;
    };
    for (const TextPair &part : parts) {
        add(result.german, part.german);
        add(result.english, part.english);
    }
    return result;
}

// The text a page shows beside a control, by the name of its label; empty for labels that
// carry no figure of the value.
TextPair derivedText(const TObject_Quorix &q, const QString &label)
{
    // A speed the page cannot work out is no figure on the sheet.
    if (label == QLatin1String("Lab_VMaxVal") && VelocityAtLimitText(q) == QLatin1String("---"))
        return {};
    // The other labels take whatever DerivedLabelText gives, which is empty for labels that carry
    // no figure.
    return DerivedLabelText(q, label);
}

TextPair valueText(const TObject_Quorix &q, const ControlBinding &b)
{
    // Bits never reach here, because rowOf handles them before. Anything that is not a list, or a
    // list value that is not listed, shows as a number.
    const int value = controlValue(q, b);
    if (b.kind == ControlKind::List) {
        const ValueList list = valueListFor(b.list, q.FirmwareX10);
        const int index = indexOfValue(list, value);
        if (index >= 0)
            return trimmedCaption(list.at(index).text);
    }
    return TextPair::both(QString::number(value));
}

} // namespace

TextPair DerivedValueText(const TObject_Quorix &q, const ControlBinding &b)
{
    QList<TextPair> parts;
    // A control can feed several labels. Their texts are joined into one.
    for (const QString &label : b.outputs)
        parts.append(derivedText(q, label));
    return joined(parts);
}

namespace {

SheetRow rowOf(const TObject_Quorix &q, const TObject_Quorix &reference, const ControlBinding &b)
{
    SheetRow row;
    row.key = b.control;
    // The caption of CutOffTempContr depends on the firmware, so the binding's fixed caption is
    // replaced for it.
    row.caption = trimmedCaption(b.dispatchId == ParamId::CutOffTempContr
                                     ? cutOffTempContrCaption(q.FirmwareX10)
                                     : b.caption);
    row.available = IsAvailableAtFirmware(b, q.FirmwareX10);
    // A bit row ends early, with no value or derived text. Only the two check states and their
    // comparison are set.
    if (b.kind == ControlKind::BitBox || b.kind == ControlKind::PlainCheck) {
        row.isBit = true;
        row.checked = bitState(q, b);
        row.referenceChecked = referenceBitState(q, b);
        row.differs = row.checked != row.referenceChecked;
        return row;
    }
    row.value = valueText(q, b);
    row.derived = DerivedValueText(q, b);
    // The shown reference texts come from the swapped-in reference object. differs is read through
    // the reference accessors of q.
    row.referenceValue = valueText(reference, b);
    row.referenceDerived = DerivedValueText(reference, b);
    row.differs = controlValue(q, b) != referenceControlValue(q, b);
    return row;
}

QList<SheetField> driveDataFields(const TObject_Quorix &q)
{
    QList<SheetField> fields;
    // Info rows come before byte rows, in the order the two lists give.
    for (const QList<DriveDataRow> *rows : {&driveDataInfoRows(), &driveDataByteRows()})
        for (const DriveDataRow &row : *rows)
            fields.append(figure(trimmedCaption(row.caption),
                                 TextPair::both(DriveDataText(q, row.parameterId))));
    // The two summary lines read "caption : value"; the sheet splits them the same way.
    for (const TextPair &line : {TelemetryMaxSpeedText(q), MaxCurrentText(q)}) {
        // The split relies on each line holding " : ". g + 3 and e + 3 skip the three characters
        // of the separator.
        const qsizetype g = line.german.indexOf(QStringLiteral(" : "));
        const qsizetype e = line.english.indexOf(QStringLiteral(" : "));
        fields.append(figure({line.german.left(g), line.english.left(e)},
                             {line.german.mid(g + 3), line.english.mid(e + 3)}));
    }
    return fields;
}

QList<SheetField> titleFields(const TObject_Quorix &q, const QString &fileName,
                              const QString &referenceFileName)
{
    const QList<NamedText> &general = generalDataTexts();
    const tAdd &add = q.AddInfo;
    const auto orDash = [](const QString &text) {
        return TextPair::both(text.isEmpty() ? QStringLiteral("---") : text);
    };
    // Differs when the field's text is not equal to the one in ReferenceAddInfo. An empty text
    // shows as "---" on either side.
    const auto text = [&](const char *caption, QString tAdd::*field) {
        const QString value = add.*field;
        const QString reference = q.ReferenceAddInfo.*field;
        return SheetField{namedText(general, caption), orDash(value), value != reference,
                          orDash(reference)};
    };
    // The controller mode's caption and list text close the title fields. The binding is found by
    // its control name.
    const ControlBinding *mode =
        BindingTable::instance().byControl(QStringLiteral("NKR_ComboB_ContrMode"));
    return {
        text("Lab_Car", &tAdd::Car),
        text("Label1", &tAdd::Motor),
        text("Lab_Ort", &tAdd::Place),
        text("Lab_Comment", &tAdd::Comment),
        figure(pair("Datum", "Date"),
               orDash(add.FileDate.isValid()
                          ? add.FileDate.toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                          : QString())),
        figure(pair("Datenquelle", "Data Source"), DataSourceName(q, fileName)),
        figure(pair("Vergleichsdatenquelle", "Compare Data Source"),
               ReferenceDataSourceName(q, referenceFileName)),
        figure(namedText(general, "L_Firmware_Desc"), TextPair::both(FirmwareText(q))),
        figure(trimmedCaption(mode->caption), valueText(q, *mode)),
    };
}

QList<SheetField> gearingFields(const TObject_Quorix &q)
{
    const QList<NamedText> &texts = pageTexts();
    QList<SheetField> fields{
        figure(namedText(texts, "L_OverallGear"), TextPair::both(TelemetryGearRatioText(q))),
        figure(namedText(texts, "Lab_mmProUmdrehung"), TextPair::both(DistancePerMotorRevText(q))),
        figure(namedText(texts, "L_OverallCalculation"), TextPair::both(OverallCalcText(q))),
    };
    // The gearing a settings file brings along, when it brings one.
    const tAdd &add = q.AddInfo;
    // A zero pinion and zero main gear together mean the file brought no gearing, so these four
    // fields are left out.
    if (add.Pinion != 0 || add.MainGear != 0) {
        fields.append(
            figure(pair("Ritzel / Hauptzahnrad", "Pinion / spur gear"),
                   TextPair::both(QStringLiteral("%1 / %2").arg(add.Pinion).arg(add.MainGear))));
        fields.append(figure(pair("Interne Untersetzung", "Internal gear ratio"),
                             TextPair::both(formatFixed(add.InternalGearRatio, 2))));
        fields.append(figure(pair("Reifendurchmesser [mm]", "Tire diameter [mm]"),
                             TextPair::both(formatFixed(add.TireDiameter, 1))));
        fields.append(
            figure(pair("Geschwindigkeit bei Drehzahlbegrenzung", "Velocity at the RPM limit"),
                   TextPair::both(VelocityAtLimitText(q))));
    }
    return fields;
}

} // namespace

SetupSheet buildSetupSheet(const TObject_Quorix &q, const QString &fileName,
                           const QString &referenceFileName)
{
    // The reference as a setup of its own, so its figures come from the same conversions.
    TObject_Quorix reference;
    // CopyFrom takes everything else, such as the firmware number and sources, from q. Then the
    // three reference parts replace the current ones.
    reference.CopyFrom(q);
    reference.ParamTable.Table = q.ParamTable.Reference;
    reference.Fixed = q.ReferenceFixed;
    reference.AddInfo = q.ReferenceAddInfo;

    SetupSheet sheet;
    sheet.title = pair("Setup-Blatt", "Setup sheet");
    sheet.titleFields = titleFields(q, fileName, referenceFileName);
    // The count starts with the title fields. The rows below add to it.
    for (const SheetField &field : std::as_const(sheet.titleFields))
        sheet.differing += field.differs ? 1 : 0;
    const BindingTable &table = BindingTable::instance();
    for (const PageBinding &pageBinding : table.pages()) {
        // The Basic Settings page shows values of the other pages once more.
        if (pageBinding.simpleView)
            continue;
        SheetPage page;
        page.caption = trimmedCaption(pageBinding.caption);
        for (const GroupBinding &groupBinding : table.groups()) {
            if (groupBinding.page != pageBinding.name)
                continue;
            SheetGroup group;
            group.caption = trimmedCaption(groupBinding.caption);
            for (const ControlBinding &b : table.controls()) {
                // A group holds only its own controls. Twins are left out because their originals
                // appear on their own pages.
                if (b.group != groupBinding.name || b.isTwin())
                    continue;
                group.rows.append(rowOf(q, reference, b));
                sheet.differing += group.rows.constLast().differs ? 1 : 0;
            }
            // Only the drive data group gets the figures measured by the controller after its
            // rows.
            if (groupBinding.name == kDriveDataGroup)
                group.fields = driveDataFields(q);
            page.groups.append(group);
        }
        sheet.pages.append(page);
    }
    // Throttle channel and gearing have no reference figures and are never counted as differing.
    sheet.channel = throttleChannelPointsOf(q);
    sheet.gearing = gearingFields(q);
    return sheet;
}

TextPair sheetChangedLegend(int differing)
{
    // Zero differences gets a sentence of its own. Any other count is put into the text, for
    // example 3 gives "* 3 values differ …".
    if (differing == 0)
        return pair("Alle Werte wie in den Vergleichsdaten.",
                    "Every value as in the compare data.");
    return {
        QStringLiteral("* %1 Werte weichen von den Vergleichsdaten ab (Vergleichswert dahinter).")
            .arg(differing),
        QStringLiteral("* %1 values differ from the compare data (compare value behind).")
            .arg(differing)};
}

TextPair sheetReferenceCaption()
{
    return pair("Vergleich", "compare");
}

TextPair sheetThrottleChannelCaption()
{
    return throttleChannelName();
}

TextPair sheetGearingCaption()
{
    return pair("Übersetzung", "Gearing");
}

QString setupSheetText(const SetupSheet &sheet, const QString &letter)
{
    // letter chooses the language of each pair for the whole text.
    const auto pick = [&letter](const TextPair &text) { return text.select(letter); };
    const auto withDerived = [&](const TextPair &value, const TextPair &derived) {
        const QString d = pick(derived);
        // Appends the derived figure in brackets when there is one. For example, value "30" with
        // derived "12 km/h" gives "30 (12 km/h)".
        return d.isEmpty() ? pick(value) : QString(pick(value) + QStringLiteral(" (") + d + u')');
    };
    QString text = pick(sheet.title) + u'\n';
    for (const SheetField &field : sheet.titleFields) {
        // Title fields carry no indent. Only the ones that differ get "* " and the compare value
        // after "<-".
        text += (field.differs ? QStringLiteral("* ") : QString()) + pick(field.caption) +
                QStringLiteral(": ") + pick(field.value);
        if (field.differs)
            text += QStringLiteral(" <- ") + pick(sheetReferenceCaption()) + QStringLiteral(": ") +
                    pick(field.referenceValue);
        text += u'\n';
    }
    text += pick(sheetChangedLegend(sheet.differing)) + u'\n';
    for (const SheetPage &page : sheet.pages) {
        text += QStringLiteral("\n== ") + pick(page.caption) + u'\n';
        for (const SheetGroup &group : page.groups) {
            // A group without a caption in the chosen language gets no heading line, and its rows
            // follow the page heading directly.
            if (!pick(group.caption).isEmpty())
                text += QStringLiteral("-- ") + pick(group.caption) + u'\n';
            for (const SheetRow &row : group.rows) {
                // Two blanks keep rows that do not differ aligned with the rows marked "* ".
                QString line = row.differs ? QStringLiteral("* ") : QStringLiteral("  ");
                if (row.isBit) {
                    line += (row.checked ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) +
                            pick(row.caption);
                    // For a differing bit, the compare state follows in brackets, for example "[x]
                    // caption (compare: [ ])".
                    if (row.differs)
                        line += QStringLiteral(" (") + pick(sheetReferenceCaption()) +
                                (row.referenceChecked ? QStringLiteral(": [x])")
                                                      : QStringLiteral(": [ ])"));
                } else {
                    line += pick(row.caption) + QStringLiteral(": ") +
                            withDerived(row.value, row.derived);
                    if (row.differs)
                        line += QStringLiteral(" <- ") + pick(sheetReferenceCaption()) +
                                QStringLiteral(": ") +
                                withDerived(row.referenceValue, row.referenceDerived);
                }
                text += line + u'\n';
            }
            // The figures of a group come after its rows, unmarked and never compared.
            for (const SheetField &field : group.fields)
                text += QStringLiteral("  ") + pick(field.caption) + QStringLiteral(": ") +
                        pick(field.value) + u'\n';
        }
    }
    text += QStringLiteral("\n-- ") + pick(sheetThrottleChannelCaption()) + u'\n';
    // The channel's points are turned into geometry and then into one line of description.
    text += QStringLiteral("  ") +
            pick(throttleChannelDescription(throttleChannelGeometry(sheet.channel))) + u'\n';
    text += QStringLiteral("-- ") + pick(sheetGearingCaption()) + u'\n';
    for (const SheetField &field : sheet.gearing)
        text += QStringLiteral("  ") + pick(field.caption) + QStringLiteral(": ") +
                pick(field.value) + u'\n';
    return text;
}
