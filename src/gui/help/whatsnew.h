#pragma once

#include <QPlainTextEdit>
#include <QString>

// The read-only text window that shows the what's-new text when the desktop has no text
// viewer to hand it to.
class TForm_WhatsNew : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TForm_WhatsNew(QWidget *parent = nullptr);

    // Shows the file, read as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise.
    bool showFile(const QString &path);
};

enum class WhatsNewViewer
{
    Desktop, // the desktop's text viewer, our own window when it cannot be started
    Own      // always our own window
};

// The what's-new file for a language letter, without folder.
QString whatsNewFileName(const QString &languageLetter);

// "Was ist neu?": shows the what's-new text of the current language from the program folder;
// when the file does not exist nothing happens. Returns the window used (nothing when the
// desktop viewer took the file or there was no file).
TForm_WhatsNew *ShowWhatsNew(const QString &textFolder,
                             WhatsNewViewer viewer = WhatsNewViewer::Desktop);
