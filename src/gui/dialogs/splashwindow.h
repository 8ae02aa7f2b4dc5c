#pragma once

#include <QWidget>

class QLabel;

// The borderless window that tells what start-up is doing until the main window shows.
class TForm_StartForm : public QWidget
{
    Q_OBJECT
public:
    enum class Action
    {
        CreatingEnvironment,
        CreatingMainForm,
        StartingProgram
    };

    TForm_StartForm(const QString &programTitle, const QString &versionText,
                    const QString &buildText, QWidget *parent = nullptr);

    // Shows the action in the current language and repaints at once.
    void setAction(Action action);
    QString actionText() const;
    QString buildLabelText() const;
    QString yearsLabelText() const;

    static QString actionText(Action action);

private:
    QLabel *m_product;
    QLabel *m_version;
    QLabel *m_build;
    QLabel *m_years;
    QLabel *m_action;
};
