#pragma once

#include <QWidget>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace editor {

/// "Поля с данными": the fields of the template's type with their markers, and a search for them. A double
/// click on a field asks to insert its marker.
class CPaneFields final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHistory = 10;

    explicit CPaneFields(int templateType, QWidget* parent = nullptr);

    QTreeWidget& list() { return *m_list; }
    QComboBox& searchBox() { return *m_search; }

    /// "Искать далее": from the row after the current one, without wrapping round. False, with a beep,
    /// when nothing more matches.
    bool FindNextField(const QString& text);

signals:
    void insertField(int number);

private:
    void remember(const QString& text);

    QComboBox* m_search;
    QTreeWidget* m_list;
};

} // namespace editor
