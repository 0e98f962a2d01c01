#pragma once

#include <QAbstractButton>

/// A caption that looks and acts like a hyperlink: the mouse, Space and Enter emit `clicked`.
/// The text is plain, and an ampersand in it is just that.
class LinkLabel : public QAbstractButton {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text = {}, QWidget* parent = nullptr);

    /// Use instead of `setText`, which would make a shortcut of an ampersand.
    void setCaption(const QString& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    virtual bool isUnderlined() const { return true; }

private:
    int textOffset() const;
};
