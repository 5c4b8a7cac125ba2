#include "engine/widgets/Box.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "screens/map/nodes/SupportPlace.h"
#include "tests/screens/map/MapOnScreen.h"

namespace Game
{
using GameEngine::CurrencyItem;
using GameEngine::SupportPlaceState;

namespace
{
std::shared_ptr<CurrencyItem> Crystals()
{
    return Login::User->Inventory.GetValue<CurrencyItem>("currencies/crystals");
}
}

TEST_F(MapOnScreen, AChestAnswersATapAsItsStateAllows)
{
    const auto chest = [&] { return driver.WaitFor("SP 1").Get<SupportPlace>(); };
    const auto bubble = [&] { return Drive::TextWithin(driver.WaitFor("SP 1/Bubble")); };

    ASSERT_EQ(chest()->State(), SupportPlaceState::Locked);
    driver.Tap("SP 1");
    EXPECT_EQ(bubble(), "Unlocks after level 3");

    // Short of crystals, hurrying it asks for the whole price and sends nothing.
    WinLevels(1, 3);
    Rebuild();
    ASSERT_EQ(chest()->State(), SupportPlaceState::Opening);
    const int price = chest()->UpdateInfo().CurrentOpenCrystalsCost;
    const int had = Crystals()->Quantity();
    ASSERT_GT(price, 1);
    ASSERT_GE(had, price);
    Crystals()->Dec(had - price + 1, false);
    driver.Tap("SP 1");
    driver.Tap("ChestDialog/OpenNow");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("NotEnough/Needed")), "You need " + std::to_string(price));
    driver.Tap("NotEnough/Close");
    driver.Sleep(1);
    EXPECT_EQ(chest()->State(), SupportPlaceState::Opening);

    // With them, a second look at the dialog still pays once, at the price that the dialog showed.
    Crystals()->Inc(1, false);
    driver.Tap("SP 1");
    driver.Tap("ChestDialog/Close");
    driver.Tap("SP 1");
    driver.Tap("ChestDialog/OpenNow");
    driver.WaitFor("SP 1/KeyBar", 3);
    EXPECT_EQ(chest()->State(), SupportPlaceState::CollectingKeys);
    EXPECT_EQ(Crystals()->Quantity(), had - price); // the server's count, which never went short

    driver.Sleep(1.5f);
    driver.Tap("SP 1");
    EXPECT_EQ(bubble(), "Win the levels that hold its keys");

    // Down here the perspective pushes the chest towards the right edge; its bubble moves in to stay whole.
    driver.Sleep(0.5f);
    const Engine::Rect shown = Engine::Box::Of(&driver.WaitFor("SP 1/Bubble"))->WorldArea();
    const Engine::Rect map = Engine::Box::Of(&driver.WaitFor("Map/Stage/Picture"))->WorldArea();
    ASSERT_GT(driver.WaitFor("SP 1").Position().x + shown.Width / 2, map.Max().x);
    EXPECT_GE(shown.Min().x, map.Min().x);
    EXPECT_LE(shown.Max().x, map.Max().x);
}
}
