/*
 * Sets up Qt's file dialog for opening, saving or choosing a folder, and returns the choice as an
 * optional path.
 */
#include "shared/file_dialog.h"

CFileDialogEx::CFileDialogEx(Kind kind, const QString& filter, const QString& path, QWidget* parent,
                             const QString& defaultExtension)
    : QFileDialog(parent, {}, path, filter)
{
    setObjectName("fileDialog");
    switch (kind) {
    case Kind::Open:
        setWindowTitle("Открыть");
        setFileMode(ExistingFile);
        break;
    case Kind::Save:
        setWindowTitle("Сохранить как");
        // The file mode stays at Qt's default, which accepts names of files that do not exist yet.
        setAcceptMode(AcceptSave);
        setDefaultSuffix(defaultExtension);
        break;
    case Kind::Folder:
        setWindowTitle("Выбор папки");
        setFileMode(Directory);
        setOption(ShowDirsOnly);
        break;
    }
}

std::optional<QString> CFileDialogEx::DoModal()
{
    if (exec() != Accepted || selectedFiles().isEmpty())
        return std::nullopt;
    // Qt gives paths with forward slashes; callers get the platform's own separators.
    return QDir::toNativeSeparators(selectedFiles().constFirst());
}
