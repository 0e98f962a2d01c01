#pragma once

#include "documents/navigator.h"
#include "documents/record_lock.h"
#include "shared/help_dialog.h"
#include "shell/cards/card_page.h"
#include "shell/commands.h"

class QBoxLayout;
class QPushButton;
class QTabWidget;

/// A card window: the pages of one record, the list of found records, and the commands that every document
/// has. It holds the row lock of the record being edited. Derive from `CardSheet`, below.
class CCardPropertySheet : public CHelpDlg {
    Q_OBJECT

public:
    ~CCardPropertySheet() override;

    /// Shows the record, or with ID 0 searches for all. Call it once, when the pages are there. False after a
    /// database error, which was shown: the window is not to be shown.
    bool start(qint64 initialId);

    CCardDataItem& item() const { return *m_item; }
    const CCardNavigator& navigator() const { return m_navigator; }

    /// Ends the editing of the record, asking whether to save what was changed. When it answers true the item
    /// holds what is stored, or no stored record at all.
    bool CanLeaveRecord();
    void GoToRecord(int index);
    /// For a page whose content has grown or shrunk.
    void GrowBy(int dx, int dy);

    void reject() override;

    /// Runs `change`, which reads the database into the item, on the worker, with the page held from painting
    /// until the page's own refresh follows.
    void changeItem(const std::function<void()>& change);

protected:
    CCardPropertySheet(Command command, const QString& caption, std::unique_ptr<CCardDataItem> item,
                       QWidget* parent);

    template <class Page, class... Arguments>
    Page& addPage(const QString& caption, Command icon, Arguments&&... arguments)
    {
        auto* page = new Page(std::forward<Arguments>(arguments)...);
        insertPage(page, caption, icon);
        return *page;
    }
    /// A button of the document's own, such as "Отчет", below the common ones.
    QPushButton* addButton(const QString& name, const QString& text, const std::function<void()>& action);

    virtual bool IsModified() const = 0;
    virtual void TakeSnapshot() = 0;
    virtual void OnOpened() {}
    /// Caption and buttons.
    virtual void UpdateState();

    /// Runs something that gives the item another record and, when it answers true, shows that record.
    bool replaceRecord(const std::function<bool()>& replace);
    void OnCreateRecord();

    DialogId helpId() const override { return activePage().helpTopic(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    QPushButton* makeButton(const QString& name, const QString& text, const std::function<void()>& action);
    void resizeToOpen();
    void insertPage(CCardPropertyPage* page, const QString& caption, Command icon);
    CCardPropertyPage& activePage() const;
    void onTabChanged(int index);
    void showFirstPage();
    bool isListShown() const;
    void updateNavigation();
    QPushButton* enterButton() const;

    bool CommitActivePage();
    void RefreshPages();
    bool isLocked(RecordLock::Outcome outcome);
    void lockAgain();
    void dropEdits();
    void navigate(const std::function<void()>& move);

    bool SaveCard();
    void EditCard();
    void DeleteCard();
    bool ConfirmDelete();
    void OnMask();
    void RunSearch();

    std::unique_ptr<CCardDataItem> m_item;
    CCardNavigator m_navigator;
    RecordLock m_lock;
    const QString m_caption;
    const bool m_readOnly;
    bool m_awaitsSearch = false; ///< from "Маска" until "Искать"
    int m_activeIndex = 0;

    QTabWidget* m_tabs = nullptr;
    QBoxLayout* m_ownButtons = nullptr;
    QPushButton *m_create = nullptr, *m_edit = nullptr, *m_delete = nullptr, *m_save = nullptr;
    QPushButton *m_mask = nullptr, *m_search = nullptr;
    QPushButton *m_first = nullptr, *m_previous = nullptr, *m_next = nullptr, *m_last = nullptr;
};

/// The card window of one kind of item; it tells edits by comparing the record with a copy.
template <class Item>
class CardSheet : public CCardPropertySheet {
public:
    Item& item() const { return static_cast<Item&>(CCardPropertySheet::item()); }

protected:
    CardSheet(Command command, const QString& caption, std::unique_ptr<Item> item, QWidget* parent)
        : CCardPropertySheet(command, caption, std::move(item), parent)
    {
    }

    bool IsModified() const override { return item().record != m_snapshot || item().HasChangedRows(); }
    void TakeSnapshot() override { m_snapshot = item().record; }

private:
    typename Item::Record m_snapshot;
};

enum class Opening {
    Modeless, ///< one window for the command, kept by the main frame
    Modal,
};

/// `make` is not called when the modeless window is already open.
void openCard(Command command, qint64 initialId, Opening opening,
              const std::function<std::unique_ptr<CCardPropertySheet>()>& make);
