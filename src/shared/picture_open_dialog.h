#pragma once

#include "shared/file_dialog.h"

class PictureView;

/// Asks for a picture file, with a preview of the selected one.
class CPictureOpenDlg : public CFileDialogEx {
    Q_OBJECT

public:
    explicit CPictureOpenDlg(QWidget* parent = nullptr);

private:
    void preview(const QString& path);

    PictureView* m_preview;
};
