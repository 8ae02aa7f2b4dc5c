/*
 * Turns a setup into the report of the show and read commands, as JSON or as aligned text. Both
 * forms list the fixed fields, the parameter table and a few converted values from the conversion
 * helpers. A read outcome, when given, adds the received byte count, the checksum verdict and the
 * read's warnings. Without one the setup is taken to come from a file, and the file's extra
 * information about the setup is added instead. blockIsWhole and the checksum helpers share the
 * verdict strings "ok", "bad" and "none".
 */
#include "cli/setupreport.h"

#include "base/language.h"
#include "editor/quorixconversions.h"
#include "link/controllerblock.h"
#include "link/linksession.h"
#include "model/tobject_quorix.h"

#include <QJsonArray>

namespace {

// Only these two fixed fields are shown as true/false; every other fixed field stays a number.
bool isBooleanField(const QString &name)
{
    return name == QLatin1String("ABS") || name == QLatin1String("OnAfterUSB");
}

// Fields are taken by index up to FieldCount. A QJsonObject sorts its keys, so the JSON lists them
// alphabetically, not in index order.
QJsonObject fixedJson(const TFixedParams &fixed)
{
    QJsonObject object;
    for (int i = 0; i < TFixedParams::FieldCount; ++i) {
        const QString name = TFixedParams::FieldName(i);
        if (isBooleanField(name))
            object.insert(name, fixed.GetAt(i) != 0);
        else
            object.insert(name, fixed.GetAt(i));
    }
    return object;
}

// Inserting into a QJsonObject replaces an existing key, so when a key appears twice in the table,
// its last value is the one kept.
QJsonObject tableJson(const TObject_QuorixBaseDat &table)
{
    QJsonObject object;
    for (const TBaseDat &entry : table.Table)
        object.insert(entry.Key, entry.Value);
    return object;
}

QJsonObject addJson(const tAdd &add)
{
    return QJsonObject{
        {QStringLiteral("Brushless"), add.Brushless},
        {QStringLiteral("Sensor"), add.Sensor},
        {QStringLiteral("FileDate"),
         add.FileDate.isValid() ? add.FileDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                : QString()},
        {QStringLiteral("Car"), add.Car},
        {QStringLiteral("Place"), add.Place},
        {QStringLiteral("BarCode"), add.BarCode},
        {QStringLiteral("Comment"), add.Comment},
        {QStringLiteral("Motor"), add.Motor},
        {QStringLiteral("Pinion"), add.Pinion},
        {QStringLiteral("MainGear"), add.MainGear},
        // NaN ("NOVALUE" in files) has no JSON form: null.
        {QStringLiteral("InternalGearRatio"),
         qIsFinite(add.InternalGearRatio) ? QJsonValue(add.InternalGearRatio) : QJsonValue()},
        {QStringLiteral("TireDiameter"),
         qIsFinite(add.TireDiameter) ? QJsonValue(add.TireDiameter) : QJsonValue()},
    };
}

// A few values as the window shows them: name, text with its unit.
QList<std::pair<QString, QString>> derivedValues(const TObject_Quorix &data)
{
    // The text report follows this order; the JSON form sorts these names too.
    return {
        {QStringLiteral("firmware"), FirmwareText(data)},
        {QStringLiteral("rpmLimit"), RpmLimitText(data).picked()},
        {QStringLiteral("switchPoint"), SwitchPointText(data).picked()},
        {QStringLiteral("voltageCutOff"), CutOffText(data).picked()},
        {QStringLiteral("softStart"), SoftStartText(data)},
        {QStringLiteral("maxCurrent"), MaxCurrentText(data).picked()},
        {QStringLiteral("maxVoltage"), MaxVoltageText(data)},
    };
}

} // namespace

// A block counts as whole when its length is one the controller sends and its checksum is not
// "bad"; a block with no checksum ("none") passes.
bool blockIsWhole(const ReadOutcome &outcome)
{
    return ControllerBlock::isKnownLength(outcome.count) &&
           outcome.checksum != QLatin1String("bad");
}

