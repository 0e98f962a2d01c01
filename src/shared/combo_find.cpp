#include "shared/combo_find.h"

#include "common/text.h"
#include "platform/profile.h"

#include <QCompleter>

namespace {

constexpr int kMaxHistory = 20;
constexpr int kWidthInCharacters = 20;

} // namespace

CComboFind::CComboFind(const QString& section, int entryNumber, QWidget* parent)
    : QComboBox(parent),
      m_profileKey((section.isEmpty() ? "ComboFind" : section) + "/ComboFind" + QString::number(entryNumber))
{
    setEditable(true);
    setInsertPolicy(NoInsert);
    // Offered in another letter case, an entry would take the place of the letters typed: on Enter the box
    // chooses the entry that the completer matches.
    completer()->setCaseSensitivity(Qt::CaseSensitive);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon); // not by the longest text ever searched for
    setMinimumContentsLength(kWidthInCharacters);
    addItems(SplitText(Profile().text(m_profileKey), u"\n").mid(0, kMaxHistory));
    setCurrentIndex(-1);
}

void CComboFind::RememberText()
{
    const QString text = currentText();
    if (text.isEmpty() || findText(text, Qt::MatchStartsWith) >= 0)
        return;

    const QSignalBlocker quiet(this); // the text stays what it is
    insertItem(0, text);
    setCurrentIndex(0);
    removeItem(kMaxHistory);

    QString history;
    for (int i = 0; i < count(); ++i)
        history += itemText(i) + '\n';
    Profile().setValue(m_profileKey, history);
}
