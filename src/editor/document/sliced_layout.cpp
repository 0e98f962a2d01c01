#include "editor/document/sliced_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QTextDocument>

namespace editor {

namespace {

/// How long a slice lays out before the loop turns, in milliseconds.
constexpr qint64 kSliceMs = 30;
/// Blocks laid out between two looks at the clock: some milliseconds of short paragraphs, as fast as larger
/// slices.
constexpr int kBlocksAtATime = 500;

} // namespace

SlicedLayout::SlicedLayout(QTextDocument& text) : m_text(text), m_next(text.begin())
{
    m_text.documentLayout()->installEventFilter(this);
}

SlicedLayout::~SlicedLayout()
{
    m_text.documentLayout()->removeEventFilter(this);
}

double SlicedLayout::step()
{
    QAbstractTextDocumentLayout& layout = *m_text.documentLayout();
    QElapsedTimer clock;
    clock.start();
    while (m_next.isValid() && clock.elapsed() < kSliceMs) {
        for (int i = 0; i < kBlocksAtATime && m_next.isValid(); ++i, ++m_laidOut)
            m_next = m_next.next();
        // Lays the text out up to the end of the block before it.
        layout.blockBoundingRect(m_next.isValid() ? m_next.previous() : m_text.lastBlock());
    }
    if (m_next.isValid())
        return static_cast<double>(m_laidOut) / m_text.blockCount();
    layout.documentSize(); // what may follow the last block: the end of a table, the frame's bottom
    return 1;
}

bool SlicedLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text.documentLayout() && event->type() == QEvent::Timer)
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace editor
