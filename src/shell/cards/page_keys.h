#pragma once

#include <QObject>

class QTabWidget;

/// Ctrl+Tab and Ctrl+Shift+Tab go to the next and the previous page of a card from anywhere in it, round
/// from the last to the first, as in office programs; so do Ctrl+PgDn and Ctrl+PgUp, except in a field that
/// pages with them itself, a grid say. A drop-down list never takes them for a change of its value.
class PageKeys final : public QObject {
public:
    /// Watches the keys of the application for the window of `pages`, while it lives; a child of `pages`.
    explicit PageKeys(QTabWidget& pages);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void turn(int step);

    QTabWidget& m_pages;
};
