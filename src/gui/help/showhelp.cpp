/*
 * Holds the router that the program's help requests go through and the free functions that forward
 * to it. A router joins its folder with the help file name of the current language letter at every
 * request, checks the file exists before it creates its THelpWindow on first use, and turns any
 * status other than Open into a message through reportFailure. Without an installed router,
 * requests only tell the user that help is not available.
 */
#include "gui/help/showhelp.h"

#include "base/language.h"
#include "base/prompt.h"
#include "gui/help/chmarchive.h"
#include "gui/help/helpwindow.h"

namespace {

// Set by setHelpRouter and cleared by the installed router's destructor, so after that router is
// destroyed the free functions fall back to "not available".
HelpRouter *g_router = nullptr;

// Adds '/' to a folder that lacks it; an empty folder stays empty, so only the bare file name
// remains.
QString withSlash(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

// Which letters give the German file is up to SelectText; CheckHelpAvailability makes its own test
// on the letter.
QString helpFileName(const QString &languageLetter)
{
    return SelectText(languageLetter, QStringLiteral("ZQ_Pyrant_PC_German.chm"),
                      QStringLiteral("ZQ_Pyrant_PC_English.chm"));
}

HelpRouter::HelpRouter(const QString &helpFolder) : m_helpFolder(withSlash(helpFolder)) {}

HelpRouter::~HelpRouter()
{
    if (g_router == this)
        g_router = nullptr;
}

QString HelpRouter::currentHelpFile() const
{
    return m_helpFolder + helpFileName(Language::letter());
}

// Always returns false, so callers can write "shown || reportFailure(...)". A missing file is told
// only with Report; any other status is shown as an error regardless of whenMissing.
bool HelpRouter::reportFailure(int status, MissingHelpFile whenMissing) const
{
    const QString path = currentHelpFile();
    if (ChmArchive::Status(status) == ChmArchive::Status::Missing) {
        if (whenMissing == MissingHelpFile::Report)
            prompt().inform(
                pickText(QStringLiteral("Datei \"") + path +
                             QStringLiteral("\" konnte nicht gefunden werden"),
                         QStringLiteral("File \"") + path + QStringLiteral("\" not found!")));
        return false;
    }
    // A file that is there but cannot be read is always worth telling: it needs replacing.
    prompt().error(pickText(QStringLiteral("Die Hilfedatei \"") + path +
                                QStringLiteral("\" ist leer oder beschädigt und kann nicht "
                                               "angezeigt werden."),
                            QStringLiteral("The help file \"") + path +
                                QStringLiteral("\" is empty or damaged and cannot be shown.")));
    return false;
}

// Existence is checked before the window is created, so a missing file makes no window; a file
// that exists can still fail to open, for example when damaged.
bool HelpRouter::ShowHelpTopic(const QString &topic, MissingHelpFile whenMissing)
{
    const QString file = currentHelpFile();
    if (!ChmArchive::exists(file))
        return reportFailure(int(ChmArchive::Status::Missing), whenMissing);
    if (!m_window)
        m_window = std::make_unique<THelpWindow>();
    const ChmArchive::Status status = m_window->showTopic(file, topic);
    return status == ChmArchive::Status::Open || reportFailure(int(status), whenMissing);
}

// Same path as ShowHelpTopic, but a missing file is always reported.
bool HelpRouter::ShowHelpContents()
{
    const QString file = currentHelpFile();
    if (!ChmArchive::exists(file))
        return reportFailure(int(ChmArchive::Status::Missing), MissingHelpFile::Report);
    if (!m_window)
        m_window = std::make_unique<THelpWindow>();
    const ChmArchive::Status status = m_window->showContents(file);
    return status == ChmArchive::Status::Open ||
           reportFailure(int(status), MissingHelpFile::Report);
}

void setHelpRouter(HelpRouter *router)
{
    g_router = router;
}

HelpRouter *helpRouter()
{
    return g_router;
}

// Forwards to the installed router; without one, Ignore keeps silent and the request just fails.
bool ShowHelpTopic(const QString &topic, MissingHelpFile whenMissing)
{
    if (g_router)
        return g_router->ShowHelpTopic(topic, whenMissing);
    if (whenMissing == MissingHelpFile::Report)
        prompt().inform(pickText(QStringLiteral("Die Hilfe ist nicht verfügbar."),
                                 QStringLiteral("Help is not available.")));
    return false;
}

// Without a router this ends in the "Help is not available" message.
bool ShowHelpContents()
{
    if (g_router)
        return g_router->ShowHelpContents();
    return ShowHelpTopic(QString(), MissingHelpFile::Report);
}

// The full path is compared with missing as it stands. The '#' notice appears at each call whose
// folder holds '#', and the function still returns true.
bool CheckHelpAvailability(const QString &helpFolder, const QString &languageLetter,
                           const QStringList &missing)
{
    const QString folder = withSlash(helpFolder);
    // Here only exactly "D" stands for German.
    const QString file = folder + (languageLetter == QLatin1String("D")
                                       ? QStringLiteral("ZQ_Pyrant_PC_German.chm")
                                       : QStringLiteral("ZQ_Pyrant_PC_English.chm"));
    if (missing.contains(file))
        return false;
    if (folder.contains(u'#'))
        prompt().inform(SelectText(
            languageLetter,
            QStringLiteral("Das Installationverzeichnis\n") + folder +
                QStringLiteral("\nenthält das \"#\" Zeichen! Hilfe funktioniert eventuell nicht."),
            QStringLiteral("The installation directory\n") + folder +
                QStringLiteral("\nincludes the \"#\" charakter! Help file does not work.")));
    return true;
}
