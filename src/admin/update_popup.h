#pragma once

#include <QFrame>

struct AvailableUpdate;

/// The notice in the corner of the main window that newer versions are published: it stays for 15 seconds
/// and deletes itself when it closes. The published values are shown as plain text.
class UpdatePopup final : public QFrame {
public:
    UpdatePopup(const AvailableUpdate& update, QWidget& mainWindow);

    /// At the bottom right of the main window.
    void showInCorner();

private:
    QWidget& m_mainWindow;
};
