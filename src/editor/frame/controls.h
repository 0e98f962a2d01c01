#pragma once

// The ribbon's own controls: the boxes of the font, the indents and the spacing, and the mini toolbar.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFrame>

#include <functional>

namespace editor {

/// A length typed or stepped with the arrows. What it shows comes from outside; Enter and each step hand
/// the new value in twips to `applied`.
class StepBox final : public QAbstractSpinBox {
    Q_OBJECT

public:
    /// `parse` gives 0 for a text that it cannot read.
    StepBox(std::function<int(const QString&)> parse, int step);

    /// Unless the user is typing in it.
    void show(const QString& text);
    void stepBy(int steps) override;

signals:
    void applied(int twips);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::function<int(const QString&)> m_parse;
    int m_step;
    bool m_typed = false; ///< the text is the user's, not yet applied
};

/// The faces of the system, under "Recently Used Fonts" and "All Fonts", each in its own face.
QComboBox* createFontFaceBox(int width);
QComboBox* createFontSizeBox(int width);
/// Unless the user is typing in it.
void showInBox(QComboBox& box, const QString& text);

/// The small bar over a selection: font, size, bold, italic, alignment, bullets.
class MiniToolbar final : public QFrame {
    Q_OBJECT

public:
    MiniToolbar(QComboBox* face, QComboBox* size, const QList<QAction*>& actions, QWidget* parent);

    /// Its lower left corner at the point, within the screen. A click anywhere else puts it away.
    void popUp(QPoint screenPoint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

/// Where a context menu of that size opens at the point: below and to the right of it, or above or to the
/// left where the screen has no room. The mini toolbar stands on its top.
QPoint contextMenuPlace(QPoint point, QSize menu, const QRect& screen);

} // namespace editor
