#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class THelpWindow;

// What a help request does when the help file of the current language is missing.
enum class MissingHelpFile
{
    Report, // tell the user which file was not found
    Ignore  // stay silent (the user settings dialog)
};

// Routes the program's help requests to the help file of the current language in the program
// folder and shows them in the one help window, created on the first request.
class HelpRouter
{
public:
    explicit HelpRouter(const QString &helpFolder);
    ~HelpRouter();
    HelpRouter(const HelpRouter &) = delete;
    HelpRouter &operator=(const HelpRouter &) = delete;

    // The help file for the current language letter, chosen anew at every request.
    QString currentHelpFile() const;

    // Shows the page of topic (empty: the start page). Returns false when nothing could be
    // shown; the user has been told why unless whenMissing is Ignore and the file is missing.
    bool ShowHelpTopic(const QString &topic, MissingHelpFile whenMissing = MissingHelpFile::Report);
    // Shows the start page with the contents tree.
    bool ShowHelpContents();

    // The help window, or nothing before the first request.
    THelpWindow *window() const { return m_window.get(); }

private:
    bool reportFailure(int status, MissingHelpFile whenMissing) const;

    QString m_helpFolder;
    std::unique_ptr<THelpWindow> m_window;
};

// The router the program's windows use; the main window installs it when it is created.
void setHelpRouter(HelpRouter *router);
HelpRouter *helpRouter();

// The help requests of the program's windows, through the installed router. Without one they
// report that no help is available.
bool ShowHelpTopic(const QString &topic, MissingHelpFile whenMissing = MissingHelpFile::Report);
bool ShowHelpContents();

// At the main window's first show: when the help file of the language letter is present
// (not in missing, the full paths of the missing required files), warns once about a '#'
// in the program folder and returns true, so the menu item "Inhalt" can be enabled.
bool CheckHelpAvailability(const QString &helpFolder, const QString &languageLetter,
                           const QStringList &missing);

// The help file name of a language letter, without folder.
QString helpFileName(const QString &languageLetter);
