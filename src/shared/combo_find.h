#pragma once

#include <QComboBox>

/// A search field that offers, and completes from, the last twenty texts this user has searched for.
class CComboFind : public QComboBox {
    Q_OBJECT

public:
    /// The history is the profile entry "ComboFind<entryNumber>" of `section`, by custom the name of the
    /// window's class.
    CComboFind(const QString& section, int entryNumber, QWidget* parent = nullptr);

    /// Puts the text at the top of the history, unless it is empty or an entry begins with it.
    void RememberText();

private:
    QString m_profileKey;
};
