#include "gui/mainwindow/mnemonics.h"

#include <QSet>

#include <utility>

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

// The positions a mark may take: the first letters of the words, then the other letters.
std::pair<QList<int>, QList<int>> candidates(const QString &caption)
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
    return {first, others};
}

QList<int> freeOf(const QString &caption, const QList<int> &positions, const QSet<QChar> &used)
{
    QList<int> free;
    for (int i : positions)
        if (!used.contains(caption[i].toLower()))
            free.append(i);
    return free;
}

} // namespace

QStringList WithMnemonics(const QStringList &captions)
{
    QSet<QChar> used;
    for (const QString &caption : captions)
        if (const int marked = markedPosition(caption); marked >= 0)
            used.insert(caption[marked].toLower());
    QStringList result;
    QList<int> pending;
    for (const QString &caption : captions) {
        if (markedPosition(caption) >= 0) {
            result.append(caption);
            continue;
        }
        pending.append(result.size());
        result.append(QString(caption).replace(QStringLiteral("&"), QStringLiteral("&&")));
    }
    const auto mark = [&](int index, int position) {
        used.insert(result[index][position].toLower());
        result[index].insert(position, u'&');
        pending.removeOne(index);
    };
    // First letters of words first, in menu order.
    for (int index : QList<int>(pending)) {
        const QList<int> free = freeOf(result[index], candidates(result[index]).first, used);
        if (!free.isEmpty())
            mark(index, free.first());
    }
    // Then any letter, the caption with the fewest left first, so that a short one keeps one.
    while (!pending.isEmpty()) {
        int best = -1;
        QList<int> bestFree;
        for (int index : std::as_const(pending)) {
            const auto [first, others] = candidates(result[index]);
            const QList<int> free = freeOf(result[index], first + others, used);
            if (best < 0 || free.size() < bestFree.size()) {
                best = index;
                bestFree = free;
            }
        }
        if (bestFree.isEmpty())
            pending.removeOne(best); // no letter left for it
        else
            mark(best, bestFree.first());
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
