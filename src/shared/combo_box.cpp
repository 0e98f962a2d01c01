#include "shared/combo_box.h"

qint64 GetComboSelectedId(const QComboBox& combo)
{
    return combo.currentData().toLongLong();
}

bool SelectComboItemById(QComboBox& combo, qint64 id, const QString& text)
{
    int index = combo.findData(id);
    if (index < 0 && id != 0 && !text.isEmpty()) {
        combo.addItem(text, id);
        index = combo.findData(id);
    }
    combo.setCurrentIndex(index);
    if (combo.isEditable())
        combo.setEditText(
            combo.itemText(index)); // typing does not move the index, so setting it may not either
    return index >= 0;
}

IdOrText GetComboIdOrText(const QComboBox& combo)
{
    // Of several items with one text, the selected one is meant.
    if (combo.currentIndex() >= 0 && combo.itemText(combo.currentIndex()) == combo.currentText())
        return {GetComboSelectedId(combo)};
    const QString typed = combo.currentText().trimmed();
    const int index = combo.findText(typed, Qt::MatchFixedString);
    return index >= 0 ? IdOrText{combo.itemData(index).toLongLong()} : IdOrText{0, typed};
}
