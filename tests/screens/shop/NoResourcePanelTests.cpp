#include "engine/assets/Assets.h"
#include "engine/widgets/Label.h"
#include "screens/shop/NoResourcePanel.h"
#include "tests/app/RunningGame.h"
#include "ui/Refs.h"

namespace Game
{
// The dialog names what is missing and how much of it is needed, the need in its own colour; energy is counted
// against the reactor's twenty, and a kind that the dialog does not sell is shown as unknown.
TEST_F(RunningGame, TheNotEnoughDialogNamesWhatIsMissing)
{
    SignIn();
    NoResourcePanel& dialog = *Engine::Assets::Load<GenericPanelRef>("refs/not-enough").GetPanel<NoResourcePanel>();
    const auto text = [](const std::string& part) {
        const auto shown = Drive::FindVisible("NotEnough/" + part);
        return shown.empty() ? std::string("(hidden)") : shown.front()->Get<Engine::Label>()->Text;
    };

    const struct
    {
        EProductType type;
        std::string title, amount;
        bool hint;
    } cases[] = {
        {EProductType::COINS, "Not enough coins", "<color=#FF8A94FF>150</color>", true},
        {EProductType::ENERGY, "Not enough energy", "<color=#FF8A94FF>150</color>/20", false},
        {EProductType::ADS, "UNKNOWN", "<color=#FF8A94FF>0</color>", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        dialog.SetPanel(c.type, 150);
        driver.Sleep(0.6f);
        EXPECT_EQ(text("Title"), c.title);
        EXPECT_EQ(text("Amount"), c.amount);
        EXPECT_EQ(text("Hint") != "(hidden)", c.hint);
    }

    dialog.SetPanel(EProductType::COINS, 150);
    driver.Tap("NotEnough/Refill");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Shop/Title")), "Coins");
}
}
