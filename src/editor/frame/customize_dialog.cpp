/*
 * Lets the user edit the quick access bar, the command keys and the ribbon's minimized state, and
 * carries these choices between the frame and the settings. The dialog works on its own copy in
 * m_result, so the frame does not change until the dialog is accepted and apply() runs. Loading
 * goes through the same apply(), so stored and freshly chosen values reach the frame in one way.
 * Saving reads the frame back rather than the dialog, and must therefore come after apply().
 * Commands are stored by their numbers, so changing an enumerator's value orphans what users have
 * saved.
 */
#include "editor/frame/customize_dialog.h"

#include "editor/app/editor_app.h"
#include "editor/frame/main_frame.h"
#include "shared/ribbon.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>

namespace editor {

namespace {

// The first key holds a list of command numbers in bar order. The shortcuts group holds one entry
// per command, with the command's number as the entry's name.
constexpr auto kQuickAccessKey = "CommandBars3/QuickAccess";
constexpr auto kQuickAccessBelowKey = "CommandBars3/QuickAccessBelow";
constexpr auto kRibbonMinimizedKey = "CommandBars3/RibbonMinimized";
constexpr auto kShortcutsGroup = "CommandBars3/Shortcuts";

/// The commands that can be put on the bar or given a key: those that do something.
QList<EditorCommand> offeredCommands()
{
    QList<EditorCommand> commands;
    for (const EditorCommandSpec& spec : editorCommands()) {
        // An empty icon string starts with its terminating zero, so icon[0] is false for it. Bold
        // is offered, FontFace works but has no icon and is left out, and Numbering has an icon
        // but is Disabled and is left out too.
        if (spec.use == CommandUse::Works && spec.icon[0])
            commands << spec.command;
    }
    return commands;
}

// The ampersand that marks a menu mnemonic is stripped, since a list would show it literally. The
// command's number travels in Qt::UserRole for commandOf() to read back. The item has no owner
// until the caller adds it to a list.
QListWidgetItem* itemOf(EditorCommand command, QAction* action)
{
    auto* item = new QListWidgetItem(action->icon(), QString(action->text()).remove('&'));
    item->setData(Qt::UserRole, static_cast<int>(command));
    return item;
}

// The inverse of itemOf(). The item is dereferenced unchecked, so callers test for null first.
EditorCommand commandOf(const QListWidgetItem* item)
{
    return static_cast<EditorCommand>(item->data(Qt::UserRole).toInt());
}

} // namespace

// The action map is kept by reference and must outlive the dialog. The widgets are created without
// a parent and get one when their layouts are installed.
CCustomizeDlg::CCustomizeDlg(const Customization& current, const std::map<EditorCommand, QAction*>& actions,
                             QWidget* parent)
    : QDialog(parent), m_actions(actions), m_result(current), m_pages(new QTabWidget),
      m_available(new QListWidget), m_chosen(new QListWidget),
      m_below(new QCheckBox("Разместить панель быстрого доступа под лентой")), m_keyCommands(new QListWidget),
      m_key(new QKeySequenceEdit), m_minimized(new QCheckBox("Свернуть ленту"))
{
    setObjectName("customizeDialog");
    setWindowTitle("Настройка");
    m_available->setObjectName("availableCommands");
    m_chosen->setObjectName("quickAccessCommands");
    m_below->setObjectName("quickAccessBelow");
    m_keyCommands->setObjectName("keyCommands");
    m_key->setObjectName("commandKey");
    m_minimized->setObjectName("ribbonMinimized");

    // The quick access bar.
    auto* quick = new QWidget;
    auto* quickRows = new QVBoxLayout(quick);
    auto* lists = new QHBoxLayout;
    auto* availableLabel = new QLabel("&Выбрать команды:");
    availableLabel->setBuddy(m_available);
    auto* chosenLabel = new QLabel("&Панель быстрого доступа:");
    chosenLabel->setBuddy(m_chosen);
    auto* left = new QVBoxLayout;
    left->addWidget(availableLabel);
    left->addWidget(m_available);
    auto* right = new QVBoxLayout;
    right->addWidget(chosenLabel);
    right->addWidget(m_chosen);
    auto* middle = new QVBoxLayout;
    const auto button = [](const char* name, const QString& text) {
        auto* pushButton = new QPushButton(text);
        pushButton->setObjectName(name);
        return pushButton;
    };
    QPushButton* add = button("addCommand", "Добавить >>");
    QPushButton* remove = button("removeCommand", "<< Удалить");
    QPushButton* up = button("commandUp", "Выше");
    QPushButton* down = button("commandDown", "Ниже");
    middle->addStretch();
    for (QPushButton* pushButton : {add, remove, up, down})
        middle->addWidget(pushButton);
    middle->addStretch();
    lists->addLayout(left, 1);
    lists->addLayout(middle);
    lists->addLayout(right, 1);
    quickRows->addLayout(lists);
    quickRows->addWidget(m_below);
    // at() throws if the map lacks a command, so each offered command needs an action before the
    // dialog is built.
    for (EditorCommand command : offeredCommands())
        m_available->addItem(itemOf(command, actions.at(command)));
    fillQuickAccess();
    m_below->setChecked(current.quickAccessBelow);
    // A command already on the bar is ignored, so adding makes no duplicates. A new one goes to
    // the end.
    connect(add, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = m_available->currentItem();
            item && !m_result.quickAccess.contains(commandOf(item))) {
            m_result.quickAccess << commandOf(item);
            fillQuickAccess();
        }
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = m_chosen->currentItem()) {
            m_result.quickAccess.removeAll(commandOf(item));
            fillQuickAccess();
        }
    });
    // A row of m_chosen is also an index into m_result.quickAccess, because fillQuickAccess()
    // keeps the order. With three commands, moving row 2 down gives target 3 and is refused. With
    // nothing selected the row is -1, and moving down would give a valid-looking target 0, hence
    // the separate test of row.
    const auto move = [this](int by) {
        const int row = m_chosen->currentRow();
        const int target = row + by;
        if (row < 0 || target < 0 || target >= m_result.quickAccess.size())
            return;
        m_result.quickAccess.move(row, target);
        fillQuickAccess();
        // Refilling the list drops the selection. Restoring it on the moved command lets repeated
        // clicks carry the same one further.
        m_chosen->setCurrentRow(target);
    };
    // The lambda is captured by value because the local one is gone once the constructor returns.
    connect(up, &QPushButton::clicked, this, [move] { move(-1); });
    connect(down, &QPushButton::clicked, this, [move] { move(1); });

    // The keyboard.
    auto* keys = new QWidget;
    auto* keyRows = new QVBoxLayout(keys);
    auto* keyCommandsLabel = new QLabel("&Команды:");
    keyCommandsLabel->setBuddy(m_keyCommands);
    auto* keyLabel = new QLabel("&Сочетание клавиш:");
    keyLabel->setBuddy(m_key);
    keyRows->addWidget(keyCommandsLabel);
    keyRows->addWidget(m_keyCommands);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(keyLabel);
    keyRow->addWidget(m_key, 1);
    QPushButton* assign = button("assignKey", "Назначить");
    QPushButton* clear = button("clearKey", "Удалить");
    keyRow->addWidget(assign);
    keyRow->addWidget(clear);
    keyRows->addLayout(keyRow);
    for (EditorCommand command : offeredCommands())
        m_keyCommands->addItem(itemOf(command, actions.at(command)));
    // A key changed in this dialog wins over the action's own shortcut, which still holds the old
    // value until the choices are applied. The item is null when the list has no current item.
    connect(m_keyCommands, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) {
            const auto chosen = m_result.shortcuts.find(commandOf(item));
            m_key->setKeySequence(chosen != m_result.shortcuts.end()
                                      ? chosen->second
                                      : m_actions.at(commandOf(item))->shortcut());
        }
    });
    connect(assign, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = m_keyCommands->currentItem())
            m_result.shortcuts[commandOf(item)] = m_key->keySequence();
    });
    connect(clear, &QPushButton::clicked, this, [this] {
        if (QListWidgetItem* item = m_keyCommands->currentItem()) {
            // An empty sequence is stored instead of erasing the entry: a missing entry means
            // "unchanged", and the action would keep its key.
            m_result.shortcuts[commandOf(item)] = QKeySequence();
            m_key->clear();
        }
    });

    // The options.
    auto* options = new QWidget;
    auto* optionRows = new QVBoxLayout(options);
    optionRows->addWidget(m_minimized);
    optionRows->addStretch();
    m_minimized->setChecked(current.ribbonMinimized);

    m_pages->addTab(quick, "Панель быстрого доступа");
    m_pages->addTab(keys, "Клавиатура");
    m_pages->addTab(options, "Параметры");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* page = new QVBoxLayout(this);
    page->addWidget(m_pages);
    page->addWidget(buttons);
    resize(620, 440);
}

