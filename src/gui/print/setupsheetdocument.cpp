/*
 * Turns a SetupSheet into HTML and from there into a printed page, a PDF or a browser page.
 * SheetHtml builds the markup in the language of the letter: the title, title fields three to a
 * line, the parameter pages split over two columns, then the throttle channel picture beside the
 * gearing. For paper, fillDocument loads that HTML into a QTextDocument with the picture added as
 * a resource under kPictureName, and paintSetupSheet re-lays it out wider until it fits one page
 * when scaled down. For the browser, the picture goes into the HTML as a base64 PNG data URL
 * instead.
 */
#include "gui/print/setupsheetdocument.h"

#include "editor/setupsheet.h"
#include "editor/throttlechannel.h"
#include "gui/print/throttlechannelpainter.h"

#include <QBuffer>
#include <QFont>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <cstdlib>

namespace {

// Sizes in points: the document is laid out in points and drawn scaled to the device.
constexpr qreal kMarginPt = 28.0; // about 10 mm
// Pixel size of the body text. The title is twice this, and the HTML page multiplies every size by
// its zoom: 8 × 1.5 gives 12 px.
constexpr int kFontPx = 8;
constexpr qreal kPictureScale = 4.0; // image pixels per point: sharp on paper
// Shown values of up to this many characters go into a no-wrap span in row; longer ones may break
// between words.
constexpr int kNoWrapLength = 24;
constexpr qreal kPictureShare = 0.62; // of the text width, beside the gearing
// fillDocument registers the image under this name and the img tag of channelAndGearing asks for
// it, so the two must stay the same.
const QString kPictureName = QStringLiteral("zq-sheet:throttlechannel.png");

// A letter-paper country's territory.
bool usesLetter(QLocale::Territory territory)
{
    // Any territory not listed falls to default and gets A4.
    switch (territory) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::CostaRica:
    case QLocale::DominicanRepublic:
    case QLocale::ElSalvador:
    case QLocale::Guatemala:
    case QLocale::Panama:
    case QLocale::Philippines:
    case QLocale::PuertoRico:
    case QLocale::Venezuela:
        return true;
    default:
        return false;
    }
}

