#pragma once

#include <QByteArray>
#include <QImage>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;
struct SetupSheet;
struct ThrottleChannelPoints;

// The setup sheet laid out for paper: one page, A4 or Letter, in one language, drawn with
// Qt's own text document. The same layout goes to a PDF, to a printer and, as HTML, to a
// browser.

// Letter where paper of that size is the custom (the Americas' letter countries, the
// Philippines), else A4; localeName as in LC_PAPER ("en_US.UTF-8"). Empty: the
// environment's LC_ALL, LC_PAPER or LANG, in that order.
QPageSize::PageSizeId sheetPageSizeForLocale(const QString &localeName = QString());

// The throttle channel picture as an image width points wide at scale pixels per point.
QImage throttleChannelImage(const ThrottleChannelPoints &points, qreal width, qreal scale);

// Lays the sheet out on the device's first page, shrunk as far as needed to fit it whole.
// False when the device cannot be painted on (a printer that is gone, a file that cannot be
// opened).
bool paintSetupSheet(const SetupSheet &sheet, const QString &letter, QPagedPaintDevice &device);

// The sheet as a PDF file's bytes; empty when it could not be made.
QByteArray setupSheetPdf(const SetupSheet &sheet, const QString &letter,
                         QPageSize::PageSizeId pageSize);

// The sheet as a page of HTML (UTF-8) that needs nothing beside it: the picture is inside.
QByteArray setupSheetHtml(const SetupSheet &sheet, const QString &letter);
