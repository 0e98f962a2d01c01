#pragma once

#include "shared/grid/record.h"

#include <QPointer>
#include <QStyledItemDelegate>

class CReportControl;
class CReportPaintManager;
class QLineEdit;

/// Edits a grid's cells: the in-place editor "cellEditor", the list "cellChoices" and the calendar.
/// An editor is closed before its item and the grid's owner hear of the text, so they may refill the grid.
class GridDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    GridDelegate(CReportControl& grid, const CReportPaintManager& paintManager);

    QLineEdit* editor() const;
    void commit();
    /// Also closes a list or a calendar.
    void cancel();
    /// `rect` is the cell's, in the viewport.
    void dropDown(const GridCell& cell, const QRect& rect);

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override;
    // Texts go between editor and item, past the model.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

signals:
    void edited(const GridCell& cell, const QString& text);
    /// A key that ended the edit and now is the grid's to act on.
    void keyPassed(QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Edit {
        QPointer<QLineEdit> editor;
        GridCell cell;
        QString firstText;
    };

    Edit close();
    bool handleKey(QKeyEvent& event);
    void acceptText(const GridCell& cell, const QString& text);
    void showChoices(const GridCell& cell, const QRect& rect);
    void showCalendar(const GridCell& cell, const QRect& rect);

    CReportControl& m_grid;
    const CReportPaintManager& m_paintManager;
    mutable Edit m_edit;
    QPointer<QWidget> m_popup;
};

/// F4 or Alt+Down.
bool pressesCellButton(const QKeyEvent& event);
