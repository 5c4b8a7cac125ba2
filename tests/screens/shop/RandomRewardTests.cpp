#include "app/Bootstrap.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/database/Database.h"
#include "model/meta/database/DBConfig.h"
#include "model/meta/inventory/AdCurrencyItem.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/RandomRewardPlace.h"
#include "model/meta/rewards/RewardConfig.h"
#include "model/meta/shop/ShopItemCost.h"
#include "screens/shop/rewards/RandomRewardPanel.h"
#include "tests/screens/map/MapOnScreen.h"
#include "tests/screens/shop/ClosedEarlyAds.h"
#include "tests/utility/ErrorLines.h"

#include <map>
#include <set>

namespace Game
{
namespace
{
constexpr float Near = 0.01f;

struct Prize
{
    const Engine::SceneObject* object;
    float x, scale;
};

std::vector<Prize> Prizes(const Engine::SceneObject& carousel)
{
    std::vector<Prize> prizes;
    for (int i = 0; i < carousel.ChildCount(); ++i)
        if (const Engine::SceneObject& prize = carousel.Child(i); prize.Get<CarouselItem>())
            prizes.push_back({&prize, prize.LocalPosition().x, prize.LocalScale().x});
    std::ranges::sort(prizes, {}, &Prize::x);
    return prizes;
}
}

// The prizes stand a card and a gap apart around the middle, where the one in front is larger. At each step all move
// one place to the left; the first comes in again at the right.
TEST_F(MapOnScreen, TheCarouselStepsLeftAndWrapsItsFirstPrizeRoundToTheRight)
{
    WinLevels(1, 5);
    Rebuild();
    driver.Tap("WheelCorner/Face");
    const Engine::SceneObject& carousel = *driver.WaitFor("Carousel/Prize").Parent();
    const auto& data = Engine::Assets::Load<RewardCarouselData>("shop/rewards/data/carousel");
    const std::vector<Prize> before = Prizes(carousel);
    ASSERT_EQ(before.size(), 5);
    const float step = Engine::Box::Of(before[0].object)->Size().x + data.carouselIndent;

    for (int i = 0; i < 5; ++i)
    {
        EXPECT_NEAR(before[i].x, step * static_cast<float>(i - 2), Near) << i;
        EXPECT_NEAR(before[i].scale, i == 2 ? data.centerElementScale : 1, Near) << i;
    }

    // A whole round: whichever prize comes to the middle grows there, and the one that leaves it shrinks.
    for (int turn = 1; turn <= 5; ++turn)
    {
        SCOPED_TRACE(turn);
        driver.WaitUntil([&] { return Prizes(carousel).front().object == before[turn % 5].object; }, "the step");
        driver.Step();
        const std::vector<Prize> after = Prizes(carousel);
        ASSERT_EQ(after.size(), 5);
        for (int i = 0; i < 5; ++i)
        {
            // What stood one place to the right is here now; the first went round.
            EXPECT_EQ(after[i].object, before[(i + turn) % 5].object) << i;
            EXPECT_NEAR(after[i].x, before[i].x, Near) << i;
            EXPECT_NEAR(after[i].scale, i == 2 ? data.centerElementScale : 1, Near) << i;
        }
    }
}

// A prize that is not a currency gets no card, and its place stays empty between the others.
TEST_F(MapOnScreen, APrizeThatIsNotACurrencyLeavesItsPlaceEmpty)
{
    WinLevels(1, 5);
    Rebuild();
    driver.Tap("WheelCorner/Face");
    const Engine::SceneObject& carousel = *driver.WaitFor("Carousel/Prize").Parent();
    RandomRewardPanel& wheel = *carousel.GetInParents<RandomRewardPanel>();
    const std::vector<Prize> before = Prizes(carousel);
    ASSERT_EQ(before.size(), 5);

    const auto& wheelConfig = *GameEngine::Database::DBConfig().RandomRewardPlaceConfig;
    GameEngine::RewardConfig& prize =
        *wheelConfig.RewardConfigs.at(Login::User->RandomRewardPlaceSpan->RewardsIndexes.at(1)).Value;
    const GameEngine::RewardConfig kept = prize;
    prize.Type = GameEngine::RewardType::StaticItem;
    prize.Guid = "weapons/ember-cannon";
    wheel.UpdateState();
    driver.Step();
    prize = kept;
    const std::vector<Prize> after = Prizes(carousel);
    ASSERT_EQ(after.size(), 4);
    for (int i = 0, place = 0; place < 5; ++place)
        if (place != 1)
            EXPECT_NEAR(after[i++].x, before[place].x, Near) << place;
    wheel.UpdateState();
}

// A prize's move calls back once it has arrived, not before.
TEST_F(MapOnScreen, APrizesMoveCallsBackWhenItHasArrived)
{
    WinLevels(1, 5);
    Rebuild();
    driver.Tap("WheelCorner/Face");
    CarouselItem& prize = *driver.WaitFor("Carousel/Prize").Get<CarouselItem>();
    const auto& data = Engine::Assets::Load<RewardCarouselData>("shop/rewards/data/carousel");
    const Engine::Vector3 dest = prize.Owner().LocalPosition() + Engine::Vector3(0, 10, 0);
    const auto arrivedAt = std::make_shared<std::optional<Engine::Vector3>>();
    prize.Move(dest, false, [arrivedAt, &prize] { *arrivedAt = prize.Owner().LocalPosition(); });
    driver.Step();
    EXPECT_FALSE(*arrivedAt);
    // Well before the wheel's own next step.
    driver.Sleep(data.carouselStepDuration + 0.05f);
    ASSERT_TRUE(*arrivedAt);
    EXPECT_NEAR((*arrivedAt)->y, dest.y, Near);
}

// Each prize names its amount. With the free draws gone the crystal draw is offered, and a player short of its price
// is sent back to the map with the crystals dialog, before anything is asked of the server.
TEST_F(MapOnScreen, TheWheelSendsAPlayerShortOfCrystalsToTheCrystalsDialog)
{
    WinLevels(1, 5);
    Rebuild();
    driver.Tap("WheelCorner/Face");
    for (const Engine::SceneObject* prize : Drive::FindVisible("Carousel/Prize"))
        EXPECT_THAT(Drive::TextWithin(*prize->Find("Count/Amount")), testing::StartsWith("×"));

    const auto item = [](const std::string& guid) {
        return Login::User->Inventory.GetValue<GameEngine::CurrencyItem>(guid);
    };
    item("currencies/spins")->Dec(item("currencies/spins")->Quantity(), false);
    item("currencies/crystals")->Dec(item("currencies/crystals")->Quantity() - 4, false);
    const auto priceColor = [&] { return driver.WaitFor("RandomReward/Pay/Amount").Get<Engine::Label>()->Color; };
    driver.Step();
    const Engine::Color shortOf = priceColor();
    driver.Tap("RandomReward/Pay");
    driver.WaitFor("text:Not enough crystals");
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("NotEnough/Needed")), "You need 5");
    driver.WaitUntil([] { return Drive::FindVisible("RandomReward/Pay").empty(); }, "the wheel to close");
    driver.Tap("NotEnough/Close");
    driver.Sleep(0.5f);

    // Exactly the price is enough.
    item("currencies/crystals")->Inc(1, false);
    driver.Tap("WheelCorner/Face");
    driver.WaitFor("RandomReward/Pay");
    driver.Step();
    EXPECT_NE(priceColor(), shortOf);
    driver.Tap("RandomReward/Pay");
    driver.WaitFor("Reward/Continue");
    EXPECT_TRUE(Drive::FindVisible("NotEnough/Needed").empty());
}