// Maps the block check of the received bytes onto the verdict strings that checksumText and the
// JSON "checksum" field use.
QString checksumVerdict(const ReadState &read)
{
    switch (ControllerBlock::check(read.RxBytes, read.RxCount)) {
    case ControllerBlock::Check::Good:
        return QStringLiteral("ok");
    case ControllerBlock::Check::Bad:
        return QStringLiteral("bad");
    case ControllerBlock::Check::NoChecksum:
        // A block with no checksum, like any other outcome not handled above, gives "none".
        break;
    }
    return QStringLiteral("none");
}

// Any verdict other than "ok" or "bad" is shown as "none".
QString checksumText(const QString &verdict)
{
    if (verdict == QLatin1String("ok"))
        return pickText(QStringLiteral("in Ordnung"), QStringLiteral("ok"));
    if (verdict == QLatin1String("bad"))
        return pickText(QStringLiteral("falsch"), QStringLiteral("bad"));
    return pickText(QStringLiteral("keine"), QStringLiteral("none"));
}

// With no read outcome, the count is left out, the checksum is "none", the warnings are an empty
// list and "add" is included.
QJsonObject setupJson(const TObject_Quorix &data, const ReadOutcome *read)
{
    QJsonObject object;
    if (read)
        object.insert(QStringLiteral("count"), read->count);
    object.insert(QStringLiteral("firmware"), data.FirmwareX10);
    object.insert(QStringLiteral("checksum"), read ? read->checksum : QStringLiteral("none"));
    object.insert(QStringLiteral("warnings"),
                  QJsonArray::fromStringList(read ? read->warnings : QStringList()));
    object.insert(QStringLiteral("fixed"), fixedJson(data.Fixed));
    object.insert(QStringLiteral("table"), tableJson(data.ParamTable));
    if (!read)
        object.insert(QStringLiteral("add"), addJson(data.AddInfo));
    QJsonObject derived;
    for (const auto &[name, text] : derivedValues(data))
        derived.insert(name, text);
    object.insert(QStringLiteral("derived"), derived);
    return object;
}

QString setupText(const TObject_Quorix &data, const ReadOutcome *read)
{
    QString text;
    const auto line = [&text](const QString &name, const QString &value) {
        // A width of -20 pads the name on the right, so "ABS" is followed by seventeen spaces and
        // then the space of the format before its value.
        text += QStringLiteral("  %1 %2\n").arg(name, -20).arg(value);
    };
    if (read) {
        text += pickText(QStringLiteral("%1 Datenbytes empfangen, Prüfsumme %2\n"),
                         QStringLiteral("Received %1 data bytes, checksum %2\n"))
                    .arg(read->count)
                    .arg(checksumText(read->checksum));
    }
    text += pickText(QStringLiteral("Firmware %1\n\nEinstellungen:\n"),
                     QStringLiteral("Firmware %1\n\nSettings:\n"))
                .arg(FirmwareText(data));
    for (int i = 0; i < TFixedParams::FieldCount; ++i) {
        const QString name = TFixedParams::FieldName(i);
        const int value = data.Fixed.GetAt(i);
        // Any nonzero value of a boolean field prints as true.
        line(name, isBooleanField(name) ? (value ? QStringLiteral("true") : QStringLiteral("false"))
                                        : QString::number(value));
    }
    text += pickText(QStringLiteral("\nParameterblock:\n"), QStringLiteral("\nParameter block:\n"));
    for (const TBaseDat &entry : data.ParamTable.Table)
        line(entry.Key, QString::number(entry.Value));
    text += pickText(QStringLiteral("\nUmgerechnet:\n"), QStringLiteral("\nConverted:\n"));
    for (const auto &[name, value] : derivedValues(data))
        line(name, value);
    // The text shows four of the file's extra fields; the JSON form carries all of them.
    if (!read) {
        const tAdd &add = data.AddInfo;
        text += pickText(QStringLiteral("\nZu dieser Einstellung:\n"),
                         QStringLiteral("\nAbout this setup:\n"));
        line(QStringLiteral("Car"), add.Car);
        line(QStringLiteral("Place"), add.Place);
        line(QStringLiteral("Motor"), add.Motor);
        line(QStringLiteral("Comment"), add.Comment);
    }
    return text;
}
