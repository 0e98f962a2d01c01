#pragma once

#include "db/tables/parts.h"
#include "refdata/catalogue/catalogue_lists.h"
#include "refdata/prices/price_list_window.h"

#include <set>
#include <unordered_map>

class CCheckTreeCtrl;
class QLineEdit;

/// "Стоимость деталей": parts looked up by number, name and the modifications they fit, with their prices in
/// one currency. Parts and prices are changed in the part editor, which stores them itself; this window holds
/// only the deletions of the user's parts until "Сохранить".
class CCostPartsDlg final : public CPriceListDlg {
    Q_OBJECT

public:
    explicit CCostPartsDlg(QWidget* parent);
    ~CCostPartsDlg() override;

private:
    QWidget* searchGroup();
    QWidget* partsGroup();
    void loadLists();
    void FillTree();
    void OnSearch();
    void SetUpGrid();
    /// A part not read yet is shown blank, and read after the paint.
    std::unique_ptr<CListRecord> makeRecord(int row);
    /// Up to a couple of screens of the parts around `row` that are not read yet, from a little above it.
    _PARTS partsToRead(int row) const;
    /// Keeps what `read` found, and a blank part for each asked for that is gone.
    void keepRead(const _PARTS& read);
    /// Reads the parts around those on the screen on the worker, when some are not read, then draws the grid
    /// again.
    void readWanted();
    __PARTS* cachedPart(int row);
    __PARTS* focusedPart();
    void updateButtons();
    void OnCurrencyChanged() override;
    void OnAdd();
    void OnDelete();
    void OnModify();

    bool HasChanges() const override { return !m_deleted.empty(); }
    bool SaveChanges() override;
    void DropChanges() override;

    VehicleLists m_vehicles;
    std::vector<qint64> m_found; ///< the parts of the last search, in the database's order
    std::unordered_map<qint64, __PARTS> m_cache;
    std::set<qint64> m_deleted;
    bool m_readWanted = false; ///< a part was shown blank since the last read
    bool m_reading = false;    ///< the worker reads for this window
    bool m_readFailed = false; ///< asks again only once the user scrolls or searches

    CCheckTreeCtrl* m_tree;
    PartNumberEdits m_edits;
    QLineEdit* m_name;
    CReportControl* m_grid;
    QPushButton* m_delete = nullptr;
};

/// The window of the ribbon's "Детали", one for the main frame.
void ShowCostPartsDlg();