QFont sheetFont()
{
    // The style hint lets font matching pick another sans-serif face when this family is not
    // installed. throttleChannelHeight and throttleChannelImage use the same font, so the
    // picture's height matches the text.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kFontPx);
    return font;
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Text that may run over a line keeps its words; a value is never broken.
QString nowrap(const QString &text)
{
    return QStringLiteral("<span style=\"white-space:nowrap\">") + escaped(text) +
           QStringLiteral("</span>");
}

class SheetHtml
{
public:
    // zoom: the text's size over the sheet's (a browser shows the page larger than paper).
    SheetHtml(const SetupSheet &sheet, const QString &letter, qreal textWidth,
              const QString &pictureSource, qreal zoom = 1.0)
        : m_sheet(sheet), m_letter(letter), m_width(textWidth), m_picture(pictureSource),
          m_zoom(zoom)
    {}

    QString build() const;

private:
    QString pick(const TextPair &text) const { return text.select(m_letter); }
    QString valueWithDerived(const TextPair &value, const TextPair &derived) const;
    QString title() const;
    QString titleFields() const;
    // One caption and value pair in column 0, 1 or 2 of the title lines.
    QString titleField(const SheetField &field, int column) const;
    QString page(const SheetPage &page) const;
    QString row(const SheetRow &row) const;
    QString channelAndGearing() const;
    static int lineCount(const SheetPage &page);

    // Held by reference: the sheet must outlive the SheetHtml. Every caller here builds the HTML
    // at once and drops the object.
    const SetupSheet &m_sheet;
    QString m_letter;
    qreal m_width;
    QString m_picture;
    qreal m_zoom;
};

QString SheetHtml::valueWithDerived(const TextPair &value, const TextPair &derived) const
{
    const QString d = pick(derived);
    // Example: a value "12 V" with a derived "40 %" gives "12 V (40 %)"; an empty derived text
    // leaves the value alone.
    return d.isEmpty() ? pick(value) : QString(pick(value) + QStringLiteral(" (") + d + u')');
}

QString SheetHtml::title() const
{
    // The car comes first among the title fields.
    const QString car =
        m_sheet.titleFields.isEmpty() ? QString() : pick(m_sheet.titleFields.constFirst().value);
    // At zoom 1 the title is 16 px and the program name beside it 8 px; at zoom 1.5 they are 24
    // and 12 px.
    return QStringLiteral("<p style=\"font-size:%1px; font-weight:bold; margin-bottom:2px\">")
               .arg(qRound(kFontPx * 2 * m_zoom)) +
           escaped(pick(m_sheet.title)) + QStringLiteral(" &ndash; ") + escaped(car) +
           QStringLiteral(" <span style=\"font-size:%1px; font-weight:normal\">ZQ Pyrant "
                          "PC-Setup</span></p>")
               .arg(qRound(kFontPx * m_zoom));
}

QString SheetHtml::titleFields() const
{
    // Three caption/value pairs to a line.
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">");
    const QList<SheetField> &fields = m_sheet.titleFields;
    // Example: seven fields give three lines, and the last holds field 6 in column 0 plus two
    // empty caption and value cell pairs. Each line thus keeps six cells, so the column widths
    // line up.
    for (int i = 0; i < fields.size(); i += 3) {
        html += QStringLiteral("<tr>");
        for (int j = i; j < i + 3; ++j) {
            if (j < fields.size())
                html += titleField(fields[j], j - i);
            else
                html += QStringLiteral("<td></td><td></td>");
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    html += QStringLiteral("<p style=\"margin-top:2px; margin-bottom:4px\"><i>") +
            escaped(pick(sheetChangedLegend(m_sheet.differing))) + QStringLiteral("</i></p>");
    return html;
}

QString SheetHtml::titleField(const SheetField &field, int column) const
{
    // Caption and value widths per column of three, in percent of the line. The first column
    // holds the longest German caption ("Vergleichsdatenquelle"), which a narrower cell would
    // break in the middle of the word.
    static constexpr int kCaptionWidth[] = {16, 12, 12};
    static constexpr int kValueWidth[] = {22, 19, 19};
    // column is j − i, always 0, 1 or 2, so the width arrays are never read past their end.
    QString html = QStringLiteral("<td width=\"%1%\"><b>").arg(kCaptionWidth[column]) +
                   escaped(pick(field.caption)) +
                   QStringLiteral(":</b></td><td width=\"%1%\"").arg(kValueWidth[column]);
    if (!field.differs)
        return html + u'>' + escaped(pick(field.value)) + QStringLiteral("</td>");
    // A differing field gets a red-tinted cell, a star and its value in bold, followed by an
    // arrow, the reference caption and the reference value.
    return html + QStringLiteral(" bgcolor=\"#ffd2d2\"><b>* ") + escaped(pick(field.value)) +
           QStringLiteral("</b> &larr; ") + escaped(pick(sheetReferenceCaption())) +
           QStringLiteral(": ") + escaped(pick(field.referenceValue)) + QStringLiteral("</td>");
}

QString SheetHtml::row(const SheetRow &r) const
{
    // A row that is not available is grey; a differing row gets the red tint and a bold star in
    // the narrow first column.
    const QString colour = !r.available ? QStringLiteral(" style=\"color:#808080\"") : QString();
    const QString background = r.differs ? QStringLiteral(" bgcolor=\"#ffd2d2\"") : QString();
    QString html = QStringLiteral("<tr") + background + colour + u'>';
    html += QStringLiteral("<td width=\"3%\">") +
            (r.differs ? QStringLiteral("<b>*</b>") : QString()) + QStringLiteral("</td>");
    // A bit row is a checked or empty ballot box spanning the caption and value columns. Its
    // reference, when it differs, is only another box.
    if (r.isBit) {
        const QString box = r.checked ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
        html += QStringLiteral("<td colspan=\"2\">") + box + u' ' + escaped(pick(r.caption));
        if (r.differs)
            html += QStringLiteral(" &larr; ") + escaped(pick(sheetReferenceCaption())) +
                    QStringLiteral(": ") +
                    (r.referenceChecked ? QStringLiteral("\u2611") : QStringLiteral("\u2610"));
        return html + QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("<td>") + escaped(pick(r.caption)) + QStringLiteral("</td>");
    html += QStringLiteral("<td align=\"right\">");
    // A number with its unit stays on one line; a long list text may wrap between words.
    const QString shown = valueWithDerived(r.value, r.derived);
    // The length is measured before escaping. Example: "1500 rpm (25 %)", 15 characters, stays on
    // one line; a 30-character list text is only escaped and can wrap.
    const QString value = shown.size() <= kNoWrapLength ? nowrap(shown) : escaped(shown);
    html += r.differs ? QString(QStringLiteral("<b>") + value + QStringLiteral("</b>")) : value;
    if (r.differs)
        html += QStringLiteral("<br/>&larr; ") + escaped(pick(sheetReferenceCaption())) +
                QStringLiteral(": ") +
                nowrap(valueWithDerived(r.referenceValue, r.referenceDerived));
    return html + QStringLiteral("</td></tr>");
}

QString SheetHtml::page(const SheetPage &p) const
{
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">");
    html += QStringLiteral("<tr><td colspan=\"3\" style=\"background-color:#d8d8d8\"><b>") +
            escaped(pick(p.caption)) + QStringLiteral("</b></td></tr>");
    for (const SheetGroup &group : p.groups) {
        // A group with an empty caption gets no heading row, but lineCount still counts one line
        // for it.
        if (!pick(group.caption).isEmpty())
            html += QStringLiteral("<tr><td colspan=\"3\"><i><u>") + escaped(pick(group.caption)) +
                    QStringLiteral("</u></i></td></tr>");
        for (const SheetRow &r : group.rows)
            html += row(r);
        for (const SheetField &field : group.fields)
            html += QStringLiteral("<tr><td></td><td>") + escaped(pick(field.caption)) +
                    QStringLiteral("</td><td align=\"right\">") + nowrap(pick(field.value)) +
                    QStringLiteral("</td></tr>");
    }
    // The tiny paragraph after each page's table leaves a thin gap before the next page in the
    // same column.
    return html + QStringLiteral("</table><p style=\"margin:0px; font-size:3px\">&nbsp;</p>");
}

int SheetHtml::lineCount(const SheetPage &page)
{
    // Counts table rows, not wrapped or second lines, as an estimate for the column split in
    // build. That is one line for the page caption, and per group one for its caption plus one for
    // each row and each field.
    int lines = 1;
    for (const SheetGroup &group : page.groups)
        lines += 1 + int(group.rows.size()) + int(group.fields.size());
    return lines;
}

QString SheetHtml::channelAndGearing() const
{
    const ThrottleChannelGeometry geometry = throttleChannelGeometry(m_sheet.channel);
    QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\">");
    html += QStringLiteral("<tr><td style=\"background-color:#d8d8d8\"><b>") +
            escaped(pick(sheetThrottleChannelCaption())) +
            QStringLiteral("</b></td><td width=\"34%\" style=\"background-color:#d8d8d8\"><b>") +
            escaped(pick(sheetGearingCaption())) + QStringLiteral("</b></td></tr><tr><td>");
    // The img tag sets the shown size in document units. On paper the image itself was drawn
    // kPictureScale times larger, giving 4 image pixels per point.
    const qreal pictureWidth = m_width * kPictureShare;
    const int pictureHeight = qRound(throttleChannelHeight(sheetFont()) * m_zoom);
    html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\"/><br/>")
                .arg(m_picture)
                .arg(int(pictureWidth))
                .arg(pictureHeight)
                .arg(escaped(pick(throttleChannelName())));
    html += escaped(pick(throttleChannelDescription(geometry)));
    html += QStringLiteral("</td><td><table cellspacing=\"0\" cellpadding=\"0\">");
    for (const SheetField &field : m_sheet.gearing)
        html += QStringLiteral("<tr><td>") + escaped(pick(field.caption)) +
                QStringLiteral(":&nbsp;</td><td align=\"right\">") + nowrap(pick(field.value)) +
                QStringLiteral("</td></tr>");
    return html + QStringLiteral("</table></td></tr></table>");
}

