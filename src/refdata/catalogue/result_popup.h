#pragma once

#include "documents/work_adding.h"

#include <QFrame>

/// A note that rises at the corner of its window for a few seconds and closes by itself or on a click: the
/// parts that adding a work looked up, or that the materials were updated.
class ResultPopup final : public QFrame {
    Q_OBJECT

public:
    /// "Заменяемые детали" with a line for each part or work; names are plain text.
    static ResultPopup* replacedParts(const QList<ReplacedPartLine>& lines, QWidget& owner);
    /// "Список материалов обновлен".
    static ResultPopup* materialsUpdated(QWidget& owner);

    /// At the owner's right, clear above `buttons` (a button of the owner's lowest row, which must stay in
    /// sight and within reach), and above `below` when that is given.
    void showAbove(const QWidget& buttons, const ResultPopup* below = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    ResultPopup(const char* name, const QString& title, const QIcon& icon, QWidget& owner);

    QWidget& m_owner;
};
