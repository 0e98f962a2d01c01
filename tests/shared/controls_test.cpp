/*
 * Drives the shared input controls with simulated clicks, keys, dialogs and pastes, and checks the
 * text, state and signals that come of it. The check tree tests share a fixture that shows a tree
 * of four items; the other tests build their controls on the spot. The search combos keep their
 * history in the profile under a name and a number, so a second combo with the same pair reads
 * what the first one stored, and the two combo tests use different numbers.
 */
#include "platform/profile.h"
#include "shared/browse_edit.h"
#include "shared/check_tree.h"
#include "shared/combo_find.h"
#include "shared/date_picker.h"
#include "shared/expander.h"
#include "shared/icon_button.h"
#include "shared/icons.h"
#include "shared/link_label.h"
#include "shared/number_validator.h"
#include "shared/skin.h"

#include "support/paths.h"
#include "support/testing.h"
#include "support/windows.h"

#include <QClipboard>
#include <QFormLayout>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using testing::ElementsAre;
using testing::IsEmpty;
using enum CCheckTreeCtrl::CheckState;

namespace {

class CheckTree : public testing::Test {
protected:
    // Cut to 32 bits this is 1, the id of the other leaf, so an id narrowed on its way through the
    // tree would be mistaken for it.
    static constexpr qint64 kLargeId = (qint64(1) << 32) + 1;

    CheckTree()
    {
        applySkin();
        tree.SetItemId(sedan, kLargeId);
        tree.SetItemId(estate, 1);
        tree.expandAll();
        present(tree);
    }

    void clickAt(const QTreeWidgetItem* item, int x)
    {
        const QRect row = tree.visualItemRect(item);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, {row.left() + x, row.center().y()});
    }

    void clickBox(const QTreeWidgetItem* item) { clickAt(item, 9); }

    // The tree comes first, and each parent before its children, because the initialisers below
    // run in the order of declaration.
    CCheckTreeCtrl tree;
    QTreeWidgetItem* maker = tree.InsertCheckItem("Завод");
    QTreeWidgetItem* model = tree.InsertCheckItem("Модель", maker);
    QTreeWidgetItem* sedan = tree.InsertCheckItem("Седан", model);
    QTreeWidgetItem* estate = tree.InsertCheckItem("Универсал", model);
};

} // namespace

TEST_F(CheckTree, TogglesByBoxOrSpaceAndTellsFirst)
{
    // Each pair holds the state the tree still reports during the signal and the state announced.
    // Unchecked with Checked proves that listeners hear of a change before it is made.
    std::vector<std::pair<CCheckTreeCtrl::CheckState, CCheckTreeCtrl::CheckState>> changes;
    QObject::connect(&tree, &CCheckTreeCtrl::checkStateChanging,
                     [&](auto* item, auto state) { changes.emplace_back(tree.GetCheckState(item), state); });
    clickBox(sedan);
    EXPECT_THAT(tree.GetCheckedIds(), ElementsAre(kLargeId));
    EXPECT_TRUE(sedan->font(0).bold());
    EXPECT_EQ(tree.GetCheckState(model), Unchecked);

    clickAt(sedan, 40); // on the text: selects only
    // The click on the text made this item current, and Space toggles the current item: the box
    // ticked above is cleared again.
    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_FALSE(sedan->font(0).bold());

    tree.setReadOnly(true);
    clickBox(estate);
    QTest::keyClick(&tree, Qt::Key_Space);
    EXPECT_THAT(tree.GetCheckedIds(), IsEmpty());
    EXPECT_THAT(changes, ElementsAre(std::pair(Unchecked, Checked), std::pair(Checked, Unchecked)));
}

TEST_F(CheckTree, PassesAToggleAllTheWayDownAndOneLevelUp)
{
    tree.SetAutoCheckParent(true);
    clickBox(maker);
    EXPECT_THAT(tree.GetCheckedIds(), ElementsAre(kLargeId, 1));

    // One of the two leaves is now clear, which makes their parent Mixed. The maker stands two
    // levels above the click and stays Checked, until the click on the model, one level below it.
    clickBox(sedan);
    EXPECT_EQ(tree.GetCheckState(model), Mixed);
    EXPECT_EQ(tree.GetCheckState(maker), Checked);
    screenshot(tree, "check_tree");

    clickBox(model);
    EXPECT_THAT(tree.GetCheckedIds(), IsEmpty());
    EXPECT_EQ(tree.GetCheckState(maker), Unchecked);
}

