#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class GlobalConfig;

// Makes sure the program settings file exists and can be written, and fixes the first
// language letter from it (or from the system locale on a first start). Tells the user
// why and returns false when the program must stop.
bool CheckStartConditions(const GlobalConfig &config, const QLocale &systemLocale);

// Fills missing with the required files that do not exist (same order). Returns true;
// the caller shows the missing-files dialog when the list is not empty.
bool CheckRequiredFiles(const QStringList &required, QStringList &missing);

// "D" for German (Germany), "E" for every other locale.
QString systemLanguageLetter(const QLocale &systemLocale);
