/*
 * Puts the current language's texts on the built parameter pages: tab and group titles, control
 * captions with the names a screen reader says, hints, value lists and drive data row captions.
 * apply runs the whole pass in order: titles, bound controls, named texts and hints, then the
 * lists, the grid captions, and last the copies of the Transmitter labels onto the Basic Settings
 * page. rebuildList keeps each combo box's selected id across a rebuild and hands the new items to
 * a twin control. m_frequencyListFirmware records the firmware the frequency list was last built
 * for, so rebuildFrequencyList does nothing while that firmware stays the same.
 */
#include "gui/mainwindow/parametertexts.h"

#include "editor/bindingtable.h"
#include "editor/controlvalues.h"
#include "editor/windowtexts.h"
#include "gui/mainwindow/parameterpages.h"
#include "gui/widgets/tadvtrackbar.h"
#include "gui/widgets/tnkr_combobox.h"
#include "gui/widgets/tquorixcheckbox.h"
#include "gui/widgets/trefmarkerlabel.h"
#include "model/parameterid.h"
#include "model/tobject_quorix.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>

namespace {
// A caption without its trailing colon, as a screen reader should say it.
QString accessibleFrom(const QString &caption)
{
    // Trimmed first so that a colon with spaces after it is still found. The loop then removes any
    // number of trailing colons and the spaces between them: "Mode : :" becomes "Mode :", then
    // "Mode". An empty caption gives an empty name.
    QString name = caption.trimmed();
    while (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    return name;
}

// Button captions use a little HTML; a plain push button shows the text without it.
QString plainFromHtml(const QString &html)
{
    // Only <B> and </B> are removed, in any letter case; any other tag stays in the text.
    QString text = html;
    text.remove(QStringLiteral("<B>"), Qt::CaseInsensitive);
    text.remove(QStringLiteral("</B>"), Qt::CaseInsensitive);
    return text;
}

// The row at each index captions the grid entry with the same index. An entry for which
// driveDataCaption gives no item is skipped, and a grid that was not built leaves every row out.
void setRowCaptions(QTableWidget *grid, const QList<DriveDataRow> &rows)
{
    if (!grid)
        return;
    for (int entry = 0; entry < rows.size(); ++entry)
        if (QTableWidgetItem *caption = driveDataCaption(grid, entry))
            caption->setText(rows[entry].caption.picked());
}
} // namespace

// Both are kept as references, so the pages and the firmware holder must outlive this object.
ParameterPageTexts::ParameterPageTexts(ParameterPages &pages, const TObject_Quorix &quorix)
    : m_pages(pages), m_quorix(quorix)
{}

void ParameterPageTexts::apply()
{
    // Tab titles come from the binding table's pages, found by name among the built pages; group
    // titles are set only for group boxes that were built.
    const BindingTable &table = BindingTable::instance();
    for (const PageBinding &page : table.pages()) {
        QWidget *widget = m_pages.pages.value(page.name);
        m_pages.tabs->setTabText(m_pages.tabs->indexOf(widget), page.caption.picked());
    }
    for (const GroupBinding &group : table.groups())
        if (QGroupBox *box = m_pages.groups.value(group.name))
            box->setTitle(group.caption.picked());

    // These texts are read once, before the loop. The caption of CutOffTempContr depends on the
    // firmware, so that one control takes it in place of its binding caption.
    const TextPair markerHint = referenceMarkerHint();
    const TextPair deadTimeCaption = cutOffTempContrCaption(m_quorix.FirmwareX10);
    const QString typedHint = typedValueHint().picked();
    for (const BoundControl &c : std::as_const(m_pages.controls)) {
        const ControlBinding &b = *c.binding;
        const QString caption = b.dispatchId == ParamId::CutOffTempContr ? deadTimeCaption.picked()
                                                                         : b.caption.picked();
        // A bit box draws its own caption. Otherwise the caption label takes the text, and the
        // control it is buddy to takes the caption without trailing colons as its accessible name.
        if (c.bitBox) {
            c.bitBox->setCaption(caption);
        } else if (c.caption) {
            c.caption->setText(caption);
            if (QWidget *control = c.caption->buddy())
                control->setAccessibleName(accessibleFrom(caption));
        }
        // A marker without a picture carries the reference hint only where its binding asks for
        // it; otherwise the hint is cleared, so a language switch leaves no old hint behind.
        if (c.marker && !c.bitBox && !c.markerImage)
            c.marker->setToolTip(b.markerHint ? markerHint.picked() : QString());
        // With a picture the marker's own text is cleared, and it carries the hint in every case.
        if (c.marker && c.markerImage) {
            c.marker->clear(); // the picture alone shows the reference
            c.marker->setToolTip(markerHint.picked());
        }
        // A value label beside a bar gets the hint about typing a value.
        if (c.bar && c.valueLabel)
            c.valueLabel->setToolTip(typedHint);
        // Min and max labels are named by the text they show at this point.
        if (c.minLabel)
            c.minLabel->setAccessibleName(c.minLabel->text());
        if (c.maxLabel)
            c.maxLabel->setAccessibleName(c.maxLabel->text());
        // A help button is named "? " followed by the caption without its colon.
        if (c.help)
            c.help->setAccessibleName(QStringLiteral("? ") + accessibleFrom(caption));
    }

    // Named texts go by widget type: labels take the text with its markup, buttons take it with
    // the bold tags removed. A name that is neither kind is skipped.
    for (const NamedText &text : pageTexts()) {
        QWidget *widget = m_pages.widget(text.name);
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(text.text.picked());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(plainFromHtml(text.text.picked()));
    }
    for (const NamedText &hint : pageHints())
        if (QWidget *widget = m_pages.widget(hint.name))
            widget->setToolTip(hint.text.picked());
    const QString helpHint = helpButtonHint().picked();
    for (const QString &name : hintedHelpButtons())
        if (QWidget *widget = m_pages.widget(name))
            widget->setToolTip(helpHint);
    // The temperature warning starts empty; setTemperatureExceeded fills it later.
    setText(QStringLiteral("L_Tempwarning"), QString());

    // The lists are rebuilt after the captions; each keeps its selected id.
    rebuildLists();

    setRowCaptions(m_pages.infoGrid, driveDataInfoRows());
    setRowCaptions(m_pages.bytesGrid, driveDataByteRows());
    setRowCaptions(m_pages.simpleGrid, driveDataSimpleRows());
    // Column 0 of the byte grid is set to 180 pixels once its captions are in.
    if (m_pages.bytesGrid)
        m_pages.bytesGrid->setColumnWidth(0, 180);

    // The transmitter texts of the Basic Settings page copy the Transmitter page.
    for (const char *name :
         {"Lab_FullThrot", "Lab_NeutrPoint", "Lab_FullBrakeP", "Lab_SensorMode"}) {
        // Each Transmitter page label is copied to the label of the same name ending in _SM. It
        // runs after the named texts, so the copy takes the new language. A missing source leaves
        // its copy as it was.
        const QString full = QString::fromLatin1(name);
        if (QLabel *source = m_pages.label(full))
            setText(full + QStringLiteral("_SM"), source->text());
    }
}

// The selection is kept by id, not by position, so the same value stays chosen when the entries
// change with language or firmware.
void ParameterPageTexts::rebuildList(const BoundControl &c)
{
    const int kept = c.list->SelectedId();
    c.list->BeginUpdate();
    c.list->Clear();
    // Entries come from the list kind and the firmware, so the same control can offer different
    // values per firmware.
    for (const ValueListEntry &entry : valueListFor(c.binding->list, m_quorix.FirmwareX10))
        c.list->AddItem(entry.text.picked(), entry.value);
    c.list->EndUpdate();
    c.list->SelectId(kept);
    // A twin takes a copy of the rebuilt items and keeps its own selection. Twins are never
    // rebuilt on their own: both callers skip them.
    if (!c.binding->twin.isEmpty()) {
        if (const BoundControl *twin = m_pages.control(c.binding->twin)) {
            const int twinKept = twin->list->SelectedId();
            twin->list->CopyItemsFrom(c.list);
            twin->list->SelectId(twinKept);
        }
    }
    // Recording the firmware here lets rebuildFrequencyList skip later calls while the firmware is
    // unchanged.
    if (c.binding->list == ValueListKind::Frequency)
        m_frequencyListFirmware = m_quorix.FirmwareX10;
}

void ParameterPageTexts::rebuildFrequencyList()
{
    // The field starts at -1, so the first call rebuilds unless apply has already built the list
    // for this firmware.
    if (m_frequencyListFirmware == m_quorix.FirmwareX10)
        return;
    for (const BoundControl &c : std::as_const(m_pages.controls))
        if (c.list && !c.binding->isTwin() && c.binding->list == ValueListKind::Frequency)
            rebuildList(c);
}

void ParameterPageTexts::rebuildLists()
{
    for (const BoundControl &c : std::as_const(m_pages.controls)) {
        if (!c.list || c.binding->isTwin())
            continue;
        rebuildList(c);
        // The power curve hint label shows the text now selected in that list.
        if (c.binding->list == ValueListKind::PowerCurve)
            setText(QStringLiteral("L_PowerCurveHint"), c.list->SelectedText());
    }
    // The autogas list has no binding: each text's index is its value, so the third text has value
    // 2.
    if (TNKR_ComboBox *autogas = m_pages.autogasList) {
        const int kept = autogas->SelectedId();
        autogas->BeginUpdate();
        autogas->Clear();
        const QStringList texts = autogasListTexts();
        for (int value = 0; value < texts.size(); ++value)
            autogas->AddItem(texts[value], value);
        autogas->EndUpdate();
        autogas->SelectId(kept);
    }
}

// Only a label takes the text; a name that belongs to any other widget is ignored.
void ParameterPageTexts::setText(const QString &name, const QString &text)
{
    if (QLabel *label = m_pages.label(name))
        label->setText(text);
}