TEST_F(CheckTree, FindsByIdAndDepth)
{
    EXPECT_EQ(tree.FindItemById(1), estate);
    // Three items come to share the id 1. Without a depth the search gives the maker, though it
    // got the id last; at depth 2 both leaves match and the earlier holder wins over the one
    // higher in the tree. Depth 1 has just the model, without that id, and depth 3 is empty.
    tree.SetItemId(sedan, 1);
    tree.SetItemId(maker, 1);
    EXPECT_EQ(tree.FindItemById(1), maker);
    EXPECT_EQ(tree.FindItemById(1, 2), estate) << "it had the id first";
    EXPECT_EQ(tree.FindItemById(1, 1), nullptr);
    EXPECT_EQ(tree.FindItemById(1, 3), nullptr);
    // The lookup must forget the items along with the tree, or it would return a pointer to a
    // deleted one.
    tree.clear();
    EXPECT_EQ(tree.FindItemById(1), nullptr);
}

TEST(ComboFind, RemembersTheLastTwentyNewTexts)
{
    CComboFind combo("CPartsSelectDlg", 1094);
    const auto search = [&](const QString& text) {
        combo.setEditText(text);
        combo.RememberText();
        EXPECT_EQ(combo.currentText(), text);
    };
    // The second text is the beginning of the first but for case, so it isn't new, and the empty
    // one is skipped. The last stands at the end of the first, not at its beginning, so it is
    // remembered, ahead of the older one.
    for (const char* text : {"Бампер передний", "бампер", "", "передний"})
        search(text);
    EXPECT_EQ(Profile().text("CPartsSelectDlg/ComboFind1094"), "передний\nБампер передний\n");

    // Texts 25 down to 6 fill the twenty places, newest first, so the last index, 19, holds 6 and
    // the two texts from before are pushed out.
    for (int i = 1; i <= 25; ++i)
        search(QString("Фара %1.").arg(i));
    CComboFind later("CPartsSelectDlg", 1094);
    EXPECT_EQ(later.count(), 20);
    EXPECT_EQ(later.itemText(19), "Фара 6.");
    EXPECT_EQ(later.currentText(), "");
    present(later);
    typeKeys(later, "Фара 7");
    EXPECT_EQ(later.currentText(), "Фара 7.");
}

TEST(ComboFind, CompletesWithoutChangingTheLettersTyped)
{
    Profile().setValue("CPartsSelectDlg/ComboFind1095", "ФАРА ПЕРЕДНЯЯ\n");
    CComboFind combo("CPartsSelectDlg", 1095);
    present(combo);
    // The stored text matches but for case: neither typing nor Enter may put its capitals in place
    // of the letters typed. Capitals typed as stored are completed.
    typeKeys(combo, "фара");
    EXPECT_EQ(combo.currentText(), "фара");
    typeKeys(combo, "\n");
    EXPECT_EQ(combo.currentText(), "фара");
    combo.setEditText({});
    typeKeys(combo, "ФАР");
    EXPECT_EQ(combo.currentText(), "ФАРА ПЕРЕДНЯЯ");
}

TEST(BrowseEdit, TakesWhatIsChosenInTheDialog)
{
    using Kind = CBrowseEdit::Kind;
    QDir(scratchPath({})).mkdir("backups");
    writeScratchFile("old.fbk", "backup");
    const std::tuple<Kind, QString, QString> cases[] = {{Kind::Open, "old.fbk", "old.fbk"},
                                                        {Kind::Save, "new", "new.fbk"},
                                                        {Kind::Folder, "backups", "backups"}};

    for (const auto& [kind, typed, chosen] : cases) {
        CBrowseEdit edit(kind, "Резервная копия БД (*.fbk)");
        edit.setInitialFolder(scratchPath({}));
        edit.setDefaultExtension("fbk");
        edit.setText("alias");
        present(edit);
        // QLineEdit emits textEdited for a user's edits and not for setText, so a count of one
        // shows that the chosen path passes as an edit and the cancelled dialog does not.
        const QSignalSpy edited(&edit, &QLineEdit::textEdited);
        const auto browse = [&] { click(edit, "browse"); };

        inModalWindow(browse, [](QWidget& dialog) { dialog.close(); });
        EXPECT_EQ(edit.text(), "alias");
        inModalWindow(browse,
                      [input = typed + '\n'](QWidget& dialog) { type(dialog, "fileNameEdit", input); });
        EXPECT_EQ(edit.text(), scratchPath(chosen));
        EXPECT_EQ(edited.count(), 1);
    }
}

