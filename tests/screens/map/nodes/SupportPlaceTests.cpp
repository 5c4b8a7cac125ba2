#include "data-assets/audio/AudioRef.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Label.h"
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
    const auto& events = SentEvents();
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
    EXPECT_THAT(events, testing::ElementsAre("sp_keys_distribute", "purchase_with_crystals"));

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

// Each state that answers a tap has its own sound.
TEST_F(MapOnScreen, EachChestStateAnswersATapWithItsOwnSound)
{
    std::vector<std::string> played;
    const auto output = std::exchange(
        AudioRef::Output, [&](auto, const AudioRef::Sound& sound, auto) { played.emplace_back(sound.Clip.Path()); });
    const auto tap = [&] {
        played.clear();
        driver.Tap("SP 1");
        driver.Sleep(0.2f);
        return played.empty() ? std::string() : played.front();
    };
    EXPECT_EQ(tap(), "sounds/ui/deny");
    WinLevels(1, 3);
    Rebuild();
    EXPECT_EQ(tap(), "sounds/ui/tap");
    driver.Tap("ChestDialog/Close");
    driver.Sleep(0.5f);
    launcher.Pass(Utility::TimeSpan::FromSeconds(900));
    Rebuild();
    EXPECT_EQ(tap(), "sounds/rewards/card");
    driver.Sleep(2);
    EXPECT_EQ(tap(), "sounds/ui/deny") << "while it collects its keys";
    AudioRef::Output = output;
}

// A key flies from the chest to the pin that holds it in its own time; the pin's key then grows in.
TEST_F(MapOnScreen, AKeyFliesToItsPinAndThePinsKeyGrowsIn)
{
    WinLevels(1, 3);
    launcher.Pass(Utility::TimeSpan::FromSeconds(900));
    Rebuild();
    Engine::SceneObject& keys = *driver.WaitFor("SP 1").Find("Keys");
    ASSERT_GE(keys.ChildCount(), 1);
    const Engine::Ref<Engine::SceneObject> icon = &keys.Child(0);
    const Engine::Vector3 start = icon->Position();
    driver.Tap("SP 1");
    driver.WaitUntil([&] { return !icon || glm::distance(icon->Position(), start) > 0.001f; }, "the flight", 5);
    ASSERT_TRUE(icon);
    const double flown = Engine::Time::Now();
    const SupportPlace& chest = *driver.WaitFor("SP 1").Get<SupportPlace>();
    EXPECT_TRUE(chest.IsitemFlying());
    const auto& held = driver.WaitFor("SP 1").Get<SupportPlace>()->Info().SupportPlaceProgress->LevelKeys;
    ASSERT_FALSE(held.empty());
    const Engine::SceneObject& key =
        *driver.WaitFor("Level " + Map().NameOfNode(held[0].LevelNodeGuid)).Find("Visual/Key");
    const Engine::Vector3 end = key.Position();
    driver.WaitUntil([&] { return !icon || glm::distance(icon->Position(), end) < 0.001f; }, "the arrival", 5);
    EXPECT_NEAR(Engine::Time::Now() - flown, 0.9, 0.05);
    driver.Sleep(0.15f);
    EXPECT_GT(key.LocalScale().x, 0.1f);
    EXPECT_LT(key.LocalScale().x, 0.6f);
    driver.Sleep(0.25f);
    EXPECT_NEAR(key.LocalScale().x, 0.66f, 0.001f);
    EXPECT_FALSE(chest.IsitemFlying());
}

