/*
 * Checks how a person's name is put together and how a firm's card saves an emptied address or
 * treats a missing record.
 */
#include "documents/firm_item.h"
#include "documents/person_item.h"
#include "support/database_test.h"

namespace {

TEST(PersonName, HasAFullAndAShortForm)
{
    CPersonCardItem item(kClientsTable);
    item.record.person = {.F_NAME = " петр", .M_NAME = "Сергеевич", .S_NAME = "  Иванов"};
    EXPECT_EQ(item.FormatName(NameForm::Full), "Иванов петр Сергеевич");
    // The initial is taken after trimming and in upper case, though the full form keeps "петр" as
    // typed.
    EXPECT_EQ(item.FormatName(NameForm::WithInitials), "Иванов П. С.");
    item.record.person = {.S_NAME = "Иванов"};
    EXPECT_EQ(item.FormatName(NameForm::WithInitials), "Иванов ");
}

using PeopleItems = DatabaseTest;

TEST_F(PeopleItems, AnEmptiedAddressIsDetachedAndTheLogoStays)
{
    CFirmaCardItem item(kValuerFirmsTable);
    ASSERT_TRUE(item.LoadRecord(1));
    // Keeping the ID makes this an emptied address, not an unknown one.
    item.record.address = {.ID = item.record.address.ID};
    ASSERT_TRUE(item.UpdateRecord());
    EXPECT_EQ(count("FIRM_EXE where ADRESS_FULL_ID is null and LOGO is not null"), 1);

    ASSERT_TRUE(item.LoadRecord(99));
    EXPECT_EQ(item.GetID(), 0);
    EXPECT_FALSE(item.UpdateRecord() || item.DeleteRecord() || item.IsDeletable());
}

} // namespace