// A draw that cannot be shown closes the wheel with a message, and says why in the log.
TEST_F(MapOnScreen, AnUnusableDrawClosesTheWheelWithAMessage)
{
    WinLevels(1, 5);
    Rebuild();
    const Utility::ErrorLines errors;
    driver.AllowError("Invalid random reward data");
    driver.Tap("WheelCorner/Face");
    RandomRewardPanel& wheel = *driver.WaitFor("Carousel/Prize").GetInParents<RandomRewardPanel>();

    // The map offers no wheel for such a draw, so it is spoilt under the open wheel.
    Login::User->RandomRewardPlaceSpan->RewardsIndexes.pop_back();
    wheel.UpdateState();
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Message/Description")),
              "Nothing can be hauled in right now. Please try again later.");
    driver.WaitUntil([] { return Drive::FindVisible("RandomReward/Close").empty(); }, "the wheel to close");
    EXPECT_EQ(std::ranges::count(errors.Lines, "Invalid random reward data"), 1);
}

// While free draws are left the wheel offers one; without them it counts down to the next, and offers the crystal
// draw while one is left, else a free draw that cannot be used yet.
TEST_F(MapOnScreen, TheWheelOffersTheDrawThatItsViewsAndPricesAllow)
{
    WinLevels(1, 5);
    Rebuild();
    driver.Tap("WheelCorner/Face");
    driver.WaitFor("Carousel/Prize");
    const auto shown = [](const std::string& target) { return !Drive::FindVisible(target).empty(); };
    const auto state = [&] {
        driver.Step();
        driver.Step();
        const auto hint = Drive::FindVisible("RandomReward/Hint");
        const bool hintOn = !hint.empty() && hint.front()->Get<Engine::Label>()->IsEnabled();
        const bool watch = shown("RandomReward/Watch");
        const bool usable = watch && driver.WaitFor("RandomReward/Watch").Get<Engine::Button>()->Interactable();
        return std::tuple(hintOn, shown("RandomReward/Waiting"), watch, usable, shown("RandomReward/Pay"));
    };
    const auto spins = Login::User->Inventory.GetValue<GameEngine::CurrencyItem>("currencies/spins");
    EXPECT_EQ(state(), std::tuple(true, false, true, true, false)) << "free draw";
    spins->Dec(spins->Quantity(), false);
    EXPECT_EQ(state(), std::tuple(false, true, false, false, true)) << "paid draw";
    Login::User->RandomRewardPlaceSpan->PaidBuyCount = 1000;
    EXPECT_EQ(state(), std::tuple(false, true, true, false, false)) << "nothing";
    spins->Inc(1, false);
    EXPECT_EQ(state(), std::tuple(true, false, true, true, false)) << "free again";
    // A profile that holds no free draws at all is one that has used them up.
    Login::User->RandomRewardPlaceSpan->PaidBuyCount = 0;
    Login::User->Inventory.RemoveEntry(spins->Key());
    EXPECT_EQ(state(), std::tuple(false, true, false, false, true)) << "no free draws held";

    // A crystal draw that costs nothing shows no price.
    EXPECT_TRUE(shown("RandomReward/Pay/Amount"));
    GameEngine::CurrencyCost& price =
        GameEngine::Database::DBConfig().RandomRewardPlaceConfig->Cost->CurrencyCosts.at(1);
    const int kept = std::exchange(price.Amount, 0);
    const std::shared_ptr<void> restore(nullptr, [&](void*) { price.Amount = kept; });
    driver.WaitFor("Carousel/Prize").GetInParents<RandomRewardPanel>()->UpdateState();
    EXPECT_EQ(state(), std::tuple(false, true, false, false, true)) << "paid draw for nothing";
    EXPECT_FALSE(shown("RandomReward/Pay/Amount"));
}

