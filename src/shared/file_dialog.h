#pragma once

#include <QFileDialog>

#include <optional>

/// The dialog in which both programs ask for a file or a folder; the desktop's own where it has one.
class CFileDialogEx : public QFileDialog {
    Q_OBJECT

public:
    enum class Kind { Open, Save, Folder };

    /// `filter` is in Qt's form, "Базы (*.fdb);;Все файлы (*)". `path` is the folder to start in or the file
    /// to offer. A name typed for saving without an extension gets `defaultExtension`, given without a dot.
    explicit CFileDialogEx(Kind kind, const QString& filter = {}, const QString& path = {},
                           QWidget* parent = nullptr, const QString& defaultExtension = {});

    /// Runs the dialog: the chosen path, or none when it was cancelled.
    std::optional<QString> DoModal();
};
