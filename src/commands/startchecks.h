#pragma once

#include "base/textpair.h"

#include <QLocale>
#include <QString>
#include <QStringList>

class GlobalConfig;

// Makes sure the program settings file exists and can be written, and fixes the first
// language letter from it (or from the system locale on a first start). Tells the user
// why and returns false when the program must stop.
bool CheckStartConditions(const GlobalConfig &config, const QLocale &systemLocale);

// Why the program settings file cannot be kept, in the words of the checks above (without
// their closing line): it is write-protected, or it is missing and its folder is
// write-protected. Empty when it can be written (a writable file in a write-protected folder
// is written in place). For whoever keeps port numbers in it without the start checks.
TextPair SettingsWriteProtection(const GlobalConfig &config);

// Fills missing with the required files that do not exist (same order). Returns true;
// the caller shows the missing-files dialog when the list is not empty.
bool CheckRequiredFiles(const QStringList &required, QStringList &missing);

// "D" for German (Germany), "E" for every other locale.
QString systemLanguageLetter(const QLocale &systemLocale);
