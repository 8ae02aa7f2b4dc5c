#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// One help button of the main window and the help topic it opens; an empty topic opens the
// help file at its start page.
struct HelpButton
{
    QString name;
    QString topic;
};

// Every help button of the main window, twins on the Basic Settings page included.
const QList<HelpButton> &helpButtons();

// The topic of a help button by its control name; nothing for a name that is no help button.
std::optional<QString> helpTopicOfButton(QStringView buttonName);
