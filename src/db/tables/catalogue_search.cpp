/*
 * Turns the search fields of the works and parts catalogues into SQL conditions. Both searches
 * collect their conditions in a `ListFilter` and leave the words of a name to
 * `CatalogueNameCondition`, whose finished text they add as one more condition.
 */
#include "db/tables/catalogue_search.h"

#include "db/filters.h"

QString CatalogueNameCondition(const QString& column, const QString& text, fb::Names names)
{
    return ListFilter({}, {})
        .AddTextCondition(column, text, TextMatchMode::EveryWord, LetterCase::Ignore, names)
        .text();
}

QString WorksSearchCondition(const WorkSearchCriteria& criteria, fb::Names names)
{
    // The second argument puts " and " before a text that is not empty, because the caller appends
    // it to an existing where clause.
    ListFilter filter({}, " and ");
    filter.AddTextCondition("A.CHN", criteria.groupNumber, TextMatchMode::StartsWith)
        .AddTextCondition("A.NUM_OP", criteria.operationNumber, TextMatchMode::Contains);
    // A work without a part's name is found by its own name too.
    const QString name =
        CatalogueNameCondition("coalesce(A.PARTS_NAME, '')||' '||A.NAME", criteria.name, names);
    // An empty name gives an empty condition, which must not be added as if it were a real one.
    if (!name.isEmpty())
        filter.addCondition(name);
    // The category's condition names the column without a table, so the alias of KOMPLEX is put
    // before it for use in the joined query.
    if (criteria.category != WorkCategory::None)
        filter.addCondition(
            GetWorkCategoryCondition(criteria.category).replace("WORKS_NUM_ID", "A.WORKS_NUM_ID"));
    return filter.text();
}

QString PartsSearchCondition(const PartSearchCriteria& criteria, fb::Names names)
{
    ListFilter filter({}, {});
    // CHN can be restricted twice: `number` may stand anywhere in it, while `groupNumber` must
    // begin it.
    filter.AddTextCondition("CHNMOD", criteria.modelCode)
        .AddTextCondition("CHN", criteria.number)
        .AddTextCondition("CHNSYF", criteria.suffix)
        .AddTextCondition("CHN", criteria.groupNumber, TextMatchMode::StartsWith);
    const QString name = CatalogueNameCondition("NAME", criteria.name, names);
    if (!name.isEmpty())
        filter.addCondition(name);
    return filter.text();
}