QString SheetHtml::build() const
{
    QString html =
        QStringLiteral("<html><head><meta charset=\"utf-8\"><title>") +
        escaped(pick(m_sheet.title)) +
        QStringLiteral("</title></head><body style=\"font-family:'DejaVu Sans',sans-serif;"
                       " font-size:%1px\">")
            .arg(qRound(kFontPx * m_zoom));
    html += title() + titleFields();
    // The pages in two columns, split where the lines come out about even.
    int total = 0;
    for (const SheetPage &p : m_sheet.pages)
        total += lineCount(p);
    QString columns[2];
    int done = 0;
    for (const SheetPage &p : m_sheet.pages) {
        const int lines = lineCount(p);
        // A page goes left while its middle lies at or before half of all lines. Example: pages of
        // 10, 12 and 8 lines, total 30, half 15. The first page (0 + 5) goes left, the second (10
        // + 6 = 16) right, and the third (22 + 4) right. Because done only grows, once a page goes
        // right every later one does too.
        const int column = (done + lines / 2) <= total / 2 ? 0 : 1;
        columns[column] += page(p);
        done += lines;
    }
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
                           "<td width=\"49%\" valign=\"top\">") +
            columns[0] +
            QStringLiteral("</td><td width=\"2%\"></td><td width=\"49%\" valign=\"top\">") +
            columns[1] + QStringLiteral("</td></tr></table>");
    // The channel picture and gearing span the full width below both columns.
    html += channelAndGearing();
    return html + QStringLiteral("</body></html>");
}