// clear() deletes the old items, so no pointer to an item of m_chosen may be used after this call.
void CCustomizeDlg::fillQuickAccess()
{
    m_chosen->clear();
    for (EditorCommand command : std::as_const(m_result.quickAccess))
        m_chosen->addItem(itemOf(command, m_actions.at(command)));
}

void CCustomizeDlg::showPage(int index)
{
    // The three tabs have indexes 0 to 2, so 7 opens the last page and -1 the first.
    m_pages->setCurrentIndex(std::clamp(index, 0, m_pages->count() - 1));
}

// The two check boxes are not tracked while the dialog is open; their state is merged into the
// copy here.
Customization CCustomizeDlg::result() const
{
    Customization chosen = m_result;
    chosen.quickAccessBelow = m_below->isChecked();
    chosen.ribbonMinimized = m_minimized->isChecked();
    return chosen;
}

// The frame's part

namespace {

// Only commands listed in the shortcuts are touched; the others keep their keys. The action's
// check mark and the ribbon itself are both set so that they agree.
void apply(CMainFrame& frame, const Customization& chosen)
{
    frame.setQuickAccess(chosen.quickAccess, chosen.quickAccessBelow);
    frame.action(EditorCommand::MinimizeRibbon)->setChecked(chosen.ribbonMinimized);
    frame.ribbon().setMinimized(chosen.ribbonMinimized);
    for (const auto& [command, keys] : chosen.shortcuts)
        frame.action(command)->setShortcut(keys);
}

} // namespace

