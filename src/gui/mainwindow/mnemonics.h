#pragma once

#include <QStringList>

// Keyboard mnemonics (Alt+letter) for the entries of one menu: each caption gets an "&"
// before one of its own letters, so the words stay as they are. The first letter of the
// caption is preferred, then the first letter of a later word, then any letter; a letter
// that another entry of the menu already has is skipped. A caption that already has a
// mnemonic keeps it, and one with no free letter stays as it is.
QStringList WithMnemonics(const QStringList &captions);

// The caption without its mnemonic marks, as it reads.
QString WithoutMnemonic(const QString &caption);
