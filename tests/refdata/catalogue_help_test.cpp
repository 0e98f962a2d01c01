/*
 * Looks up the help topic of ten catalogue dialogs and checks that its HTML page exists in the
 * source tree; a missing page is named and the loop goes on to the others.
 */
#include "shared/help.h"
#include "support/paths.h"

#include <QFileInfo>

#include <gmock/gmock.h>

namespace {

TEST(CatalogueHelp, EveryDialogOfTheCatalogueHasItsPage)
{
    for (const DialogId dialog :
         {DialogId::WorksSelection, DialogId::WorkEditor, DialogId::OperationChoice, DialogId::DamageChoice,
          DialogId::PartsSelection, DialogId::PartEditor, DialogId::PartChoice, DialogId::ModelChoice,
          DialogId::MaterialsSelection, DialogId::MaterialEditor}) {
        const QString page = QString("help/%1.html").arg(helpTopic(dialog));
        EXPECT_TRUE(QFileInfo::exists(sourcePath(page))) << page.toStdString();
    }
}

} // namespace
