#pragma once

#include "shared/grid/icon.h"

/// An entry of a cell's drop-down list.
struct GridChoice {
    QString text;
    qint64 value = 0;
};
using GridChoices = QList<GridChoice>;

/// Column n of a grid shows item n of each record.
struct CReportColumn {
    QString caption;
    /// Pixels at a font whose digits are 6 wide; it grows with the font, and to fit the caption and figures.
    int width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool autoSize = false; ///< shares the spare width with the others of its kind, in proportion to `width`
    bool sortable = true;
    bool visible = true;
    bool editable = false;
    int maxLength = 0;   ///< of a typed text; 0 for any
    bool button = false; ///< its editable cells have a "…" button, reported by `buttonClicked`
    bool tree = false;   ///< shows the expand buttons and lines of child records
    bool wrap = false;   ///< long texts go on in further lines and make their row higher
    GridIcon icon = GridIcon::None;
    QString markup; ///< drawn in place of the caption; see shared/formula.h
    QString toolTip;
    GridChoices choices; ///< for its combo items
};
