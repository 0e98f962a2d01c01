#pragma once

// The conditions of the searches in the catalogue of works and parts. Typed texts reach the SQL only as
// literals whose apostrophes are doubled.

#include "db/work_category.h"
#include "platform/firebird/statement.h"

/// Every word of `text` (split at blanks and dashes) somewhere in `column`, in any letter case; empty for an
/// empty text. The server cannot fold scrambled letters, so in a database that scrambles names a word is
/// sought as typed, in small letters and with a capital first.
QString CatalogueNameCondition(const QString& column, const QString& text, fb::Names names);

struct WorkSearchCriteria {
    QString groupNumber;     ///< the beginning of CHN
    QString operationNumber; ///< within NUM_OP
    QString name;            ///< words within the part's name and the work's
    WorkCategory category = WorkCategory::None;
};

/// For `_KOMPLEX::Condition`: begins with " and " unless it is empty. KOMPLEX is "A".
QString WorksSearchCondition(const WorkSearchCriteria& criteria, fb::Names names);

struct PartSearchCriteria {
    QString groupNumber; ///< the beginning of CHN
    QString modelCode;   ///< within CHNMOD
    QString number;      ///< within CHN
    QString suffix;      ///< within CHNSYF
    QString name;        ///< words within NAME
};

/// For the `Condition` of `_PARTS` in its modes 6 to 8: a bare condition, empty for none.
QString PartsSearchCondition(const PartSearchCriteria& criteria, fb::Names names);
