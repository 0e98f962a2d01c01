#pragma once

#include "db/session.h"
#include "db/table.h"

/// Who made and who last changed a document, and when.
struct Stamps {
    Timestamp CREATE_DATE;
    QString CREATE_USER;
    Timestamp MODIFY_DATE;
    QString MODIFY_USER;
};

enum class DocumentMode {
    ById = 0,   ///< an insert is stamped
    Import = 1, ///< selects all; an insert keeps the row's stamps
};

/// A table of documents, whose writes keep the stamps.
template <class RowType>
class DocumentTable : public EditableTable<RowType, DocumentMode> {
public:
    bool Insert(fb::Statement& statement) override
    {
        if (this->Mode == DocumentMode::ById)
            static_cast<Stamps&>(*this) = {Timestamp::now(), LoginUser};
        return this->insertRow(statement);
    }

    bool Update(fb::Statement& statement) override
    {
        if (this->ID == 0)
            return false;
        this->MODIFY_DATE = Timestamp::now();
        this->MODIFY_USER = LoginUser;
        return this->updateRow(statement);
    }

    bool Select(fb::Statement& statement) override
    {
        return this->Mode == DocumentMode::ById ? this->selectById(statement)
                                                : Table<RowType, DocumentMode>::Select(statement);
    }

protected:
    using EditableTable<RowType, DocumentMode>::EditableTable;
};
