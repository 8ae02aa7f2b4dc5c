/*
 * Builds the German and English hint texts for the link buttons and the port list: why receive or
 * send is disabled, and what a port entry shows. An empty TextPair means there is no reason to
 * show.
 */
#include "commands/linkhints.h"

#include "link/portreport.h"

namespace {

TextPair whileWriting()
{
    return {QStringLiteral("Gesperrt, solange zum Regler geschrieben wird."),
            QStringLiteral("Disabled while the write to the controller runs.")};
}

} // namespace

// The checks run in order, so a running write or an arriving block outranks an unticked Fix Port
// box; the empty pair comes only when neither is running and Fix Port is ticked.
TextPair ReceiveDisabledReason(LinkState state, bool fixPortTicked)
{
    if (state == LinkState::Writing)
        return whileWriting();
    if (state == LinkState::Receiving)
        return {QStringLiteral("Gesperrt, solange der Block des Reglers ankommt."),
                QStringLiteral("Disabled while the controller's block arrives.")};
    if (!fixPortTicked)
        return {QStringLiteral("Erst \"Fix Port\" ankreuzen."),
                QStringLiteral("Tick \"Fix Port\" first.")};
    return {};
}

TextPair SendDisabledReason(LinkState state)
{
    switch (state) {
    case LinkState::Writing:
        return whileWriting();
    case LinkState::Waiting:
    case LinkState::Receiving:
        return {QStringLiteral("Gesperrt, solange gelesen wird."),
                QStringLiteral("Disabled while a read runs.")};
    case LinkState::Idle:
    case LinkState::IdleWithData:
        break;
    }
    return {QStringLiteral("Erst den Regler auslesen: ein Schreiben verwendet den Block, den er "
                           "gesendet hat."),
            QStringLiteral("Read the controller first: a write uses the frame it sent.")};
}

TextPair PortEntryHint(const PortReport &report)
{
    // e.g. port 3 gives COM3; an unassigned port shows only its state text.
    const QString port = QStringLiteral("COM%1").arg(report.number);
    if (report.state == PortReport::State::Unassigned)
        return {port + QStringLiteral(": ") + report.StateText().german,
                port + QStringLiteral(": ") + report.StateText().english};
    QString device = report.ShortName();
    const QString node = ShortDeviceName(report.target);
    // The target's short name is appended only when it adds something, as in device (node).
    if (!node.isEmpty() && node != device)
        device += QStringLiteral(" (") + node + QLatin1Char(')');
    const auto line = [&](const QString &state, const QString &reason) {
        QString text = port + QStringLiteral(": ") + device + QStringLiteral(" - ") + state;
        // The reason goes on a second line and is left out when empty.
        if (!reason.isEmpty())
            text += QLatin1Char('\n') + reason;
        return text;
    };
    const TextPair state = report.StateText();
    const TextPair reason = report.Reason();
    return {line(state.german, reason.german), line(state.english, reason.english)};
}
