#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;

// The read/write log window: the firmware of the block being read and the log lines of the
// last read or write. Not modal; its place on the screen is kept in the program settings.
class TForm_LogInOut : public QWidget
{
    Q_OBJECT
public:
    // settingsFile: where the window's place is kept (section Form_LogInOut); may be empty.
    TForm_LogInOut(const QString &settingsFile, QWidget *mainWindow);
    ~TForm_LogInOut() override;

    // Lines that come in one go (the whole log of a read) are added to the view as one edit
    // when the event loop next runs: a text view lays out every appended line on its own.
    void appendLine(const QString &line);
    void clear();
    void setFirmware(const QString &text);
    // Title and captions in the current language.
    void ApplyTexts();

    // The log view with every line appended so far.
    QPlainTextEdit *log();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void restorePlacement();
    void addPendingLines();
    // The last line in sight, from its first character on.
    void showLastLineStart();

    QString m_settingsFile;
    QWidget *m_mainWindow;
    QLabel *m_firmwareCaption;
    QLabel *m_firmware;
    QPlainTextEdit *m_log;
    QStringList m_pending;
    QTimer m_addPending;
    bool m_placed = false;
    bool m_atLastLine = true; // the view shows the last line
};
