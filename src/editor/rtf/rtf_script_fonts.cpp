#include "editor/rtf/rtf_script_fonts.h"

#include "editor/rtf/rtf_carried.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <optional>

namespace rtf {

namespace {

/// The name of the control word that begins there, as "\dbch" or "\af11" gives "dbch" or "af".
QByteArrayView nameOf(QByteArrayView word)
{
    qsizetype end = 1;
    while (end < word.size() && word[end] >= 'a' && word[end] <= 'z')
        ++end;
    return word.sliced(1, end - 1);
}

/// Where the control word before `end` begins: at the last backslash before it, or at 0.
qsizetype wordBefore(QByteArrayView words, qsizetype end)
{
    qsizetype at = end - 1;
    while (at > 0 && words[at] != '\\')
        --at;
    return std::max<qsizetype>(at, 0);
}

/// Calls `take` with each control word of the words and its name, from the last: they are written as
/// "\name" with a number or none, nothing between them. Stops where `take` gives false.
template <class Take>
void eachWordFromTheLast(QByteArrayView words, const Take& take)
{
    for (qsizetype end = words.size(); end > 0;) {
        const qsizetype begin = wordBefore(words, end);
        const QByteArrayView word = words.sliced(begin, end - begin);
        if (!take(word, nameOf(word)))
            return;
        end = begin;
    }
}

/// The words that name the kind of text that follows, which the "\f" and "\af" after them are for.
bool namesKind(QByteArrayView name)
{
    static constexpr QByteArrayView kKinds[] = {"rtlch", "ltrch", "loch", "hich", "dbch"};
    return std::ranges::find(kKinds, name) != std::end(kKinds);
}

} // namespace

bool isScriptDocumentWord(QByteArrayView word)
{
    static const QByteArrayView kWords[] = {"stshfdbch", "stshfloch", "stshfhich", "stshfbi",
                                            "adeff",     "adeflang",  "deflangfe"};
    return std::ranges::find(kWords, word) != std::end(kWords);
}

bool isScriptWord(QByteArrayView word)
{
    static const QByteArrayView kWords[] = {"af",    "afs",    "fcs",      "ab",    "ai",
                                            "alang", "langfe", "langfenp", "langnp"};
    return namesKind(word) || std::ranges::find(kWords, word) != std::end(kWords);
}

void addScriptWord(QByteArray& words, QByteArrayView word)
{
    if (!word.startsWith('\\'))
        return;
    const QByteArrayView name = nameOf(word);
    if (!namesKind(name)) {
        qsizetype earlier = -1, length = 0;
        eachWordFromTheLast(words, [&](QByteArrayView each, QByteArrayView its) {
            if (its == name) {
                earlier = each.data() - words.constData();
                length = each.size();
            }
            return earlier < 0 && !namesKind(its);
        });
        if (earlier >= 0)
            words.remove(earlier, length);
    }
    words += word;
    // Words said again as they were, as by a writer that names every run's fonts in one group, say
    // nothing new: "\rtlch\af0\ltrch\f0" twice is that once. The words then end in the same words twice,
    // which begin with a kind of text; the bytes are compared first, as they differ at once where they do.
    const QByteArrayView all(words);
    for (qsizetype at = wordBefore(all, all.size()); at > 0; at = wordBefore(all, at)) {
        const qsizetype length = all.size() - at;
        if (length > at)
            break;
        if (all[at - 1] == all.back() &&
            std::memcmp(all.data() + at - length, all.data() + at, length) == 0 &&
            namesKind(nameOf(all.sliced(at)))) {
            words.truncate(at);
            break;
        }
    }
}

bool namesOtherScripts(QByteArrayView words)
{
    bool found = false;
    eachWordFromTheLast(words, [&](QByteArrayView, QByteArrayView name) {
        found = isScriptWord(name);
        return !found;
    });
    return found;
}

QByteArray writtenScripts(const QTextCharFormat& run, const QList<MainWord>& main)
{
    if (!run.hasProperty(ScriptWords))
        return {};
    const QByteArray words = run.stringProperty(ScriptWords).toLatin1();
    // The last parameter of each main word, as "\f3" gives 3 and "\b" 1, in one pass from the last word.
    QVarLengthArray<std::optional<int>, 8> last(main.size());
    qsizetype missing = main.size();
    eachWordFromTheLast(words, [&](QByteArrayView word, QByteArrayView its) {
        for (qsizetype i = 0; i < main.size(); ++i) {
            if (!last[i] && its == main[i].name) {
                const QByteArrayView digits = word.sliced(1 + its.size());
                last[i] = digits.isEmpty() ? 1 : digits.toInt();
                --missing;
                break;
            }
        }
        return missing > 0;
    });
    for (qsizetype i = 0; i < main.size(); ++i) {
        if (last[i].value_or(main[i].plain) != main[i].now)
            return {};
    }
    return words;
}

} // namespace rtf
