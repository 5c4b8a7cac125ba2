#include "engine/assets/Assets.h"
#include "engine/widgets/Image.h"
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
        std::string title, description, amount;
        bool hint;
    } cases[] = {
        {EProductType::COINS, "Not enough coins", "Win battles to earn coins, or pick some up in the shop.",
         "<color=#FF8A94FF>150</color>", true},
        {EProductType::CRYSTALS, "Not enough crystals",
         "Crystals come from caches and boxes, and the shop gives a few away.", "<color=#FF8A94FF>150</color>", true},
        {EProductType::ENERGY, "Not enough energy",
         "The reactor needs a moment. Wait for it to recharge, or refill it in the shop.",
         "<color=#FF8A94FF>150</color>/20", false},
        {EProductType::ADS, "UNKNOWN", "UNKNOWN", "<color=#FF8A94FF>0</color>", true},
        {EProductType::DAILYDEAL, "UNKNOWN", "UNKNOWN", "<color=#FF8A94FF>0</color>", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        dialog.SetPanel(c.type, 150);
        driver.Sleep(0.6f);
        EXPECT_EQ(text("Title"), c.title);
        EXPECT_EQ(text("Description"), c.description);
        EXPECT_EQ(text("Amount"), c.amount);
        EXPECT_EQ(text("Hint") != "(hidden)", c.hint);
        // The icon of what is missing stands beside the description too.
        EXPECT_EQ(driver.WaitFor("NotEnough/Picture").Get<Engine::Image>()->Sprite,
                  driver.WaitFor("NotEnough/PriceIcon").Get<Engine::Image>()->Sprite);
    }

    dialog.SetPanel(EProductType::COINS, 150);
    driver.Tap("NotEnough/Refill");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Shop/Title")), "Coins");
}

// A refill opens the shop on the tab that sells what is missing, over the screen that asked; a kind that the dialog
// does not sell finds no tab.
TEST_F(RunningGame, ARefillOpensItsShopTabOverTheScreenThatAsked)
{
    SignIn();
    driver.Sleep(0.5f);
    NoResourcePanel& dialog = *Engine::Assets::Load<GenericPanelRef>("refs/not-enough").GetPanel<NoResourcePanel>();
    dialog.SetPanel(EProductType::ENERGY, 6);
    driver.Sleep(0.6f);
    EXPECT_EQ(driver.WaitFor("NotEnough/Amount").Get<Engine::Label>()->Text, "<color=#FF8A94FF>6</color>/20");
    driver.Tap("NotEnough/Refill");
    driver.WaitUntil([&] { return ShownText("Shop/Title") == "Energy"; }, "the energy tab");
    driver.Sleep(0.6f);
    EXPECT_TRUE(IsShown("Map/Pins") || IsShown("Level 1")) << "the map stays under the shop";
    EXPECT_TRUE(IsShown("Shop/Back"));
    driver.Tap("Shop/Back");
    driver.WaitUntil([&] { return !IsShown("Shop/Title"); }, "the shop to close");
    dialog.SetPanel(EProductType::DAILYDEAL, 6);
    driver.Sleep(0.6f);
    driver.Tap("NotEnough/Refill");
    driver.WaitFor("Shop/Title");
    driver.Sleep(0.6f);
    EXPECT_EQ(ShownText("Shop/Title"), "");
    EXPECT_FALSE(IsShown("Shelf/Product"));
    EXPECT_FALSE(IsShown("Refill[0]"));
}
}
