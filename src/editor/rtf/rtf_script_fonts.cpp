#include "editor/rtf/rtf_script_fonts.h"

#include "editor/rtf/rtf_carried.h"

#include <algorithm>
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

/// Calls `take` with each control word of the words and its name, from the last: they are written as
/// "\name" with a number or none, nothing between them. Stops where `take` gives false.
template <class Take>
void eachWordFromTheLast(QByteArrayView words, const Take& take)
{
    for (qsizetype end = words.size(); end > 0;) {
        const qsizetype begin = std::max<qsizetype>(0, words.lastIndexOf('\\', end - 1));
        const QByteArrayView word = words.sliced(begin, end - begin);
        if (!take(word, nameOf(word)))
            return;
        end = begin;
    }
}

/// The words that name the kind of text that follows, which the "\f" and "\af" after them are for.
bool namesKind(QByteArrayView name)
{
    return name == "rtlch" || name == "ltrch" || name == "loch" || name == "hich" || name == "dbch";
}

/// The parameter of the last control word of that name among the words, as "\f3" gives 3 and "\b" 1.
std::optional<int> lastParameter(QByteArrayView words, QByteArrayView name)
{
    std::optional<int> found;
    eachWordFromTheLast(words, [&](QByteArrayView word, QByteArrayView its) {
        if (its != name)
            return true;
        const QByteArrayView digits = word.sliced(1 + its.size());
        found = digits.isEmpty() ? 1 : digits.toInt();
        return false;
    });
    return found;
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
    // nothing new: "\rtlch\af0\ltrch\f0" twice is that once.
    for (qsizetype at = words.lastIndexOf('\\'); at > 0; at = words.lastIndexOf('\\', at - 1)) {
        const qsizetype length = words.size() - at;
        if (length > at)
            break;
        if (namesKind(nameOf(QByteArrayView(words).sliced(at))) &&
            QByteArrayView(words).sliced(at - length, length) == QByteArrayView(words).sliced(at)) {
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
    for (const MainWord& word : main) {
        if (lastParameter(words, word.name).value_or(word.plain) != word.now)
            return {};
    }
    return words;
}

} // namespace rtf