// A chest with no progress of its own, and one whose levels are won but whose wait has not begun, show nothing but
// their base, and a tap on either only tells the tutorial.
TEST_F(MapOnScreen, AChestWithNothingToDoShowsNothingAndOnlyTellsTheTutorialOfATap)
{
    std::vector<std::string> played;
    const auto output = std::exchange(
        AudioRef::Output, [&](auto, const AudioRef::Sound& sound, auto) { played.emplace_back(sound.Clip.Path()); });
    int taps = 0;
    const auto counting = Map().OnCommonAnyAction.Subscribe([&](const TutorialArgs&) { ++taps; });
    const auto place = [&] { return &driver.WaitFor("SP 1"); };
    const auto drawn = [&](const char* part) {
        return place()->Find(part)->Get<Engine::SpriteRenderer>()->IsEnabled();
    };
    const auto active = [&](const char* bar) { return place()->Find(bar)->IsActive(); };

    const struct
    {
        const char* what;
        SupportPlaceState state;
        std::function<void()> prepare;
    } cases[] = {
        {"without progress", SupportPlaceState::Unknown,
         [] { Login::User->FindEpisode("episodes/shattered-lane")->SupportPlaces.Remove("lane-chest-1"); }},
        {"not yet opening", SupportPlaceState::Unlocked,
         [this] {
             WinLevels(1, 3);
             Login::User->FindSupportPlace("episodes/shattered-lane", "lane-chest-1")->IsOpening = false;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.prepare();
        Rebuild();
        ASSERT_EQ(place()->Get<SupportPlace>()->State(), c.state);
        EXPECT_TRUE(drawn("Pedestal"));
        EXPECT_FALSE(drawn("Chest") || drawn("Lock") || active("TimeBar") || active("KeyBar"));

        played.clear();
        const int before = taps;
        driver.Tap("SP 1");
        driver.Sleep(0.5f);
        EXPECT_EQ(taps, before + 1);
        EXPECT_THAT(played, testing::IsEmpty());
        EXPECT_FALSE(IsShown("SP 1/Bubble") || IsShown("ChestDialog/OpenNow") || IsShown("Busy"));
        EXPECT_EQ(place()->Get<SupportPlace>()->State(), c.state);
    }
    AudioRef::Output = output;
    Map().OnCommonAnyAction.Unsubscribe(counting);
}

// Each state has its own look; an open chest lays out a centred row of its keys, which fly off once they are handed
// out.
TEST_F(MapOnScreen, AChestLooksAsItsStateIsAndShowsItsKeysInARow)
{
    std::string name = "SP 1";
    const auto place = [&] { return &driver.WaitFor(name); };
    const auto drawn = [&](const char* part) {
        return place()->Find(part)->Get<Engine::SpriteRenderer>()->IsEnabled();
    };
    const auto active = [&](const char* bar) { return place()->Find(bar)->IsActive(); };
    int taps = 0;
    const auto counting = Map().OnCommonAnyAction.Subscribe([&](const TutorialArgs&) { ++taps; });

    EXPECT_TRUE(drawn("Chest") && drawn("Lock"));
    EXPECT_FALSE(active("TimeBar") || active("KeyBar"));
    driver.Tap(name);
    EXPECT_EQ(taps, 1);

    // The dialog counts down while it is open.
    WinLevels(1, 3);
    Rebuild();
    EXPECT_FALSE(drawn("Chest") || drawn("Lock"));
    EXPECT_TRUE(active("TimeBar"));
    driver.Tap(name);
    EXPECT_EQ(taps, 2);
    const auto left = [&] { return driver.WaitFor("ChestDialog").Find("Timer")->Get<Engine::Label>()->Text; };
    const std::string before = left();
    EXPECT_THAT(before, testing::HasSubstr("<mspace=20>"));
    launcher.Pass(Utility::TimeSpan::FromSeconds(10));
    driver.Step();
    EXPECT_NE(left(), before);
    driver.Tap("ChestDialog/Close");

    // The second chest, which has two keys, has the focus once both are open.
    name = "SP 2";
    WinLevels(4, 9);
    launcher.Pass(Utility::TimeSpan::FromSeconds(900));
    Rebuild();
    EXPECT_TRUE(drawn("Chest"));
    const Engine::SceneObject& keys = *place()->Find("Keys");
    ASSERT_EQ(keys.ChildCount(), 2);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_NEAR(keys.Child(i).LocalPosition().x, 0.44f * (i - 0.5f), 0.001f) << i;
        EXPECT_EQ(keys.Child(i).Get<Engine::SpriteRenderer>()->SortingOrder, 175 + i) << i;
    }

    SupportPlace& chest = *place()->Get<SupportPlace>();
    Map().OpenSupportPlaceFree(chest.UpdateInfo(), {});
    driver.WaitFor("SP 2/KeyBar");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("SP 2/KeyBar")), "0 / 2");
    driver.Sleep(1.5f);
    EXPECT_EQ(keys.ChildCount(), 0);

    const auto hidden = chest.Info().SupportPlaceProgress->LevelKeys;
    // Shown again while it collects, it has its bar but no keys left to fly.
    Rebuild();
    EXPECT_TRUE(active("KeyBar"));
    EXPECT_EQ(place()->Find("Keys")->ChildCount(), 0);
    for (const auto& key : hidden)
        Drive::Win(driver, key.LevelNodeGuid);
    Rebuild();
    EXPECT_EQ(place()->Get<SupportPlace>()->State(), SupportPlaceState::RewardReady);
    EXPECT_EQ(place()->Find("Chest")->Get<Engine::SpriteRenderer>()->Sprite.Path(), "art/map/chest-open");
    EXPECT_FALSE(active("KeyBar"));
    Map().GetReward(place()->Get<SupportPlace>()->UpdateInfo(), {});
    driver.WaitFor("Reward/Continue");
    Map().OnCommonAnyAction.Unsubscribe(counting);
}

