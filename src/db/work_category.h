#pragma once

#include <QString>

enum class WorkCategory { None = 0, Replacement = 1, Repair = 2, Removal = 3, Inspection = 4, Painting = 5 };

inline constexpr WorkCategory kWorkCategories[] = {WorkCategory::Replacement, WorkCategory::Repair,
                                                   WorkCategory::Removal, WorkCategory::Inspection,
                                                   WorkCategory::Painting};

QString workCategoryName(WorkCategory category);
WorkCategory categoryOfWorkCode(int code);

/// The caller holds `WorksNumCache`.
WorkCategory GetWorkCategory(qint64 worksNumId);
/// SQL, without a joiner, that keeps the rows whose WORKS_NUM_ID is of the category (not `None`).
QString GetWorkCategoryCondition(WorkCategory category);