// A free draw comes after a video. One closed early sends the player back without a word; one that cannot be shown
// also says so, and logs why, as does one that breaks down. None asks the server for anything.
TEST_F(RunningGame, AFreeDrawWithoutAWatchedVideoClosesTheWheel)
{
    const auto phone = OnAPhoneWhoseVideosCloseEarly(launcher);
    SignIn();
    for (int level = 1; level <= 5; ++level)
        Drive::Win(driver, Utility::Format("lane-{0}", level));
    launcher.Relaunch();
    WaitForTheMap();
    driver.AllowError("GetRandomReward ads error");
    driver.AllowError("Invalid random reward data");
    using testing::StartsWith;
    const struct
    {
        std::string showError, showThrows;
        std::vector<testing::Matcher<std::string>> logged; // none: no message either
    } cases[] = {
        // First, so that the others show that the videos still work after it.
        {"", "player crashed", {"GetRandomReward ads error player crashed", "Invalid random reward data"}},
        {"", "", {}},
        {"no fill", "", {"Invalid random reward data", StartsWith("GetRandomReward ads error ")}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.showError + c.showThrows);
        const auto network = std::static_pointer_cast<ClosedEarly>(AdsManager::Network);
        network->ShowError = c.showError;
        network->ShowThrows = c.showThrows;
        const bool message = !c.logged.empty();
        const auto spins = Login::User->Inventory.GetValue<GameEngine::CurrencyItem>("currencies/spins");
        const int before = spins->Quantity();
        const Utility::ErrorLines errors;
        driver.Tap("WheelCorner/Face");
        driver.Tap("RandomReward/Watch");
        driver.WaitUntil([] { return Drive::FindVisible("RandomReward/Close").empty(); }, "the wheel to close");
        driver.Sleep(0.5f);
        EXPECT_EQ(!Drive::FindVisible("Message/Description").empty(), message);
        EXPECT_THAT(errors.Lines, testing::ElementsAreArray(c.logged));
        EXPECT_EQ(Login::User->Inventory.GetValue<GameEngine::CurrencyItem>("currencies/spins")->Quantity(), before);
        if (message)
            driver.Tap("text:OK");
        driver.Sleep(0.5f);
    }
}

