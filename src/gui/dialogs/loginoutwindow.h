#pragma once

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

    void appendLine(const QString &line);
    void clear();
    void setFirmware(const QString &text);
    // Title and captions in the current language.
    void ApplyTexts();

    QPlainTextEdit *log() const { return m_log; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void restorePlacement();

    QString m_settingsFile;
    QWidget *m_mainWindow;
    QLabel *m_firmwareCaption;
    QLabel *m_firmware;
    QPlainTextEdit *m_log;
    bool m_placed = false;
};
