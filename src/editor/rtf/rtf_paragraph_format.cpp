#include "editor/rtf/rtf_paragraph_format.h"

#include "editor/rtf/rtf_carried.h"

#include <QTextOption>

namespace rtf {

QTextBlockFormat paragraphFormat(QTextBlockFormat format, const ParaState& para, bool styled)
{
    format.setAlignment(para.alignment);
    if (para.left)
        format.setLeftMargin(pixels(para.left));
    if (para.right)
        format.setRightMargin(pixels(para.right));
    if (para.first)
        format.setTextIndent(pixels(para.first));
    if (para.before)
        format.setTopMargin(pixels(para.before));
    if (para.after)
        format.setBottomMargin(pixels(para.after));
    if (para.line > 0 && para.lineMultiple)
        format.setLineHeight(para.line * double(kSingleLinePercent) / kSingleLineTwips,
                             QTextBlockFormat::ProportionalHeight);
    else if (para.line > 0)
        format.setLineHeight(pixels(para.line), QTextBlockFormat::MinimumHeight);
    else if (para.line < 0)
        format.setLineHeight(pixels(-para.line), QTextBlockFormat::FixedHeight);
    if (para.breakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (para.rightToLeft)
        format.setLayoutDirection(Qt::RightToLeft);
    if (!para.tabs.isEmpty()) {
        QList<QTextOption::Tab> tabs;
        QStringList leaders;
        for (const Tab& tab : para.tabs) {
            tabs << QTextOption::Tab(pixels(tab.position), tab.type,
                                     tab.type == QTextOption::DelimiterTab ? QChar('.') : QChar());
            leaders << (tab.leader.isEmpty() ? QString("-") : QString::fromLatin1(tab.leader));
        }
        format.setTabPositions(tabs);
        if (leaders.count("-") != leaders.size())
            format.setProperty(TabLeaders, leaders.join(','));
    }
    // A paragraph in a list that names no indent of its own has those of the list's level where an office
    // reads it: the ones that it names are written even where they are none.
    constexpr unsigned kIndents = StyleLeft | StyleRight | StyleFirst;
    if (const unsigned named = kIndents & ~para.provenance.styled(kIndents); named && para.listOverride > 0)
        format.setProperty(NamedIndents, static_cast<int>(named));
    // Those of its style come again with the style's word, which the writer puts first.
    if (!para.ownWords.isEmpty())
        format.setProperty(ParagraphWords, QString::fromLatin1(para.ownWords));
    if (styled) {
        format.setProperty(StyleNumber, para.style);
        if (const unsigned styled = para.provenance.styled(StyleParagraph))
            format.setProperty(FromStyle, static_cast<int>(styled));
    }
    return format;
}

} // namespace rtf