// The server judges a draw by its own copy of the player: a refusal is logged with its reason, with no report to show,
// and brings that copy along, so that the next draw is offered at the server's price and granted.
TEST_F(MapOnScreen, ADrawThatTheServerRefusesLeavesTheWheelAsItWas)
{
    WinLevels(1, 5);
    Rebuild();
    driver.Tap("WheelCorner/Face");
    driver.WaitFor("Carousel/Prize");
    const auto item = [](const std::string& guid) {
        return Login::User->Inventory.GetValue<GameEngine::CurrencyItem>(guid);
    };
    item("currencies/spins")->Dec(item("currencies/spins")->Quantity(), false);
    item("currencies/crystals")->Inc(100000, false);
    // The game's copy thinks a crystal draw was bought already, so it offers the next price.
    Login::User->RandomRewardPlaceSpan->PaidBuyCount = 1;
    driver.Sleep(0.2f);
    const Utility::ErrorLines errors;
    driver.AllowError("Get random reward");
    driver.Tap("RandomReward/Pay");
    driver.WaitUntil([&] { return !errors.Lines.empty(); }, "the answer");
    driver.Sleep(0.5f);
    EXPECT_THAT(errors.Lines, testing::ElementsAre(testing::StartsWith("Get random reward: ")));
    EXPECT_EQ(Bootstrap::Instance->RewardReport, nullptr);
    EXPECT_TRUE(Drive::FindVisible("Reward/Continue").empty());
    EXPECT_EQ(Login::User->RandomRewardPlaceSpan->PaidBuyCount, 0);
    item("currencies/spins")->Dec(item("currencies/spins")->Quantity(), false);
    driver.Sleep(0.2f);
    driver.Tap("RandomReward/Pay");
    driver.WaitFor("Reward/Continue");
    EXPECT_EQ(errors.Lines.size(), 1u);
}
// The wheel opens over the map, which stays shown beneath it.
TEST_F(MapOnScreen, TheWheelOpensOverTheMap)
{
    WinLevels(1, 5);
    Rebuild();
    driver.Tap("WheelCorner/Face");
    driver.WaitFor("Carousel/Prize");
    driver.Sleep(1);
    EXPECT_TRUE(Map().Owner().IsActiveSelf());
    // The next level, where the map stands; the first lies below the screen.
    EXPECT_FALSE(Drive::FindShown("Level 6").empty());
}

// Every draw that the server grants tells analytics of a video, of crystals and of each prize, whether it was free or
// paid for.
TEST_F(MapOnScreen, EveryGrantedDrawTellsAnalyticsTheSameEvents)
{
    WinLevels(1, 5);
    Rebuild();
    const auto& events = SentEvents();
    const auto draw = [&](const char* button) {
        const size_t from = events.size();
        driver.Tap(button);
        driver.WaitFor("Reward/Continue");
        EXPECT_GT(events.size(), from + 2) << button;
        for (size_t i = from; i < events.size(); ++i)
        {
            const size_t at = i - from;
            EXPECT_EQ(events[i], at == 0   ? "watch_ad"
                                 : at == 1 ? "purchase_with_crystals"
                                           : "receive_reward")
                << button << " " << at;
        }
        TapThroughTheRewards();
        driver.Sleep(0.5f);
    };
    driver.Tap("WheelCorner/Face");
    driver.WaitFor("Carousel/Prize");
    draw("RandomReward/Watch");
    const auto spins = Login::User->Inventory.GetValue<GameEngine::CurrencyItem>("currencies/spins");
    spins->Dec(spins->Quantity(), false);
    driver.Sleep(0.2f);
    draw("RandomReward/Pay");
    EXPECT_EQ(Login::User->RandomRewardPlaceSpan->PaidBuyCount, 1) << "the second draw was bought";
}

