#pragma once

#include <QObject>
#include <QTextBlock>

class QTextDocument;

namespace editor {

/// Lays a document out whole on this thread, a slice at a time, so that the event loop can turn between the
/// slices. Made before the document is given its width; nothing paints the document until the layout is done,
/// since a paint lays it out down to what it shows in the layout's own steps. While this lives, the
/// document's layout goes on only by `step`: its own steps, which it takes on a timer as the loop turns, grow
/// slower and slower on a text taller than about 8 million pixels (some 7,000 pages), to minutes in all.
class SlicedLayout : public QObject {
public:
    explicit SlicedLayout(QTextDocument& text);
    ~SlicedLayout() override;
    Q_DISABLE_COPY_MOVE(SlicedLayout)

    /// Lays out the blocks that follow for some tens of milliseconds; gives the share of the blocks laid out,
    /// 1 once the whole document is.
    double step();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextDocument& m_text;
    QTextBlock m_next; ///< the first block not yet laid out
    int m_laidOut = 0; ///< blocks
};

} // namespace editor
