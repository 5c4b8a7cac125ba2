#include "app/Bootstrap.h"
#include "app/desktop/DesktopNotifications.h"
#include "app/Environment.h"
#include "app/services/Notifications.h"
#include "app/session/Login.h"
#include "engine/input/Input.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/LootBoxPrototype.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "model/meta/progress/EpisodeProgress.h"
#include "model/meta/progress/LevelProgress.h"
#include "model/meta/progress/SupportPlaceProgressExtensions.h"
#include "model/meta/shop/AdsShopGroupController.h"
#include "model/meta/shop/DailyDealsShopGroupController.h"
#include "screens/shop/store/ShopManager.h"
#include "tests/app/services/Services.h"
#include "ui/localization/Localization.h"
#include "utility/time/DateTimeService.h"

namespace Game
{
using namespace GameEngine;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(Services, RemindersFollowTheUserAndTheSwitch)
{
    const auto restore = SwitchBackOnAfterwards();
    SignIn();
    const auto stamina = Login::User->Inventory.Stamina();
    stamina->Dec(stamina->Quantity() - stamina->MaxValue() / 2, false);
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    auto expected = ReminderIcons();
    ASSERT_GE(expected.size(), 2u);
    EXPECT_THAT(std::span(expected).first(2), testing::Each("icon_comeback"));

    stamina->Dec(1, false);
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    expected.insert(expected.begin(), "icon_fullenergy");
    EXPECT_EQ(ReminderIcons(), expected);

    launcher.Pass(Utility::TimeSpan::FromDays(4));
    driver.Step();
    EXPECT_THAT(ReminderIcons(), ElementsAre("icon_comeback"));
    Notifications::SetEnabled(false);
    EXPECT_THAT(ReminderIcons(), ElementsAre());

    // Without a player, the reminders of the last one go.
    Notifications::SetEnabled(true);
    ASSERT_THAT(ReminderIcons(), testing::Not(testing::IsEmpty()));
    const auto player = std::exchange(Login::User, nullptr);
    Notifications::Instance->OnUserUpdate();
    EXPECT_THAT(ReminderIcons(), ElementsAre());
    Login::User = player;

    // The reminders outlive a restart, and follow the players of the new run.
    launcher.Relaunch();
    WaitForTheMap();
    const auto spent = Login::User->Inventory.Stamina();
    spent->Dec(spent->Quantity() - spent->MaxValue() / 2 + 1, false);
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    EXPECT_THAT(ReminderIcons(), testing::Contains("icon_fullenergy"));

    // A log-out takes them with the player, who is no longer there to be reminded.
    Login::LogOut(true);
    EXPECT_THAT(ReminderIcons(), ElementsAre());
}

// Half of an odd maximum is rounded down: of nine, four is not below half and three is.
TEST_F(Services, TheFullStaminaReminderWaitsForLessThanHalfOfTheMaximumRoundedDown)
{
    SignIn();
    const auto stamina = Login::User->Inventory.Stamina();
    StaminaCurrencyPrototype& prototype = *stamina->Prototype();
    const std::shared_ptr<void> restore(nullptr,
                                        [&prototype, kept = prototype.MaxValue](void*) { prototype.MaxValue = kept; });
    prototype.MaxValue = 9;
    for (const auto& [quantity, reminded] : {std::pair{4, false}, {3, true}})
    {
        stamina->Dec(stamina->Quantity() - quantity, false);
        ASSERT_EQ(stamina->Quantity(), quantity);
        Bootstrap::Instance->NotifyUserUpdated({Login::User});
        EXPECT_EQ(std::ranges::count(ReminderIcons(), "icon_fullenergy"), reminded ? 1 : 0) << quantity;
    }
}

// Every reminder looks alike and goes away when tapped; the come-back ones are three and seven days ahead, and a
// running daily deal is recalled when it runs out.
TEST_F(Services, RemindersCarryTheGamesLookAndTheirOwnTimes)
{
    SignIn();
    const auto now = Utility::DateTime::Now();
    const auto& reminders = dynamic_cast<DesktopNotifications&>(*Notifications::Instance->Manager).Pending();
    ASSERT_EQ(ReminderIcons(), (std::vector<std::string>{"icon_comeback", "icon_comeback"}));
    EXPECT_NEAR((reminders[0].DeliveryTime - now).TotalDays(), 3, 0.001);
    EXPECT_NEAR((reminders[1].DeliveryTime - now).TotalDays(), 7, 0.001);

    DailyDealsShopGroupController* deals = nullptr;
    for (const auto& group : ShopManager::Instance->GetShopGroups())
        if (auto* controller = dynamic_cast<DailyDealsShopGroupController*>(group->Controller.get()))
            deals = controller;
    ASSERT_NE(deals, nullptr);
    // Open to this new player.
    auto& shelf = deals->Prototype->SlotConfigs.front();
    const std::shared_ptr<void> restore(nullptr, [&shelf, kept = shelf](void*) { shelf = kept; });
    shelf = std::make_shared<ShopGroupPrototype::SlotConfig>();
    deals->State->IsUnlocked = true;
    deals->State->StartTime = DateTimeService::GetDateTime();
    ASSERT_TRUE(deals->IsExpiring());
    const double runsOutIn = deals->ExpireIn().TotalSeconds();
    // The shop builds its shelves anew for the new user.
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    ASSERT_EQ(ReminderIcons(), (std::vector<std::string>{"icon_comeback", "icon_comeback", "icon_newdeals"}));
    EXPECT_NEAR((reminders[2].DeliveryTime - Utility::DateTime::Now()).TotalSeconds(), runsOutIn, 1);
    for (const Notification& reminder : reminders)
    {
        EXPECT_TRUE(reminder.ShouldAutoCancel);
        EXPECT_EQ(reminder.SmallIcon, "icon_0");
        EXPECT_EQ(reminder.Color, (Utility::SColor{60, 239, 255, 255}));
    }

    // Each box that is opening is recalled when it is open; one that waits is not.
    for (int box = 0; box < 3; ++box)
        Login::User->Inventory.AddLootBox("boxes/small", nullptr, nullptr);
    Login::User->Inventory.StartOpeningLootBox(0, nullptr);
    Login::User->Inventory.StartOpeningLootBox(2, nullptr);
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    ASSERT_EQ(std::ranges::count(ReminderIcons(), "icon_lootbox"), 2);
    EXPECT_NEAR((reminders.front().DeliveryTime - Utility::DateTime::Now()).TotalSeconds(),
                Database::Get<LootBoxPrototype>("boxes/small")->TimeToOpen, 1);
    // Nor is one that would open after the calendar ends.
    float& timeToOpen = Database::Get<LootBoxPrototype>("boxes/small")->TimeToOpen;
    const float kept = std::exchange(timeToOpen, 5e11f);
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    EXPECT_EQ(std::ranges::count(ReminderIcons(), "icon_lootbox"), 0);
    timeToOpen = kept;

    // They follow the user as every other handler has left it.
    Bootstrap::Instance->UserUpdated.Subscribe([](const UserUpdateEventArgs& args) {
        const auto stamina = args.User->Inventory.Stamina();
        stamina->Dec(stamina->Quantity(), false);
    });
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    const auto full = std::ranges::find(reminders, "icon_fullenergy", &Notification::LargeIcon);
    ASSERT_NE(full, reminders.end());
    EXPECT_NEAR((full->DeliveryTime - Utility::DateTime::Now()).TotalSeconds(),
                Login::User->Inventory.Stamina()->GetInfo().FullRefillIn().TotalSeconds(), 1);
}

// A new set follows the order of the things recalled: boxes, then the stamina, then the two come-back reminders.
TEST_F(Services, RemindersAreSetInTheOrderOfWhatTheyRecall)
{
    SignIn();
    Login::User->Inventory.AddLootBox("boxes/small", nullptr, nullptr);
    Login::User->Inventory.StartOpeningLootBox(0, nullptr);
    const auto stamina = Login::User->Inventory.Stamina();
    stamina->Dec(stamina->Quantity(), false);
    Bootstrap::Instance->NotifyUserUpdated({Login::User});
    EXPECT_THAT(ReminderIcons(), ElementsAre("icon_lootbox", "icon_fullenergy", "icon_comeback", "icon_comeback"));
}

// A place that is opening is recalled when it opens, and a free gift whose allowance is spent when it is back; places
// that the game no longer knows are passed over.
TEST_F(Services, OpeningPlacesAndSpentGiftsAreRecalledWhenTheyAreReady)
{
    SignIn();
    const auto episode = Database::Get<EpisodeConfig>("episodes/shattered-lane");
    std::shared_ptr<SupportPlaceNodeConfig> node;
    for (const auto& [guid, config] : episode->Nodes)
        if (!node)
            node = std::dynamic_pointer_cast<SupportPlaceNodeConfig>(config);
    ASSERT_NE(node, nullptr);
    User& user = *Login::User;
    for (const LevelNodeProbability& level : node->LevelNodes)
    {
        auto& record = user.Levels[{episode->Guid, level.LevelNode}];
        record = std::make_shared<LevelProgress>();
        record->GUID = {episode->Guid, level.LevelNode};
        record->Completed = true;
    }
    const auto opening = [](const std::string& guid) {
        auto place = std::make_shared<SupportPlaceProgress>();
        place->SupportPlaceNodeGuid = guid;
        place->IsOpening = true;
        place->OpenStartTime = DateTimeService::GetDateTime();
        return place;
    };
    auto& lane = user.Episodes[episode->Guid];
    lane = std::make_shared<EpisodeProgress>();
    lane->GUID = episode->Guid;
    lane->SupportPlaces[node->Guid] = opening(node->Guid);
    lane->SupportPlaces["gone"] = opening("gone");
    auto& lost = user.Episodes["episodes/gone"];
    lost = std::make_shared<EpisodeProgress>();
    lost->GUID = "episodes/gone";
    lost->SupportPlaces[node->Guid] = opening(node->Guid);
    const auto gifts = user.Inventory.GetValue<CurrencyItem>("currencies/free-coins");
    ASSERT_NE(gifts, nullptr);
    gifts->Dec(gifts->Quantity(), false);
    Bootstrap::Instance->NotifyUserUpdated({Login::User});

    const auto now = Utility::DateTime::Now();
    const auto& reminders = dynamic_cast<DesktopNotifications&>(*Notifications::Instance->Manager).Pending();
    ASSERT_EQ(ReminderIcons(),
              (std::vector<std::string>{"icon_supportplace", "icon_comeback", "icon_comeback", "icon_freecoins"}));
    EXPECT_EQ(reminders[0].DeliveryTime - now, GetStateInfo(lane->SupportPlaces[node->Guid], node, user).RemainingTime);
    EXPECT_EQ(reminders[3].DeliveryTime - now, gifts->Timer());
    EXPECT_GT(gifts->Timer().TotalSeconds(), 0);
}

// A salvage offer that has begun to run out is recalled when the shelf draws its next one, and the reminder sends the
// player to that shelf by the name that the shop shows, in each language: its fragments cost a video, so they are no
// gifts.
TEST_F(Services, TheSalvageShelfsReminderNamesTheShelf)
{
    SignIn();
    AdsShopGroupController* ads = nullptr;
    for (const auto& group : ShopManager::Instance->GetShopGroups())
        if (auto* controller = dynamic_cast<AdsShopGroupController*>(group->Controller.get()))
            ads = controller;
    ASSERT_NE(ads, nullptr);
    ASSERT_FALSE(ads->Prototype->ShopItems().empty());
    ads->State->IsUnlocked = true;
    ads->State->SelectedItems = {ads->Prototype->ShopItems().begin()->first};
    ads->State->BoughtItems = {0};
    ads->State->StartTime = DateTimeService::GetDateTime();

    const Language* const kept = Localization::CurrentLanguage();
    for (const Language* language : Localization::AvailableLanguages())
    {
        Localization::SetCurrentLanguage(language);
        Bootstrap::Instance->NotifyUserUpdated({Login::User});
        const auto& reminders = dynamic_cast<DesktopNotifications&>(*Notifications::Instance->Manager).Pending();
        const auto salvage = std::ranges::find(reminders, "icon_ads", &Notification::LargeIcon);
        ASSERT_NE(salvage, reminders.end()) << language->Code;
        EXPECT_THAT(salvage->Body, HasSubstr(LocalizedText{"ShopGroupAds"}.Value())) << language->Code;
    }
    Localization::SetCurrentLanguage(kept);
}

TEST_F(Services, RemindersGoOutOnTheGamesOneChannel)
{
    struct Channels : DesktopNotifications
    {
        void Initialize(const Channel& channel) override
        {
            Opened.push_back(channel.Id + " | " + channel.Name + " | " + channel.Description);
        }
        std::vector<std::string> Opened;
    };
    launcher.Launch();
    const auto channels = std::make_shared<Channels>();
    Notifications::Instance->Manager = channels;
    driver.Tap("Login/Guest");
    WaitForTheMap();
    EXPECT_THAT(channels->Opened, ElementsAre("channel_main | Main Channel | Generic notifications"));
}

TEST_F(Services, ThePlayersChoiceOfNoRemindersSurvivesTheNextLaunch)
{
    const auto restore = SwitchBackOnAfterwards();
    std::filesystem::create_directories(launcher.Environment.DataFolder);
    std::ofstream(DataFile("settings.json")) << R"({"Integers": {"Notifications.Enabled": 0}})";
    SignIn();
    EXPECT_THAT(ReminderIcons(), ElementsAre());
    Engine::Input::FocusChanged(false);
    EXPECT_THAT(Contents("settings.json"), HasSubstr(R"("Notifications.Enabled": 0)"));
}

// The switch belongs to a data folder: a folder that has never stored it has reminders on, whatever the run before
// it in the same process chose.
TEST_F(Services, AFolderWithoutTheSwitchHasRemindersOnAfterARunThatTurnedThemOff)
{
    const auto restore = SwitchBackOnAfterwards();
    const std::filesystem::path first = launcher.Environment.DataFolder;
    SignIn();
    Notifications::SetEnabled(false);

    launcher.Environment.DataFolder = first / "another";
    SignIn();
    EXPECT_TRUE(Notifications::Enabled());
    launcher.Environment.DataFolder = first;
}

// A reminder is dated on the local clock, and comes once its delay has passed, also when summer time begins or ends
// in between.
TEST(DesktopNotifications, ARemindersDelayHoldsAcrossAChangeOfTheClocks)
{
    using Utility::DateTime;
    static DateTime device;
    DateTime::SetDeviceClock([] { return device; });
    const std::string zone = getenv("TZ") ? getenv("TZ") : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    for (const int month : {3, 10})
    {
        device = DateTime(2027, month, month == 3 ? 28 : 31, 0, 59, 0, Utility::DateTimeKind::Utc);
        DesktopNotifications reminders;
        reminders.Schedule({.Title = "Box", .DeliveryTime = DateTime::Now() + Utility::TimeSpan::FromMinutes(2)});
        device += Utility::TimeSpan::FromSeconds(119);
        reminders.DeliverDue();
        EXPECT_EQ(reminders.Pending().size(), 1u) << "month " << month;
        device += Utility::TimeSpan::FromSeconds(1);
        reminders.DeliverDue();
        EXPECT_EQ(reminders.Pending().size(), 0u) << "month " << month;
    }
    zone.empty() ? unsetenv("TZ") : setenv("TZ", zone.c_str(), 1);
    tzset();
    DateTime::SetDeviceClock(nullptr);
}

// A computer that slept through several reminders shows each text once when it wakes.
TEST(DesktopNotifications, RemindersDueTogetherShowEachTextOnce)
{
    using Utility::DateTime;
    using Utility::TimeSpan;
    static DateTime device;
    device = DateTime(2027, 5, 3, 12, 0, 0, Utility::DateTimeKind::Utc);
    DateTime::SetDeviceClock([] { return device; });
    DesktopNotifications reminders;
    reminders.Schedule({.Title = "Box", .Body = "Open", .DeliveryTime = DateTime::Now() + TimeSpan::FromHours(1)});
    for (const int days : {3, 7})
        reminders.Schedule(
            {.Title = "Back", .Body = "Come", .DeliveryTime = DateTime::Now() + TimeSpan::FromDays(days)});
    reminders.Schedule({.Title = "Back", .Body = "Later", .DeliveryTime = DateTime::Now() + TimeSpan::FromDays(9)});

    const LevelledLog log;
    device += TimeSpan::FromDays(8);
    reminders.DeliverDue();
    reminders.DeliverDue();
    EXPECT_THAT(log.Lines(), ElementsAre("T Reminder: Box: Open", "T Reminder: Back: Come"));
    EXPECT_EQ(reminders.Pending().size(), 1u) << "the one not yet due";
    DateTime::SetDeviceClock(nullptr);
}
}
