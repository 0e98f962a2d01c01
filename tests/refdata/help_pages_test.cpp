/*
 * Maps each listed dialog to its help topic and checks that the HTML page of that name exists in
 * the source tree.
 */
#include "shared/help.h"
#include "support/paths.h"

#include <QFileInfo>

#include <gmock/gmock.h>

namespace {

TEST(ReferenceDataHelp, EveryWindowAndCardPageHasItsPage)
{
    for (const DialogId dialog :
         {DialogId::WorksSelection, DialogId::WorkEditor,        DialogId::OperationChoice,
          DialogId::DamageChoice,   DialogId::PartsSelection,    DialogId::PartEditor,
          DialogId::PartChoice,     DialogId::ModelChoice,       DialogId::MaterialsSelection,
          DialogId::MaterialEditor, DialogId::PersonPage,        DialogId::FirmPage,
          DialogId::ContractPage,   DialogId::CardList,          DialogId::Currencies,
          DialogId::PriceConverter, DialogId::DepreciationNorms, DialogId::HourRates,
          DialogId::PartPrices,     DialogId::VehiclePrices,     DialogId::MaterialPrices}) {
        // The topic becomes the file name, so renaming either the topic or the page alone fails
        // here.
        const QString page = QString("help/%1.html").arg(helpTopic(dialog));
        // An expectation that does not stop the loop, so one run names every missing page by its
        // path.
        EXPECT_TRUE(QFileInfo::exists(sourcePath(page))) << page.toStdString();
    }
}

} // namespace
