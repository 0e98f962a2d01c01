#pragma once

#include <QPushButton>

/// A button with a small icon. One without a caption is square: give it a tooltip.
class CIconButton : public QPushButton {
    Q_OBJECT

public:
    explicit CIconButton(const QIcon& icon, const QString& caption = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};