// A chest opens when the countdown of its dialog runs out, not a second before; hurried halfway, it takes the crystals
// that its button shows then.
TEST_F(MapOnScreen, AChestOpensWhenItsDialogSaysAndIsHurriedForWhatItsButtonShows)
{
    const auto chest = [&] { return driver.WaitFor("SP 1").Get<SupportPlace>(); };
    const auto lookAtTheDialog = [&] {
        driver.Tap("SP 1");
        driver.WaitFor("ChestDialog/Timer");
        driver.Sleep(0.3f);
    };
    WinLevels(1, 3);
    Rebuild();
    ASSERT_EQ(chest()->State(), SupportPlaceState::Opening);
    lookAtTheDialog();
    const float wait = SecondsIn(ShownText("ChestDialog/Timer"));
    const int full = std::stoi(ShownText("ChestDialog/OpenNow/Amount"));
    ASSERT_GT(wait, 2);
    driver.Tap("ChestDialog/Close");
    launcher.Pass(Utility::TimeSpan::FromSeconds(wait / 2));
    lookAtTheDialog();
    const int price = std::stoi(ShownText("ChestDialog/OpenNow/Amount"));
    EXPECT_LT(price, full) << "half the time is left";
    const int had = Crystals()->Quantity();
    driver.Tap("ChestDialog/OpenNow");
    driver.WaitFor("SP 1/KeyBar", 3);
    EXPECT_EQ(Crystals()->Quantity(), had - price);

    // The next turn is waited out.
    WinLevels(1, 3);
    Rebuild();
    TapThroughTheRewards();
    driver.Sleep(1);
    driver.Tap("SP 1");
    driver.WaitFor("Reward/Continue");
    TapThroughTheRewards();
    driver.Sleep(1);
    Rebuild();
    ASSERT_EQ(chest()->State(), SupportPlaceState::Opening);
    lookAtTheDialog();
    const float next = SecondsIn(ShownText("ChestDialog/Timer"));
    driver.Tap("ChestDialog/Close");
    launcher.Pass(Utility::TimeSpan::FromSeconds(next - 1));
    Rebuild();
    EXPECT_EQ(chest()->State(), SupportPlaceState::Opening);
    launcher.Pass(Utility::TimeSpan::FromSeconds(1));
    Rebuild();
    EXPECT_NE(chest()->State(), SupportPlaceState::Opening);
}
}
