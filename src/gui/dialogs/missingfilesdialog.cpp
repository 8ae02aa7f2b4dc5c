/*
 * A read-only, non-wrapping list of file paths with one OK button that accepts the dialog.
 * setFiles fills the list with one path per line, and listedText reads that text back. The title
 * and button caption are set each time the window is shown, so they follow the language in force
 * at that moment rather than at construction.
 */
#include "gui/dialogs/missingfilesdialog.h"

#include "base/dialogtexts.h"
#include "base/language.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm_ShowChecked_Files::TForm_ShowChecked_Files(QWidget *parent)
    : QDialog(parent), m_list(new QPlainTextEdit(this)), m_ok(new QPushButton(this))
{
    setObjectName(QStringLiteral("Form_ShowChecked_Files"));
    m_list->setObjectName(QStringLiteral("Memo_Files"));
    m_list->setReadOnly(true);
    m_list->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Gives the list the window's background colour so it reads as display only.
    QPalette greyed = m_list->palette();
    greyed.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_list->setPalette(greyed);

    m_ok->setObjectName(QStringLiteral("BitBtn_OK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    resize(560, 220);
}

void TForm_ShowChecked_Files::setFiles(const QStringList &paths)
{
    // An empty list leaves the box empty, and no newline follows the last path.
    m_list->setPlainText(paths.join(QLatin1Char('\n')));
}

QString TForm_ShowChecked_Files::listedText() const
{
    return m_list->toPlainText();
}

void TForm_ShowChecked_Files::showEvent(QShowEvent *event)
{
    setWindowTitle(
        pickText(QStringLiteral("Dateien nicht gefunden!"), QStringLiteral("Files not found!")));
    m_ok->setText(dialogText(DialogText::ButtonOk));
    QDialog::showEvent(event);
}
