#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
struct TProgramSettings;

// The hint shown while the program waits for the controller's block: how to make the
// controller send it. Its check box turns the hint off for good.
class TForm_MessageConnect : public QDialog
{
    Q_OBJECT
public:
    TForm_MessageConnect(TProgramSettings &settings, QWidget *parent);

    void ApplyTexts();

protected:
    void showEvent(QShowEvent *event) override;

private:
    TProgramSettings &m_settings;
    QLabel *m_text;
    QCheckBox *m_dontShow;
};
