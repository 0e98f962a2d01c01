#pragma once

// Combo boxes whose items stand for rows keep the row's 64-bit ID as the item's data.

#include <QComboBox>

/// 0 when nothing is selected.
qint64 GetComboSelectedId(const QComboBox& combo);

/// Selects the item with that ID. When there is none it adds one under `text`, so that a record still shows a
/// value which the list no longer offers; without a text or an ID it clears the selection and answers false.
bool SelectComboItemById(QComboBox& combo, qint64 id, const QString& text = {});

struct IdOrText {
    qint64 id = 0;
    QString text; ///< what was typed, when it is no item in any letter case
};

IdOrText GetComboIdOrText(const QComboBox& combo);
