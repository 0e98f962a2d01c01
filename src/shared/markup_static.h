/*
 * Declares a widget that keeps one parsed markup and answers layout questions from it.
 */
#pragma once

#include "shared/markup.h"

#include <QWidget>

/// A label that shows `Markup`.
class CMarkupStatic : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString plainText READ plainText)

public:
    explicit CMarkupStatic(const QString& markupText = {}, QWidget* parent = nullptr);

    // Replaces the whole markup, and with it the accessible name and the size hints.
    void SetMarkupText(const QString& markupText);
    QString plainText() const { return m_markup.plainText(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // True only if wrapping changes the size.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Markup m_markup;
};
