#pragma once

#include "shared/button_edit.h"
#include "shared/file_dialog.h"

/// A path that is typed, or chosen through the button "browse". A choice counts as the user's editing:
/// `textEdited` is emitted.
class CBrowseEdit : public ButtonEdit {
    Q_OBJECT

public:
    using Kind = CFileDialogEx::Kind;

    /// `filter` is in Qt's form, "Базы (*.fdb);;Все файлы (*)".
    explicit CBrowseEdit(Kind kind, QString filter = {}, QWidget* parent = nullptr);

    /// Where the dialog starts while the text leads to no existing folder.
    void setInitialFolder(const QString& folder) { m_initialFolder = folder; }
    void setDefaultExtension(const QString& extension) { m_defaultExtension = extension; }

private:
    void browse();

    Kind m_kind;
    QString m_filter;
    QString m_initialFolder;
    QString m_defaultExtension;
};
