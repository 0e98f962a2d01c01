#pragma once

#include "db/caches.h"
#include "db/tables/acts.h"
#include "db/tables/contracts.h"
#include "db/tables/named_lists.h"
#include "db/tables/people.h"
#include "db/tables/vehicles.h"
#include "shell/cards/card_sheet.h"

#include <QHash>

class CAktCardItem;
class ButtonEdit;
class QCheckBox;
class QLineEdit;
class QTabWidget;

using ActSheet = CardSheet<CAktCardItem>;

/// "Создано:" and "Изменено:": when and by whom; empty without a time.
QString stampText(const Timestamp& stamp, const QString& user);

/// "Параметры": the act and the vehicle. It holds the lists that its drop-downs offer, and the work numbers
/// that the works page shows.
class CAktPropertyPage final : public CCardPropertyPage {
    Q_OBJECT

public:
    explicit CAktPropertyPage(ActSheet& sheet);

    // Names by ID for the list of acts; empty for an unknown ID.
    QString ownerName(qint64 id) const { return m_clientNames.value(id); }
    QString expertName(qint64 id) const { return m_expertNames.value(id); }
    QString modelName(qint64 id) const { return m_modelNames.value(id); }

    /// The chosen modification becomes the act's, with its engine and body data; typed values stay.
    void applyModel(const __MOD_MOD& modification);

private:
    QWidget* actGroup();
    QWidget* vehicleGroup();
    QWidget* textTabs();
    QWidget* stamps();

    void ReadLists(bool first) override;
    void OnSetActive() override;
    bool OnKillActive() override;
    void UpdateControlsState() override;

    void loadLists();
    void loadPersons(const QString& table, CVectorOfPtr<__PERSONS>& persons, QHash<qint64, QString>& names);
    void OnChooseModel();
    void openLinked(LookupField& field, const std::function<void(qint64)>& open, const QString& table);
    /// The mileage of an odometer that cannot be trusted is 0, and is not typed.
    void applyMileageRule(bool clicked);

    CAktCardItem& m_item;
    __AKTS& m_act;
    CVectorOfPtr<__ID_NAME> m_bodyTypes;
    CVectorOfPtr<__MOD_MOD> m_modifications;
    CVectorOfPtr<__COLORS> m_colors;
    CVectorOfPtr<__DOGOVORS> m_contracts;
    CVectorOfPtr<__PERSONS> m_clients;
    CVectorOfPtr<__PERSONS> m_experts;
    QHash<qint64, QString> m_clientNames, m_expertNames, m_modelNames;
    CacheLease m_workNumbers;

    LookupField *m_contract = nullptr, *m_expert = nullptr, *m_owner = nullptr, *m_procurator = nullptr;
    LookupField* m_bodyType = nullptr;
    ButtonEdit* m_model = nullptr;
    NumberField *m_power = nullptr, *m_horsepower = nullptr, *m_volume = nullptr, *m_mileage = nullptr;
    FlagField* m_unreliableOdometer = nullptr;
    QTabWidget* m_texts = nullptr;
    QLineEdit *m_created = nullptr, *m_modified = nullptr;
};
