#pragma once

#include "shared/picture.h"

#include <QDialog>

/// The picture viewer: the picture stretched over the window.
class CImageDlg : public QDialog {
    Q_OBJECT

public:
    CImageDlg(const CPicture& picture, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CPicture m_picture;
};

/// Opens a modeless viewer that lives until the user closes it. It stays in front of `parent`'s window, or of
/// the modal dialog that is running, but outlives them.
CImageDlg* ShowImageDlg(const CPicture& picture, const QString& caption = {}, QWidget* parent = nullptr);
