#pragma once

#include <QString>

// Qt's own dialogs (the file dialogs, the colour picker, the context menus of text fields)
// speak the program's language: German with letter "D", English otherwise. Uses Qt's
// translations installed with the system; without them the dialogs stay English.
void FollowLanguageInQtDialogs(const QString &letter);
