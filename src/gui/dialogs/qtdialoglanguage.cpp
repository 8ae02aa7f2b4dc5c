/*
 * Installs Qt's German translation when the letter is "D" in either case and removes it for any
 * other letter. The static pointer remembers the installed translator, so a repeated call for the
 * same language does nothing, and a failed load leaves the dialogs English.
 */
#include "gui/dialogs/qtdialoglanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void FollowLanguageInQtDialogs(const QString &letter)
{
    static QTranslator *german = nullptr;
    const bool wantGerman = letter.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    if (wantGerman == (german != nullptr))
        return;
    if (!wantGerman) {
        QCoreApplication::removeTranslator(german);
        delete german;
        german = nullptr;
        return;
    }
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    german = translator;
}