void CMainFrame::showCustomize(int page)
{
    // The shortcuts start empty, so the result lists only the keys changed in the dialog.
    Customization current{quickAccessCommands(), quickAccessBelow(), m_ribbon->isMinimized(), {}};
    CCustomizeDlg dialog(current, m_actions, this);
    dialog.showPage(page);
    if (dialog.exec() != QDialog::Accepted)
        return;
    apply(*this, dialog.result());
    saveLayout();
}

// Without a saved list the bar keeps the frame's present commands. A saved list replaces them
// entirely, even when it is empty.
void CMainFrame::loadLayout()
{
    const auto settings = editorSettings();
    Customization stored{quickAccessCommands(), quickAccessBelow(), false, {}};
    if (settings->contains(kQuickAccessKey)) {
        stored.quickAccess.clear();
        const QList<EditorCommand> offered = offeredCommands();
        for (const QVariant& id : settings->value(kQuickAccessKey).toList()) {
            const auto command = static_cast<EditorCommand>(id.toInt());
            // Numbers that are unknown or no longer offered are dropped. Text that is not a number
            // becomes 0, which is no command.
            if (offered.contains(command))
                stored.quickAccess << command;
        }
    }
    stored.quickAccessBelow = settings->value(kQuickAccessBelowKey, false).toBool();
    stored.ribbonMinimized = settings->value(kRibbonMinimizedKey, false).toBool();
    settings->beginGroup(kShortcutsGroup);
    for (const QString& key : settings->childKeys()) {
        const auto command = static_cast<EditorCommand>(key.toInt());
        // An entry named "57637" belongs to Paste. Entries without an action are skipped, as
        // apply() looks up an action for each one. An empty value is kept and removes the action's
        // key, so a cleared key stays cleared after a restart.
        if (m_actions.contains(command))
            stored.shortcuts[command] = QKeySequence(settings->value(key).toString());
    }
    settings->endGroup();
    apply(*this, stored);
}

// The keys of all offered commands are written, not just the changed ones. From then on a saved
// key takes precedence over the one an action was created with.
void CMainFrame::saveLayout() const
{
    const auto settings = editorSettings();
    QVariantList ids;
    for (EditorCommand command : quickAccessCommands())
        ids << static_cast<int>(command);
    settings->setValue(kQuickAccessKey, ids);
    settings->setValue(kQuickAccessBelowKey, quickAccessBelow());
    settings->setValue(kRibbonMinimizedKey, m_ribbon->isMinimized());
    settings->beginGroup(kShortcutsGroup);
    for (const auto& [command, item] : m_actions) {
        const EditorCommandSpec& spec = commandSpec(command);
        if (spec.use == CommandUse::Works && spec.icon[0])
            settings->setValue(QString::number(static_cast<int>(command)),
                               item->shortcut().toString(QKeySequence::PortableText));
    }
    settings->endGroup();
}

} // namespace editor
