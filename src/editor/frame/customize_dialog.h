#pragma once

#include "editor/frame/editor_commands.h"

#include <QDialog>

#include <map>

class QCheckBox;
class QKeySequenceEdit;
class QListWidget;
class QTabWidget;

namespace editor {

/// What the user chose for the quick access bar, the keys and the ribbon.
struct Customization {
    QList<EditorCommand> quickAccess;
    bool quickAccessBelow = false;
    bool ribbonMinimized = false;
    std::map<EditorCommand, QKeySequence> shortcuts;
};

/// "Настройка": the quick access bar, the keyboard and the options.
class CCustomizeDlg final : public QDialog {
    Q_OBJECT

public:
    CCustomizeDlg(const Customization& current, const std::map<EditorCommand, QAction*>& actions,
                  QWidget* parent);

    void showPage(int index);
    Customization result() const;

private:
    void fillQuickAccess();

    const std::map<EditorCommand, QAction*>& m_actions;
    Customization m_result;
    QTabWidget* m_pages;
    QListWidget* m_available;
    QListWidget* m_chosen;
    QCheckBox* m_below;
    QListWidget* m_keyCommands;
    QKeySequenceEdit* m_key;
    QCheckBox* m_minimized;
};

} // namespace editor
