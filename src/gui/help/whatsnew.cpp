/*
 * Shows the what's-new text of the current language, handing the file to the desktop's viewer
 * first unless told not to, and otherwise showing it in one read-only window that is kept for
 * later requests until the user closes it.
 */
#include "gui/help/whatsnew.h"

#include "base/language.h"
#include "files/atomicfile.h"
#include "files/textcodec.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPointer>
#include <QUrl>

// A top-level window; no wrapping and a fixed-width font keep the text's columns aligned.
TForm_WhatsNew::TForm_WhatsNew(QWidget *parent) : QPlainTextEdit(parent)
{
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("Form_WhatsNew"));
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    resize(720, 520);
}

// When the file cannot be read the window is neither changed nor shown and false is returned; the
// title is the bare file name.
bool TForm_WhatsNew::showFile(const QString &path)
{
    QByteArray bytes;
    if (!readSmallFile(path, bytes))
        return false;
    setPlainText(decodeFileText(bytes));
    setWindowTitle(QFileInfo(path).fileName());
    setAccessibleName(windowTitle());
    show();
    raise();
    activateWindow();
    return true;
}

QString whatsNewFileName(const QString &languageLetter)
{
    // Exactly "D" chooses the German text here.
    return languageLetter == QLatin1String("D") ? QStringLiteral("Versioninfo_ZQ_Q2_d.txt")
                                                : QStringLiteral("Versioninfo_ZQ_Q2_e.txt");
}

// Returns nothing when the file is absent or the desktop viewer took it; when the viewer cannot be
// started the own window is used.
TForm_WhatsNew *ShowWhatsNew(const QString &textFolder, WhatsNewViewer viewer)
{
    QString folder = textFolder;
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    const QString path = folder + whatsNewFileName(Language::letter());
    if (!QFileInfo(path).isFile())
        return nullptr;
    if (viewer == WhatsNewViewer::Desktop && QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return nullptr;
    // One window, reused for every request.
    static QPointer<TForm_WhatsNew> window;
    // WA_DeleteOnClose deletes the window when it is closed and the QPointer then turns null, so
    // the next request builds a new one.
    if (!window) {
        window = new TForm_WhatsNew;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    return window->showFile(path) ? window.data() : nullptr;
}