TEST(Controls, LinkAndExpanderTakeTheKeyboardFromADialog)
{
    applySkin();
    // The dialog's layout makes the controls below its children. Those on the stack are declared
    // after it, so they are destroyed first and it doesn't try to delete them.
    QDialog dialog;
    LinkLabel link("Рога & копыта");
    CDatePickerCombo date;
    CDatePickerCombo month;
    CDatePickerCombo mistyped;
    auto* addresses = new QTreeView;
    CExpandCtrl expander("Скрыть список адресов", "Показать список адресов", addresses);
    date.SetDate({2010, 12, 28});
    date.setReadOnly(true);
    month.setMonthOnly(true);
    month.SetDate({2008, 9, 1});

    auto* dates = new QHBoxLayout;
    for (QWidget* picker : {&date, &month, &mistyped})
        dates->addWidget(picker);
    dates->addStretch();
    auto* search = new QHBoxLayout;
    search->addWidget(new CComboFind({}, 1), 1);
    search->addWidget(new CIconButton(namedIcon("edit-find")));
    search->addWidget(new CIconButton(namedIcon("list-add"), "Добавить"));
    auto* ok = new QPushButton("ОК");
    // An Enter that a control let through could press this button and close the dialog, which the
    // visibility check further down would show.
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* form = new QFormLayout(&dialog);
    form->addRow(&link, new CBrowseEdit(CBrowseEdit::Kind::Folder));
    form->addRow("Даты", dates);
    form->addRow("Поиск", search);
    form->addRow(&expander);
    form->addRow(ok);
    present(dialog);

    const QSignalSpy followed(&link, &LinkLabel::clicked);
    typeKeys(link, "\n");
    EXPECT_EQ(followed.count(), 1);
    EXPECT_TRUE(link.shortcut().isEmpty());

    const QSignalSpy changed(&expander, &CExpandCtrl::expandedChanged);
    EXPECT_FALSE(addresses->isVisible());
    typeKeys(control(dialog, "expander"), " ");
    EXPECT_TRUE(addresses->isVisible());
    EXPECT_EQ(textOf(dialog, "expander"), "Скрыть список адресов");
    expander.setExpanded(false);
    EXPECT_EQ(changed, (QList<QVariantList>{{true}, {false}}));
    EXPECT_TRUE(dialog.isVisible());

    mistyped.setFocus();
    typeKeys(mistyped, "31.02.2010");
    link.setFocus();
    screenshot(dialog, "controls");
}

TEST(NumberInput, KeepsTheDecimalsOfItsFieldAndReadsPastedGroups)
{
    applySkin();
    QLineEdit money;
    money.setValidator(new NumberValidator(&money, kMoneyDecimals));
    present(money);

    // Typed, a second decimal mark and a third decimal are refused, and the field says why.
    typeKeys(money, "1.23");
    EXPECT_EQ(money.text(), "1,23");
    typeKeys(money, ",");
    EXPECT_EQ(money.text(), "1,23");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Десятичная запятая уже есть.");
    typeKeys(money, "4");
    EXPECT_EQ(money.text(), "1,23");
    EXPECT_EQ(QToolTip::text(), "После запятой не больше 2 знаков.");

    // Pasted, over what is there, as other programs write a thousand and more.
    const std::pair<QString, QString> pasted[] = {
        {"1.234,56", "1234,56"},
        {"1,234.56", "1234,56"},
        {"1 234,56", "1 234,56"},
        {"1\u00A0234,5", "1\u00A0234,5"},
        {"1,234,567.89", "1234567,89"},
        {"-1.234.567", "-1234567"},
        {"12.5", "12,5"},
    };
    // With both marks present the last is the decimal one and the other is dropped; a mark that
    // repeats separates groups, so -1.234.567 has no decimals. Spaces stay as pasted. The old text
    // is selected so that the paste replaces it whole.
    for (const auto& [text, shown] : pasted) {
        money.setText("1234");
        money.selectAll();
        QGuiApplication::clipboard()->setText(text);
        money.paste();
        EXPECT_EQ(money.text(), shown) << text.toStdString();
    }
    // A single mark is decimal, and three decimals are more than money keeps: the paste is refused.
    money.selectAll();
    QGuiApplication::clipboard()->setText("1,234");
    money.paste();
    EXPECT_EQ(money.text(), "12,5");
}
