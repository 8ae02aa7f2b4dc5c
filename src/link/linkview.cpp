/*
 * Builds the markup texts for the receive button and the status bar, with pickText choosing the
 * German or English form.
 */
#include "link/linkview.h"

#include "base/language.h"

QString receiveCaptionText(ReadPhase phase)
{
    switch (phase) {
    case ReadPhase::Idle:
        return pickText(QStringLiteral("<B>Daten holen</B>"),
                        QStringLiteral("<B>Receive Data</B>"));
    case ReadPhase::Waiting:
        return pickText(QStringLiteral("<B>Warte auf Daten...</B>"),
                        QStringLiteral("<B>Wait for data...</B>"));
    case ReadPhase::CheckPort:
        return pickText(QStringLiteral("Überprüfe Port ..."), QStringLiteral("Check Port..."));
    case ReadPhase::Reading:
        return pickText(QStringLiteral("Lese Daten..."), QStringLiteral("Read Data..."));
    }
    // Reached only for a value outside the enumeration, which gives an empty caption.
    return QString();
}

QString statusMarkup(const QString &text)
{
    return QStringLiteral("<B><FONT color=\"#FF0000\">") + text + QStringLiteral("</FONT></B>");
}
