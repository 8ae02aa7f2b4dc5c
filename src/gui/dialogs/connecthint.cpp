/*
 * Hint dialog shown while connecting, with a wrapped instruction text, a check box and OK. The
 * check box is bound to ShowConnectMessage in the referenced settings: each toggle writes the
 * setting at once, and each show reads it back into the box. ApplyTexts sets every caption in the
 * current language and runs both at construction and on each show.
 */
#include "gui/dialogs/connecthint.h"

#include "base/language.h"
#include "files/programsettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

// The settings object is held by reference and written directly, so it must outlive the dialog.
TForm_MessageConnect::TForm_MessageConnect(TProgramSettings &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_text(new QLabel(this)),
      m_dontShow(new QCheckBox(this))
{
    setObjectName(QStringLiteral("Form_MessageConnect"));
    m_text->setObjectName(QStringLiteral("Label_Connect"));
    m_text->setWordWrap(true);
    m_dontShow->setObjectName(QStringLiteral("CheckBox_DontShow"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("BitBtn_OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The box shows the opposite of the setting; a click, a key or a screen reader's toggle
    // turns the setting over.
    connect(m_dontShow, &QCheckBox::toggled, this,
            [this](bool dontShow) { m_settings.ShowConnectMessage = !dontShow; });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_dontShow);
    layout->addWidget(buttons);
    setMinimumWidth(440);
    ApplyTexts();
}

// The label's accessible name is set to its full text, so a screen reader reads the instruction
// rather than a generic name.
void TForm_MessageConnect::ApplyTexts()
{
    setWindowTitle(
        pickText(QStringLiteral("Regler verbinden..."), QStringLiteral("Connect controller...")));
    m_text->setText(pickText(
        QStringLiteral("Stecken Sie den Schnittstellenstecker in den Regler ein oder \n"
                       "drücken Sie den Taster auf der USB Elektronik.\n"
                       "Nach kurzer Zeit leuchtet die gelbe LED und zeigt den Start des "
                       "Programms an."),
        QStringLiteral("Plug in the eight pin USB connector to speed controller or\n"
                       "press the button on the usb electronic plate.\n"
                       "After a short time the yellow LEDdoes show the start of the programm")));
    m_text->setAccessibleName(m_text->text());
    m_dontShow->setText(pickText(QStringLiteral("Diese Mitteilung nicht mehr anzeigen"),
                                 QStringLiteral("Do not show this message")));
}

// The blocker stops setChecked from emitting toggled and writing the same value back into the
// settings while the box is prepared.
void TForm_MessageConnect::showEvent(QShowEvent *event)
{
    ApplyTexts();
    const QSignalBlocker quiet(m_dontShow);
    m_dontShow->setChecked(!m_settings.ShowConnectMessage);
    QDialog::showEvent(event);
}
