#pragma once

#include "shared/picture.h"
#include "valuation/act/list_page.h"

#include <QHash>

/// "Фотографии": the pictures of the act, each with a description. A picture is read from its file when it
/// is chosen and kept in memory until the act is stored; stored ones are read from the database once.
class CAktPropertyPage4 final : public ActListPage {
    Q_OBJECT

public:
    explicit CAktPropertyPage4(ActSheet& sheet);

private:
    enum Column { Status, Picture, Description };

    bool canChangeList() const override { return true; }
    /// The stored pictures of the act that are not decoded yet.
    void ReadLists(bool first) override;
    void fill() override;
    void OnAdd() override;
    void OnRemove() override;
    void OnEdited(const GridCell& cell, const QString& text);
    /// What the row shows; empty when there is no picture.
    CPicture pictureOf(const __AKTS_PHOTOS& photo);

    CReportControl* m_grid;
    // Decoded once, and kept while their rows are in the act.
    QHash<qint64, CPicture> m_stored;
    QHash<const __AKTS_PHOTOS*, CPicture> m_chosen;
};