// The document of a sheet for a text width in points.
void fillDocument(QTextDocument &document, const SetupSheet &sheet, const QString &letter,
                  qreal width)
{
    document.setDefaultFont(sheetFont());
    // The document margin is zero because paintSetupSheet puts the margins on the device. The
    // image is added before setHtml, so it is there when the HTML is laid out.
    document.setDocumentMargin(0);
    document.setTextWidth(width);
    document.addResource(QTextDocument::ImageResource, QUrl(kPictureName),
                         throttleChannelImage(sheet.channel, width * kPictureShare, kPictureScale));
    document.setHtml(SheetHtml(sheet, letter, width, kPictureName).build());
}

} // namespace

QPageSize::PageSizeId sheetPageSizeForLocale(const QString &localeName)
{
    QString name = localeName;
    // The loop stops at the first non-empty value, so a name passed in wins over every variable.
    // Example: an empty name, LC_ALL unset and LC_PAPER set to en_US.UTF-8 takes the latter.
    for (const char *variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        if (!name.isEmpty())
            break;
        name = QString::fromLocal8Bit(qgetenv(variable));
    }
    // Cuts off the code set and the modifier: "de_DE.UTF-8@euro" becomes "de_DE". The names C and
    // POSIX and an empty name give A4.
    name = name.section(u'.', 0, 0).section(u'@', 0, 0);
    if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return QPageSize::A4;
    return usesLetter(QLocale(name).territory()) ? QPageSize::Letter : QPageSize::A4;
}

QImage throttleChannelImage(const ThrottleChannelPoints &points, qreal width, qreal scale)
{
    const QFont font = sheetFont();
    const qreal height = throttleChannelHeight(font);
    // The image is width × scale by height × scale pixels, truncated. The painter is scaled by the
    // same factor, so the painting works in point units.
    QImage image(QSize(int(width * scale), int(height * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    // The colours are set outright so the picture is black, grey and white whatever the default
    // palette holds.
    palette.setColor(QPalette::Mid, QColor(150, 150, 150));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    painter.setFont(font);
    paintThrottleChannel(painter, QRectF(0, 0, width, height), throttleChannelGeometry(points),
                         throttleChannelColours(palette));
    return image;
}

bool paintSetupSheet(const SetupSheet &sheet, const QString &letter, QPagedPaintDevice &device)
{
    // The margins are set first, so paintRect gives the printable area in points.
    device.setPageMargins(QMarginsF(kMarginPt, kMarginPt, kMarginPt, kMarginPt),
                          QPageLayout::Point);
    const QRectF page = device.pageLayout().paintRect(QPageLayout::Point);
    // Shrink until the whole sheet fits the page: a wider text width at a smaller scale.
    QTextDocument document;
    constexpr qreal kSmallest = 0.4;
    fillDocument(document, sheet, letter, page.width());
    // Most lines do not wrap, so the height hardly changes with the width: the first guess
    // usually fits, else a few small steps down.
    qreal scale = qBound(kSmallest, page.height() / document.size().height(), 1.0);
    if (scale < 1.0)
        fillDocument(document, sheet, letter, page.width() / scale);
    while (document.size().height() * scale > page.height() && scale > kSmallest) {
        scale -= 0.02;
        fillDocument(document, sheet, letter, page.width() / scale);
    }
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Document units are points, 72 to the inch. At the writer's 300 dpi each point becomes 300 /
    // 72 ≈ 4.17 device dots.
    const qreal toDevice = device.logicalDpiX() / 72.0;
    painter.scale(toDevice * scale, toDevice * scale);
    document.drawContents(&painter);
    return painter.end();
}

QByteArray setupSheetPdf(const SetupSheet &sheet, const QString &letter,
                         QPageSize::PageSizeId pageSize)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Both failures, a buffer that won't open and painting that fails, return an empty array, so
    // the caller sees an error as no bytes.
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(pageSize));
        writer.setResolution(300);
        writer.setTitle(sheet.title.select(letter));
        writer.setCreator(QStringLiteral("ZQ Pyrant PC-Setup"));
        if (!paintSetupSheet(sheet, letter, writer))
            return {};
    }
    return bytes;
}

QByteArray setupSheetHtml(const SetupSheet &sheet, const QString &letter)
{
    // A screen's page: wider and with larger text than paper; the picture drawn to match.
    constexpr qreal kWidth = 900.0;
    constexpr qreal kZoom = 1.5;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The image is 900 × 0.62 / 1.5 = 372 points times 3, so 1116 pixels wide. The img tag shows
    // it 558 px wide, about 2 image pixels per shown pixel, and the height keeps the same ratio.
    throttleChannelImage(sheet.channel, kWidth * kPictureShare / kZoom, 2.0 * kZoom)
        .save(&buffer, "PNG");
    const QString source =
        QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    // The HTML is encoded as UTF-8 to match its meta charset.
    return SheetHtml(sheet, letter, kWidth, source, kZoom).build().toUtf8();
}
