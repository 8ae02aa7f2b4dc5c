/*
 * Builds the group box of general data that sits above the pages: captioned line edits in a grid,
 * a date label, a firmware panel and a bold undervoltage label. Every widget made here is
 * registered under its object name in pages.named, so other code can reach it by name. Each edit
 * writes its text straight into one QString of quorix.AddInfo, chosen by a pointer to member of
 * tAdd. The widgets are children of the group, and the returned group is given to parent.
 */
#include "gui/mainwindow/generaldatagroup.h"

#include "gui/mainwindow/parameterpages.h"
#include "model/tobject_quorix.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

QGroupBox *buildGeneralDataGroup(QWidget *parent, ParameterPages &pages, TObject_Quorix &quorix)
{
    auto *group = new QGroupBox(parent);
    group->setObjectName(QStringLiteral("GroupB_General"));
    pages.named.insert(group->objectName(), group);
    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    // Makes a named label in the group and registers it. All labels of the group are made through
    // this helper so none is missed in pages.named.
    const auto label = [&](const char *name) {
        auto *l = new QLabel(group);
        l->setObjectName(QString::fromLatin1(name));
        pages.named.insert(l->objectName(), l);
        return l;
    };
    struct EditField
    {
        const char *caption;
        const char *edit;
        // Selects which QString of tAdd the edit fills, so a single connect in the loop serves all
        // four edits.
        QString tAdd::*field;
        int row;
        int column;
    };
    // Row and column give the caption's grid cell; its edit goes one column to the right.
    static const EditField fields[] = {
        {"Lab_Ort", "Edit_Ort", &tAdd::Place, 0, 0},
        {"Lab_Car", "Edit_Fahrzeug", &tAdd::Car, 0, 2},
        {"Label1", "Edit_Motor", &tAdd::Motor, 0, 4},
        {"Lab_Comment", "Edit_Comment", &tAdd::Comment, 1, 0},
    };
    for (const EditField &f : fields) {
        QLabel *caption = label(f.caption);
        auto *edit = new QLineEdit(group);
        edit->setObjectName(QString::fromLatin1(f.edit));
        pages.named.insert(edit->objectName(), edit);
        caption->setBuddy(edit);
        grid->addWidget(caption, f.row, f.column);
        // The comment on row 1 spans columns 1 to 3 and ends before Label12 at column 4; the edits
        // on row 0 take one column each.
        grid->addWidget(edit, f.row, f.column + 1, 1, f.row == 1 ? 3 : 1);
        // Every change but the window's own showing (which blocks the signals) is the
        // user's: typed, pasted, undone in the field or set by a screen reader.
        QObject::connect(
            edit, &QLineEdit::textChanged, group,
            [&quorix, field = f.field](const QString &text) { quorix.AddInfo.*field = text; });
    }
    grid->addWidget(label("Label12"), 1, 4);
    // The date gets a minimum width so it keeps its room when the stretched columns share out the
    // width.
    QLabel *date = label("Lab_Datum");
    date->setMinimumWidth(80);
    grid->addWidget(date, 1, 5);
    // The firmware panel: the version of the last read and of the last loaded file.
    auto *firmware = new QGridLayout;
    firmware->setHorizontalSpacing(6);
    firmware->setVerticalSpacing(0);
    // The description spans both columns of the panel, above the read and file rows.
    firmware->addWidget(label("L_Firmware_Desc"), 0, 0, 1, 2);
    firmware->addWidget(label("L_gelesen"), 1, 0);
    firmware->addWidget(label("L_Firmware"), 1, 1);
    firmware->addWidget(label("L_Datei"), 2, 0);
    firmware->addWidget(label("L_FirmwareFile"), 2, 1);
    // These are looked up by the names registered just above, so this must follow their creation;
    // "---" stands until a version is shown.
    for (const char *name : {"L_Firmware", "L_FirmwareFile"})
        pages.label(QString::fromLatin1(name))->setText(QStringLiteral("---"));
    // The panel takes column 7 over both rows, to the right of the undervoltage label in column 6.
    grid->addLayout(firmware, 0, 7, 2, 1);
    QLabel *undervoltage = label("Label_UndervoltProtect");
    QFont bold = undervoltage->font();
    bold.setBold(true);
    undervoltage->setFont(bold);
    grid->addWidget(undervoltage, 0, 6, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    // Only the columns of the edits and the date stretch, so the captions in columns 0, 2 and 4
    // keep their natural width.
    for (int column : {1, 3, 5})
        grid->setColumnStretch(column, 1);
    return group;
}
