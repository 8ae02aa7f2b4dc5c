#include "gui/mainwindow/mnemonics.h"

#include <QSet>

namespace {

// The position of the letter an "&" marks, or -1 ("&&" is a literal ampersand).
int markedPosition(const QString &caption)
{
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1].isLetterOrNumber())
            return i + 1;
        if (caption[i + 1] != u'&')
            continue; // a lone ampersand marks nothing
        ++i;
    }
    return -1;
}

QList<int> candidates(const QString &caption)
{
    QList<int> first;
    QList<int> others;
    bool wordStart = true;
    for (int i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (!c.isLetterOrNumber()) {
            wordStart = true;
            continue;
        }
        (wordStart ? first : others).append(i);
        wordStart = false;
    }
    return first + others;
}

} // namespace

QStringList WithMnemonics(const QStringList &captions)
{
    QSet<QChar> used;
    for (const QString &caption : captions)
        if (const int marked = markedPosition(caption); marked >= 0)
            used.insert(caption[marked].toLower());
    QStringList result;
    for (const QString &caption : captions) {
        if (markedPosition(caption) >= 0) {
            result.append(caption);
            continue;
        }
        QString marked = caption;
        marked.replace(QStringLiteral("&"), QStringLiteral("&&"));
        for (int i : candidates(marked)) {
            const QChar letter = marked[i].toLower();
            if (used.contains(letter))
                continue;
            used.insert(letter);
            marked.insert(i, u'&');
            break;
        }
        result.append(marked);
    }
    return result;
}

QString WithoutMnemonic(const QString &caption)
{
    QString text;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size() &&
            (caption[i + 1] == u'&' || caption[i + 1].isLetterOrNumber()))
            ++i;
        text.append(caption[i]);
    }
    return text;
}