// Every draw, free or paid, gives one of the prizes that the carousel showed before it, and a paid one takes the
// crystals on its button.
TEST_F(MapOnScreen, EachDrawGivesAPrizeThatTheCarouselShowedAndCostsWhatItsButtonSays)
{
    WinLevels(1, 5);
    Rebuild();
    driver.Tap("WheelCorner/Face");
    // A prize as a player sees it: its picture and its amount.
    using Seen = std::pair<std::string, std::string>;
    const auto quantities = [] {
        std::map<std::string, int> held;
        for (const auto& item : Login::User->Inventory.CurrencyItems())
            held[item->Key()] = item->Quantity();
        return held;
    };
    int draws = 0;
    for (; draws < 8; ++draws)
    {
        driver.WaitFor("Carousel/Prize");
        driver.Sleep(0.6f);
        const bool free =
            IsShown("RandomReward/Watch") && driver.WaitFor("RandomReward/Watch").Get<Engine::Button>()->Interactable();
        if (!free && !IsShown("RandomReward/Pay"))
            break;
        SCOPED_TRACE(draws);
        std::set<Seen> shown;
        for (const Prize& prize : Prizes(*driver.WaitFor("Carousel/Prize").Parent()))
            shown.emplace(prize.object->Find("Picture")->Get<Engine::Image>()->Sprite.Path(),
                          Drive::TextWithin(*prize.object->Find("Count/Amount")));
        const int price = free ? 0 : std::stoi(ShownText("RandomReward/Pay/Amount"));
        const auto before = quantities();
        driver.Tap(free ? "RandomReward/Watch" : "RandomReward/Pay");
        driver.WaitFor("Reward/Continue");
        driver.Tap("Reward/Continue");
        driver.WaitFor("RandomReward/Frame");

        std::vector<Seen> given;
        for (const auto& [guid, quantity] : quantities())
        {
            const int change =
                quantity - (before.contains(guid) ? before.at(guid) : 0) + (guid == "currencies/crystals" ? price : 0);
            const auto& currency = *GameEngine::Database::Get<GameEngine::CurrencyPrototype>(guid);
            // Videos and free draws are counted by currencies of their own, which are no prize.
            if (change != 0 && !Login::User->Inventory.GetValue<GameEngine::AdCurrencyItem>(guid))
                given.emplace_back(
                    VisualIdExtensions::Get<CurrencyVisualIdWrapper>(currency.VisualId)->RewardSprite.Path(),
                    Utility::Format("×{0}", change));
        }
        ASSERT_EQ(given.size(), 1u);
        EXPECT_TRUE(shown.contains(given.front())) << given.front().first << " " << given.front().second;
    }
    EXPECT_GE(draws, 4);

    // With every draw taken, the next free one comes when the countdown says. Above an hour it leaves out the
    // seconds, "01h:59m", so the draw comes within the minute after.
    const auto hinted = [] {
        const auto hint = Drive::FindVisible("RandomReward/Hint");
        return !hint.empty() && hint.front()->Get<Engine::Label>()->IsEnabled();
    };
    const float wait = SecondsIn(ShownText("RandomReward/Waiting"));
    ASSERT_GT(wait, 1);
    launcher.Pass(Utility::TimeSpan::FromSeconds(wait - 1));
    driver.Sleep(0.6f);
    EXPECT_FALSE(hinted());
    launcher.Pass(Utility::TimeSpan::FromSeconds(wait >= 3600 ? 61 : 1));
    driver.Sleep(0.6f);
    EXPECT_TRUE(hinted());
}
}
