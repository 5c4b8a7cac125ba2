#include "engine/scene/Time.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/LootBoxItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/profile/User.h"
#include "screens/shop/boxes/LootBoxPanel.h"
#include "screens/shop/rewards/RewardPanel.h"
#include "tests/screens/map/MapOnScreen.h"
#include "tests/utility/ErrorLines.h"
#include "tools/drive/game/Grants.h"
#include "ui/dialogs/Busy.h"

#include <set>

namespace Game
{
namespace
{
class BoxesOnScreen : public MapOnScreen
{
protected:
    std::string Label(const std::string& target) { return driver.WaitFor(target).Get<Engine::Label>()->Text; }
};
}

// A slot card reads its box again twice a second, also while the game is paused: an opening box counts down in short
// units and turns open within half a second of its end, glowing. A sealed box tells its time in whole units of its own.
TEST_F(MapOnScreen, ABoxSlotFollowsItsBoxWithinHalfASecond)
{
    WinLevels(1, 4);
    driver.Tap("BoxesTab");
    const auto text = [&](const std::string& target) { return Drive::TextWithin(driver.WaitFor(target)); };
    const auto shown = [](const std::string& target) { return !Drive::FindVisible(target).empty(); };
    const auto label = [&](const std::string& target) { return driver.WaitFor(target).Get<Engine::Label>()->Text; };
    EXPECT_EQ(text("Slot[0]/Status"), "Sealed");
    EXPECT_EQ(label("Slot[0]/Timer"), "2 min");

    driver.Tap("Slot[0]");
    driver.Tap("BoxDialog/Start");
    driver.WaitFor("Slot[0]/OpenNow");
    EXPECT_THAT(label("Slot[0]/Timer"), testing::StartsWith("<mspace=30>"));
    driver.Tap("Slot[0]");
    EXPECT_THAT(label("BoxDialog/Remaining/Time"), testing::StartsWith("<mspace=20>"));
    EXPECT_TRUE(shown("BoxDialog/OpenNow"));
    EXPECT_FALSE(shown("BoxDialog/AnotherOpening")) << "it is this box that opens";
    driver.Tap("BoxDialog/Close");

    // While one box opens, another can only be hurried, at a price in the colour of what the player can pay.
    driver.Tap("Slot[1]");
    driver.WaitFor("BoxDialog/AnotherOpening");
    EXPECT_FALSE(shown("BoxDialog/Start"));
    const Engine::Label& price = *driver.WaitFor("BoxDialog/OpenNow/Amount").Get<Engine::Label>();
    const Engine::Color affordable = price.Color;
    const auto crystals = Login::User->Inventory.GetValue<GameEngine::CurrencyItem>("currencies/crystals");
    crystals->Dec(crystals->Quantity(), false);
    driver.Step();
    EXPECT_NE(price.Color, affordable);
    driver.Tap("BoxDialog/Close");

    launcher.Pass(Utility::TimeSpan::FromSeconds(200));
    Engine::Time::SetScale(0);
    driver.Sleep(0.6f);
    Engine::Time::SetScale(1);
    const auto status = Drive::FindVisible("Slot[0]/Status");
    ASSERT_EQ(status.size(), 1u) << "the card has not read its box again";
    EXPECT_EQ(Drive::TextWithin(*status[0]), "Open!");
    EXPECT_TRUE(driver.WaitFor("Slot[0]/Glow").Get<Engine::Image>()->IsEnabled());

    // Opened, the box deals its cards. In the grid a line that can be doubled offers itself on the green frame, and
    // once doubled wears the doubled mark instead.
    driver.Tap("Slot[0]");
    driver.WaitFor("Reward/Opening");
    for (int tap = 0; tap < 8 && Drive::FindVisible("Reward/Collect").empty(); ++tap)
    {
        driver.TapAt({360, 1250});
        driver.Sleep(0.2f);
    }
    const Engine::SceneObject& cells = driver.WaitFor("Reward/Cells");
    const Engine::SceneObject* doublable = nullptr;
    for (int i = 0; i < cells.ChildCount() && !doublable; ++i)
        if (cells.Child(i).Get<RewardGridDisplay>()->RewardInfo.DoubleState == GameEngine::DoubleState::CanDouble)
            doublable = &cells.Child(i);
    ASSERT_NE(doublable, nullptr);
    const RewardGridDisplay& cell = *doublable->Get<RewardGridDisplay>();
    const auto looks = [&] {
        const Engine::SceneObject& picture = *doublable->Find("Picture");
        return std::tuple(std::string(picture.Get<Engine::Image>()->Sprite.Path()),
                          picture.Find("Ad")->Get<Engine::Image>()->IsEnabled(),
                          picture.Find("Doubled")->Get<Engine::Image>()->IsEnabled(),
                          doublable->Find("CanDouble")->IsActiveSelf());
    };
    EXPECT_EQ(looks(), std::tuple("art/kit/card-frame-green", true, false, true));
    driver.Tap("Reward/Watch");
    driver.WaitUntil([&] { return cell.RewardInfo.DoubleState == GameEngine::DoubleState::Doubled; }, "the doubling");
    EXPECT_EQ(looks(), std::tuple("art/kit/card-frame-blue", false, true, false));
    driver.Tap("Reward/Collect");
}

// The screen has four cards: a player with six slots sees the first four.
TEST_F(BoxesOnScreen, OnlyTheFirstFourSlotsHaveACard)
{
    WinLevels(1, 4);
    Login::User->Inventory.AddLootBoxSlot();
    Login::User->Inventory.AddLootBoxSlot();
    ASSERT_EQ(GameEngine::LBGetStates(Login::User->Inventory).size(), 6u);
    driver.Tap("BoxesTab");
    driver.WaitFor("Slot[3]");
    driver.Sleep(0.6f);
    EXPECT_EQ(driver.WaitFor("Slot[3]").Parent()->ChildCount(), 4);
    EXPECT_EQ(Drive::FindVisible("Slot").size(), 4u);
}

// A sealed box, while no other opens, can only be started; the dialog names the box and what it is said to hold.
TEST_F(BoxesOnScreen, ASealedBoxAloneCanOnlyBeStarted)
{
    WinLevels(1, 4);
    driver.Tap("BoxesTab");
    driver.Tap("Slot[0]");
    driver.WaitFor("BoxDialog/Start");
    driver.Step();
    EXPECT_FALSE(IsShown("BoxDialog/OpenNow"));
    EXPECT_FALSE(IsShown("BoxDialog/AnotherOpening"));
    EXPECT_FALSE(IsShown("BoxDialog/Remaining"));
    EXPECT_EQ(ShownText("BoxDialog/Title"), "Parts Box");
    EXPECT_EQ(ShownText("BoxDialog/Coins/Amount"), "70");
    EXPECT_EQ(ShownText("BoxDialog/Fragments/Amount"), "6");
    EXPECT_THAT(Label("BoxDialog/Start/Time"), testing::StartsWith("<mspace=20>"));
}

// A box whose content is not described leaves the dialog's coins and fragments as the last box had them.
TEST_F(BoxesOnScreen, ABoxWithoutAContentKeepsTheLastAmounts)
{
    WinLevels(1, 4);
    driver.Tap("BoxesTab");
    driver.Tap("Slot[0]");
    driver.WaitFor("BoxDialog/Start");
    driver.Step();
    ASSERT_EQ(ShownText("BoxDialog/Coins/Amount"), "70");
    driver.Tap("BoxDialog/Close");
    driver.Sleep(0.5f);

    const auto states = GameEngine::LBGetStates(Login::User->Inventory);
    ASSERT_GT(states.size(), 1u);
    states[1].LootBoxItem->RewardInfo = nullptr;
    driver.Tap("Slot[1]");
    driver.WaitFor("BoxDialog/Start");
    driver.Step();
    EXPECT_EQ(ShownText("BoxDialog/Coins/Amount"), "70");
    EXPECT_EQ(ShownText("BoxDialog/Fragments/Amount"), "6");
}

// While one box opens, hurrying another costs its whole price, and without the crystals the tap asks for them and
// changes nothing. An opening box at half its time costs half, rounded up, and has no status line.
TEST_F(BoxesOnScreen, HurryingABoxCostsTheShareOfItsTimeLeft)
{
    WinLevels(1, 4);
    driver.Tap("BoxesTab");
    driver.Tap("Slot[0]");
    driver.Tap("BoxDialog/Start");
    driver.WaitFor("Slot[0]/OpenNow");
    EXPECT_FALSE(IsShown("Slot[0]/Status"));
    EXPECT_FALSE(IsShown("Slot[0]/Lock"));
    const auto priceColor = [&] { return driver.WaitFor("Slot[0]/OpenNow/Amount").Get<Engine::Label>()->Color; };
    const Engine::Color affordable = priceColor();
    driver.Tap("Slot[1]");
    driver.WaitFor("BoxDialog/AnotherOpening");
    EXPECT_EQ(ShownText("BoxDialog/OpenNow/Amount"), "3");
    SetQuantity("currencies/crystals", 0);
    driver.Tap("BoxDialog/OpenNow");
    driver.WaitFor("NotEnough/Title");
    driver.Sleep(0.6f);
    EXPECT_EQ(ShownText("NotEnough/Title"), "Not enough crystals");
    EXPECT_EQ(Label("NotEnough/Amount"), "<color=#FF8A94FF>3</color>");
    EXPECT_FALSE(IsShown("BoxDialog/OpenNow")) << "the dialog closes with the tap";
    driver.Tap("NotEnough/Close");
    driver.Sleep(0.6f);
    EXPECT_EQ(ShownText("Slot[1]/Status"), "Sealed");

    launcher.Pass(Utility::TimeSpan::FromSeconds(60));
    driver.Sleep(0.6f);
    EXPECT_EQ(ShownText("Slot[0]/OpenNow/Amount"), "2");
    EXPECT_NE(priceColor(), affordable) << "the card's price too shows that it cannot be paid";

    // Exactly the price is enough.
    SetQuantity("currencies/crystals", 2);
    driver.Sleep(0.6f);
    EXPECT_EQ(priceColor(), affordable);
    driver.Tap("Slot[0]");
    driver.Tap("BoxDialog/OpenNow");
    driver.WaitFor("Reward/Opening");
    EXPECT_FALSE(IsShown("NotEnough/Title"));
}

// The spinner of a start stands over the tapped card, that of an open box at the world's origin; the reward screen
// then opens the very box that was opened.
TEST_F(BoxesOnScreen, TheSpinnerStandsWhereTheRequestCameFromAndTheOpeningShowsTheBox)
{
    WinLevels(1, 4);
    driver.Tap("BoxesTab");
    const Engine::SceneObject& spinner = *DarkCanvasBusy::Instance->Owner().Parent()->Find("Spinner");
    const auto spinnerAt = [&](Engine::Vector3 where) {
        EXPECT_NEAR(spinner.Position().x, where.x, 0.01f);
        EXPECT_NEAR(spinner.Position().y, where.y, 0.01f);
    };
    driver.Tap("Slot[1]");
    driver.Tap("BoxDialog/Start");
    driver.WaitFor("Slot[1]/OpenNow");
    spinnerAt(driver.WaitFor("Slot[1]").Position());

    launcher.Pass(Utility::TimeSpan::FromSeconds(200));
    driver.Sleep(0.6f);
    ASSERT_EQ(ShownText("Slot[1]/Status"), "Open!");
    driver.Tap("Slot[1]");
    const Engine::SceneObject& opening = driver.WaitFor("Reward/Opening");
    spinnerAt(Engine::Vector3(0));
    EXPECT_EQ(opening.Find("Picture")->Get<Engine::Image>()->Sprite.Path(), "art/shop/box-small-closed");
    EXPECT_EQ(opening.Find("BoxName")->Get<Engine::Label>()->Text, "Parts Box");
}

// While the screen waits for one answer it sends nothing else: a second tap on the open box and a start of another
// box are dropped.
TEST_F(BoxesOnScreen, WhileOneRequestRunsTheOthersAreDropped)
{
    WinLevels(1, 4);
    driver.Tap("BoxesTab");
    StartBoxAndWaitItOut(0);
    LootBoxPanel& panel = *driver.WaitFor("Slot[0]").GetInParents<LootBoxPanel>();
    const auto states = GameEngine::LBGetStates(Login::User->Inventory);
    ASSERT_EQ(states[0].State, GameEngine::LBSlotState::Open);
    panel.BoxClick(states[0], 0, {});
    panel.BoxClick(states[0], 0, {});
    panel.StartOpeningLootBox(1, {});
    driver.WaitFor("Reward/Opening");
    TapThroughTheRewards();
    driver.Sleep(1);
    EXPECT_EQ(Drive::TextWithin(driver.WaitFor("Slot[1]/Status")), "Sealed");
    EXPECT_EQ(GameEngine::LBGetStates(Login::User->Inventory)[1].State, GameEngine::LBSlotState::Closed);
}

// The server judges each request by its own clock and slots: a refusal goes to the log with its reason and nothing
// else, the spinner goes, and the slots show what the player holds.
TEST_F(BoxesOnScreen, ARefusedRequestIsOnlyLogged)
{
    WinLevels(1, 4);
    driver.Tap("BoxesTab");
    driver.Tap("Slot[0]");
    driver.Tap("BoxDialog/Start");
    driver.WaitFor("Slot[0]/OpenNow");
    LootBoxPanel& panel = *driver.WaitFor("Slot[0]").GetInParents<LootBoxPanel>();
    driver.AllowError(": ");
    const struct
    {
        const char* name;
        std::function<void()> send;
    } cases[] = {
        {"a sealed box opened for free",
         [&] { panel.OpenBox(GameEngine::LBGetStates(Login::User->Inventory)[1], 1, {}); }},
        // Over the dialog of another box, which closes with the answer all the same.
        {"an opening box started again",
         [&] {
             driver.Tap("Slot[1]");
             driver.WaitFor("BoxDialog/OpenNow");
             panel.StartOpeningLootBox(0, {});
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Utility::ErrorLines errors;
        c.send();
        driver.WaitUntil([&] { return !errors.Lines.empty(); }, "the answer");
        driver.Sleep(0.6f);
        EXPECT_THAT(errors.Lines, testing::ElementsAre(testing::StartsWith(": ")));
        EXPECT_FALSE(IsShown("Reward/Continue"));
        EXPECT_EQ(ShownText("Slot[1]/Status"), "Sealed");
        EXPECT_TRUE(IsShown("Slot[0]/OpenNow"));
        EXPECT_FALSE(IsShown("BoxDialog/OpenNow"));
    }
    // Nothing is left running: the next tap is taken.
    driver.Tap("Slot[1]");
    driver.WaitFor("BoxDialog/AnotherOpening");
}

// The hurry price in the dialog follows the clock, and a hurry pays the price of the moment; a box that opens under
// the dialog keeps its buttons, at no price, and opens for nothing even for a player without crystals.
TEST_F(BoxesOnScreen, TheDialogsPriceFollowsTheClockAndAnOpenedBoxKeepsItsButtons)
{
    WinLevels(1, 4);
    driver.Tap("BoxesTab");
    driver.Tap("Slot[0]");
    driver.Tap("BoxDialog/Start");
    driver.WaitFor("Slot[0]/OpenNow");
    driver.Tap("Slot[0]");
    driver.WaitFor("BoxDialog/Remaining");
    EXPECT_EQ(ShownText("BoxDialog/OpenNow/Amount"), "3");
    launcher.Pass(Utility::TimeSpan::FromSeconds(70));
    driver.Step();
    EXPECT_EQ(ShownText("BoxDialog/OpenNow/Amount"), "2");
    const auto crystals = [] {
        return Login::User->Inventory.GetValue<GameEngine::CurrencyItem>("currencies/crystals")->Quantity();
    };
    const int before = crystals();
    driver.Tap("BoxDialog/OpenNow");
    driver.WaitFor("Reward/Opening");
    EXPECT_EQ(crystals(), before - 2);
    TapThroughTheRewards();

    driver.Tap("Slot[1]");
    driver.Tap("BoxDialog/Start");
    driver.WaitFor("Slot[1]/OpenNow");
    driver.Tap("Slot[1]");
    driver.WaitFor("BoxDialog/Remaining");
    launcher.Pass(Utility::TimeSpan::FromSeconds(200));
    driver.Step();
    driver.Step();
    EXPECT_EQ(ShownText("BoxDialog/OpenNow/Amount"), "0");
    EXPECT_TRUE(IsShown("BoxDialog/Remaining"));
    EXPECT_FALSE(IsShown("BoxDialog/Start"));
    const int held = crystals();
    SetQuantity("currencies/crystals", 0);
    driver.Tap("BoxDialog/OpenNow");
    driver.WaitFor("Reward/Opening");
    EXPECT_FALSE(IsShown("NotEnough/Title"));
    EXPECT_EQ(crystals(), held) << "nothing is charged";
}

// Analytics learn of each box that is opened, then of the crystals when it was hurried, then of each reward it gave;
// a box opened for nothing tells no purchase.
TEST_F(BoxesOnScreen, AnOpenedBoxTellsAnalyticsItsPriceAndWhatItGave)
{
    WinLevels(1, 4);
    driver.Tap("BoxesTab");
    const auto collect = [&] {
        driver.WaitFor("Reward/Opening");
        TapThroughTheRewards();
    };
    const auto& events = SentEvents();
    // The events sent since `from`: the first ones given, then rewards only.
    const auto rewardsAfter = [&](size_t from, std::vector<std::string> first) {
        EXPECT_GT(events.size(), from + first.size());
        for (size_t i = from; i < events.size(); ++i)
            EXPECT_EQ(events[i], i - from < first.size() ? first[i - from] : "receive_reward") << i;
    };

    driver.Tap("Slot[0]");
    driver.Tap("BoxDialog/Start");
    driver.WaitFor("Slot[0]/OpenNow");
    driver.Tap("Slot[0]");
    driver.Tap("BoxDialog/OpenNow");
    collect();
    rewardsAfter(0, {"lb_get_reward", "purchase_with_crystals"});

    const size_t hurried = events.size();
    StartBoxAndWaitItOut(1);
    driver.Tap("Slot[1]");
    collect();
    rewardsAfter(hurried, {"lb_get_reward"});
}

// A box gives the coins and blueprints that its dialog says it holds, once the time that the dialog gives has run out,
// and not a second before.
TEST_F(BoxesOnScreen, ABoxGivesWhatItsDialogShowsOnceItsTimeIsUp)
{
    WinLevels(1, 4);
    for (const std::string box : {"boxes/medium", "boxes/large"})
        Drive::Grant(launcher.Environment.DataFolder, box, 1);
    launcher.Relaunch();
    WaitForTheMap();
    driver.Tap("BoxesTab");
    const auto blueprints = [] {
        int count = 0;
        for (const auto& item : Login::User->Inventory.CurrencyItems())
            if (item->Key().starts_with("fragments/"))
                count += item->Quantity();
        return count;
    };
    const auto coins = [] { return Login::User->Inventory.Coins()->Quantity(); };
    std::set<std::string> sizes;
    std::vector<std::shared_ptr<GameEngine::LootBoxItem>> slots;
    for (const auto& box : Login::User->Inventory.LootBoxes())
        slots.push_back(box);
    for (std::size_t slot = 0; slot < slots.size(); ++slot)
    {
        const auto box = slots[slot];
        if (!box || !sizes.insert(box->Key()).second)
            continue;
        SCOPED_TRACE(box->Key());
        const std::string card = Utility::Format("Slot[{0}]", slot);
        driver.Tap(card);
        driver.WaitFor("BoxDialog/Start");
        const int shownCoins = std::stoi(ShownText("BoxDialog/Coins/Amount"));
        const int shownBlueprints = std::stoi(ShownText("BoxDialog/Fragments/Amount"));
        const float time = SecondsIn(ShownText("BoxDialog/Start"));
        driver.Tap("BoxDialog/Start");
        driver.WaitFor(card + "/OpenNow");
        const int coinsBefore = coins(), blueprintsBefore = blueprints();
        launcher.Pass(Utility::TimeSpan::FromSeconds(time - 1));
        driver.Sleep(0.6f);
        EXPECT_NE(ShownText(card + "/Status"), "Open!");
        launcher.Pass(Utility::TimeSpan::FromSeconds(1));
        driver.Sleep(0.6f);
        ASSERT_EQ(ShownText(card + "/Status"), "Open!");
        driver.Tap(card);
        driver.WaitFor("Reward/Opening");
        TapThroughTheRewards();
        driver.Sleep(1);
        EXPECT_EQ(coins() - coinsBefore, shownCoins);
        EXPECT_EQ(blueprints() - blueprintsBefore, shownBlueprints);
    }
    EXPECT_EQ(sizes.size(), 3u);
}
}
