// A viewer in the price lists: every button that would write is disabled, as it is for the server.

#include "support/program/program_test.h"

namespace {

class PriceListsForAViewer : public ProgramTest {};

TEST_F(PriceListsForAViewer, FindEveryWriteButtonDisabled)
{
    const std::pair<Command, QStringList> windows[] = {
        {Command::HourRates, {"save", "newProfile", "deleteProfile"}},
        {Command::PartPrices, {"save", "add"}},
        {Command::MaterialPrices, {"save", "add", "modify"}},
        {Command::VehiclePrices, {"save"}},
    };
    // The User pass is the control: the same buttons must be enabled there, so one that is
    // disabled in both modes fails the test instead of passing as the viewer's.
    for (const AccessMode mode : {AccessMode::User, AccessMode::Viewer}) {
        connectAs(mode);
        for (const auto& [command, buttons] : windows) {
            QWidget& window = openFromRibbon(command);
            SCOPED_TRACE(window.windowTitle().toStdString());
            if (mode == AccessMode::Viewer)
                screenshot(window, "viewer-" + window.objectName());
            for (const QString& button : buttons)
                EXPECT_EQ(control(window, button).isEnabled(), mode == AccessMode::User)
                    << button.toStdString();
            // Closed before the next one opens, so the Viewer pass looks at windows opened after
            // its own connectAs and not at ones left over from the User pass.
            click(window, "close");
            settle();
        }
    }
}

} // namespace
