#include "gui/dialogs/qtfiledialogs.h"

#include <QFileDialog>

namespace {

// The extension of a filter entry such as "ZQ Pyrant PC old (*.qda)", without the dot.
QString suffixOf(const QString &filterEntry)
{
    const qsizetype star = filterEntry.lastIndexOf(QStringLiteral("*."));
    if (star < 0)
        return QString();
    QString suffix = filterEntry.mid(star + 2);
    suffix.chop(suffix.endsWith(QLatin1Char(')')) ? 1 : 0);
    return suffix;
}

// Room for the size and type columns beside a file name as long as "Modified Mode 1-5.qda".
constexpr QSize kDialogSize(780, 480);

} // namespace

QString QtFileDialogs::openFileName(const QString &title, const QString &filter,
                                    const QString &folder)
{
    QFileDialog dialog(m_parent, title, folder, filter);
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.resize(kDialogSize);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

FileDialogs::SaveChoice QtFileDialogs::saveFileName(const QString &title, const QString &filter,
                                                    const QString &folder,
                                                    const QString &proposedName, int fileType)
{
    QFileDialog dialog(m_parent, title, folder, filter);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.resize(kDialogSize);
    // The replace question is the file commands' own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = filter.split(QStringLiteral(";;"));
    const int type = qBound(1, fileType, int(filters.size()));
    dialog.selectNameFilter(filters.value(type - 1));
    dialog.setDefaultSuffix(suffixOf(filters.value(type - 1)));
    // Choosing another file type changes the default extension with it.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &entry) { dialog.setDefaultSuffix(suffixOf(entry)); });
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(),
            int(filters.indexOf(dialog.selectedNameFilter())) + 1};
}
