#pragma once

#include <QByteArray>

#include <optional>

#include "db/records.h"
#include "db/tables/part_groups.h"
#include "db/tables/vehicles.h"
#include "shared/help_dialog.h"
#include "shell/worker_runner.h"

class CBrowseGrSub;
class CPicture;
class CGrSubWnd;
class PictureView;
class QDockWidget;
class QFormLayout;
class QLabel;
class QMainWindow;

/// A picture of the catalogue as stored, decoded from memory; none without one.
CPicture StoredPicture(const std::optional<QByteArray>& bytes);

/// What the works and parts selections share: the vehicle with its picture, the part groups in a pane, room
/// for panes beside the search, and a search that runs on a worker thread while the program keeps painting.
class CCatalogueSelectDlg : public CHelpDlg {
    Q_OBJECT

public:
    ~CCatalogueSelectDlg() override;

    bool isSearching() const { return m_runner.isRunning(); }

protected:
    CCatalogueSelectDlg(DialogId id, qint64 modModId, QWidget* parent);

    /// On the worker, inside a transaction: the modification, its model's name, its part groups and picture.
    void readVehicle(std::optional<QByteArray>& picture);
    /// Then on the window's thread.
    void showVehicle(const std::optional<QByteArray>& picture);
    /// The search and the grid; the panes go round it.
    void setCentral(QWidget* central);
    QDockWidget* addPane(const char* name, const QString& title, QWidget* content, Qt::DockWidgetArea area);
    /// The row of the group edit and the button that clears it.
    QWidget* groupRow();
    /// "Модель: …" above the picture.
    QWidget* vehicleBox();
    /// The box "Поиск": the vehicle, the fields, and the buttons in a column.
    QWidget* searchGroup(QFormLayout* fields, std::initializer_list<QWidget*> buttons);

    /// `work` runs on the worker with the session to itself; `done` on the GUI thread afterwards.
    void startSearch(std::function<void()> work, std::function<void()> done);
    /// Selects on the worker; then `found` receives the rows, none after an error, and `fill` runs.
    template <class TableClass>
    void searchInto(std::shared_ptr<TableClass> table, CVectorOfPtr<typename TableClass::Row>& found,
                    std::function<void()> fill)
    {
        startSearch(
            [table] {
                CTransactionGuard guard(fb::Access::Read);
                if (!DbSelect(*table) || !guard.commit())
                    table->Rows.Clear();
            },
            [table, &found, fill = std::move(fill)] {
                found = std::move(table->Rows);
                fill();
            });
    }
    /// For the destructor of a dialog whose members the search writes.
    void waitForSearch() { m_runner.wait(); }

    const __MOD_MOD& modification() const { return m_modification; }
    const QString& modelName() const { return m_modelName; }
    /// NUM_GR of the chosen group; empty for all.
    const QString& groupNumber() const { return m_groupNumber; }
    QMainWindow& host() const { return *m_host; }

private:
    void showGroupsPane();
    void chooseGroup(const __GROUPS_SUB* group);

    __MOD_MOD m_modification;
    QString m_modelName;
    CVectorOfPtr<__GROUPS_SUB> m_groups;
    QString m_groupNumber;

    QMainWindow* m_host;
    PictureView* m_picture;
    QLabel* m_model;
    CBrowseGrSub* m_groupEdit;
    CGrSubWnd* m_browser;
    QDockWidget* m_groupsPane;
    WorkerRunner m_runner;
    std::function<void()> m_done;
};
