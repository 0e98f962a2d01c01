#pragma once

#include "db/table.h"

/// A contract between a client and a valuer firm.
struct __DOGOVORS {
    qint64 ID = 0;
    qint64 CLIENTS_ID = 0;
    qint64 FIRM_EXE_ID = 0;
    qint64 MONEY_ID = 0;
    QString NUM_DOG;
    QString NAME;
    QString TEXT;
    QDate BEGIN_DATE, END_DATE; ///< term of validity
    QDate WR_DATE;              ///< of signing
    QDate WrDateTo;             ///< ends the range of WR_DATE in a search mask
    double HONORAR = 0;         ///< fee
    double COST = 0;            ///< expenses
    double PRICE = 0;

    void Init() { *this = {}; }
    /// The columns.
    bool operator==(const __DOGOVORS& other) const;
};

/// "17  от 05.03.2010 г.", as combo boxes name a contract.
QString FormatDocCaption(const __DOGOVORS& contract);

class _DOGOVORS final : public EditableTable<__DOGOVORS, SelectMode> {
public:
    explicit _DOGOVORS(const __DOGOVORS& row = {});
};
