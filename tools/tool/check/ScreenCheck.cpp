#include "tools/tool/check/ScreenCheck.h"

#include "battle-scene/root/CoreData.h"
#include "data-assets/checks/ContentReport.h"
#include "data-assets/enemies/MetaEntityConfigWrapper.h"
#include "data-assets/items/PlayerShipConfigWrapper.h"
#include "data-assets/map/MapTreeGraph.h"
#include "data-assets/shop/ShopGroupWrapper.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "data-assets/visuals/HardpointIds.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "data-assets/visuals/ShipVisualIds.h"
#include "data-assets/visuals/TaskVisualIdWrapper.h"
#include "engine/assets/Template.h"
#include "screens/hangar/WeaponDeskPanel.h"
#include "screens/hangar/WeaponMountItemPanel.h"
#include "screens/hud/NaviBar.h"
#include "screens/shop/store/ShopPanel.h"
#include "ui/Refs.h"

#include <fstream>
#include <map>
#include <set>

namespace Tool
{
bool Writes(const std::string& path, std::string_view component)
{
    std::ifstream file(Engine::Assets::Folder() / (path + ".yaml"));
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    return text.find(component) != text.npos;
}

namespace
{
// The hangar draws a mount through the slot whose id is the mount's, and stops drawing them all at a slot without one.
void CheckHangarSlots(Game::ContentReport& report)
{
    std::set<const Game::WeaponSlotIdWrapper*> shown;
    std::string desks;
    bool isSound = true;
    ForEachWritten<Game::WeaponDeskPanel>([&](const std::string& path, const Game::WeaponDeskPanel& desk) {
        desks = path;
        const auto& slots = desk.Slots();
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i] && slots[i]->slotId)
                shown.insert(slots[i]->slotId.Get());
            else
            {
                isSound = false;
                report.Add(path + ".yaml: " + desk.Owner().Name + ": WeaponDeskPanel.weaponMountItrmList[" +
                           std::to_string(i) +
                           "]: " + (slots[i] ? slots[i]->Owner().Name + "'s slotId is not set" : "it is not set") +
                           ", so the hangar fails as it draws the ship's mounts");
            }
    });
    if (desks.empty() || !isSound)
        return;
    report.ForEach<Game::PlayerShipConfigWrapper>([&](const Game::PlayerShipConfigWrapper& ship, auto& report) {
        for (std::size_t i = 0; i < ship.WeaponMounts.size(); ++i)
            if (const auto& slot = ship.WeaponMounts[i].WeaponSlotId)
                report.Require(shown.contains(slot.Get()), "WeaponMounts[" + std::to_string(i) + "].WeaponSlotId",
                               "no slot of " + desks + " has " + slot->Path() +
                                   ", so the hangar never shows the mount and nothing can be mounted on it");
    });
}

// Without a look an enemy ship is neither drawn nor tapped, and its shots come from nowhere.
void CheckEnemyLooks(Game::ContentReport& report)
{
    report.ForEach<Game::EnemyShipConfigWrapper>([](const Game::EnemyShipConfigWrapper& enemy, auto& report) {
        if (report.Require(bool(enemy.VisualId), "VisualId", "it is not set, so the ship is never drawn"))
            report.Require(bool(enemy.VisualId->VisualTemplate), "VisualId",
                           enemy.VisualId->Path() + " has no VisualTemplate, so the ship cannot be drawn");
    });
}

// The bar finds the tab of a screen by the screen's reference, and fails as it wakes at a second tab for one screen.
void CheckTabs(Game::ContentReport& report)
{
    ForEachWritten<Game::NaviBar>([&](const std::string& path, const Game::NaviBar& bar) {
        std::map<const Game::GenericPanelRef*, std::string> byScreen;
        for (const auto& button : bar.Buttons())
            if (button && button->PanelRef())
            {
                const auto [first, isNew] = byScreen.try_emplace(button->PanelRef().Get(), button->Owner().Name);
                if (!isNew)
                    report.Add(path + ".yaml: " + bar.Owner().Name + ": NaviBar._naviButtonList: " +
                               button->Owner().Name + " leads to " + button->PanelRef()->Path() + ", as " +
                               first->second + " does, so the bar fails as it wakes and the tabs after it do nothing");
            }
    });
}

// A battle reads its rules from here, and shows only the kinds of entity whose asset is set: without the board's
// there is nothing to play, without the enemies' nothing to aim at. The map finds its episodes here too.
void CheckBattleViews(Game::ContentReport& report)
{
    std::vector<const MapTree::MapTreeGraph*> episodes;
    report.ForEach<MapTree::MapTreeGraph>(
        [&](const MapTree::MapTreeGraph& episode, auto&) { episodes.push_back(&episode); });
    report.ForEach<Game::CoreData>([&](const Game::CoreData& core, auto& report) {
        report.RequireSet(core.Rules, "Rules");
        report.RequireSet(core.TaskData, "TaskData");
        report.RequireSet(core.PlayerShipData, "PlayerShipData");
        report.RequireSet(core.AsteroidData, "AsteroidData");
        report.RequireSet(core.EnemyShipData, "EnemyShipData");
        report.RequireSet(core.BoardData, "BoardData");
        // The map shows the episode of the next level from this list, and the first of it to a new player.
        report.RequireAllSet(core.Episodes, "Episodes");
        const auto first = std::ranges::min_element(episodes, {}, &MapTree::MapTreeGraph::Order);
        if (first != episodes.end() && !core.Episodes.empty())
            report.Require(core.Episodes.front() == *first, "Episodes",
                           "the first must be " + (*first)->Path() +
                               ", the episode of the lowest Order, as a new player starts there");
        for (const MapTree::MapTreeGraph* episode : episodes)
            report.Require(
                std::ranges::count(core.Episodes, episode, &Engine::AssetRef<MapTree::MapTreeGraph>::Get) > 0,
                "Episodes",
                episode->Path() + " is not in it, so the map cannot open once a player's next level is there");
    });
}

// The battle and the hangar make what a look shows from its template, and fail on one that is not set.
template <class Look, class Field>
void RequireTemplate(Game::ContentReport& report, Field Look::* field, std::string_view name, std::string_view what)
{
    report.ForEach<Look>([&](const Look& look, auto& report) {
        report.Require(bool(look.*field), name, "it is not set, so " + std::string(what) + " cannot be drawn");
    });
}

// The reward screens show each reward as the card that its look makes, and leave out, with an error, one without.
template <class Look>
void RequireRewardCard(Game::ContentReport& report)
{
    report.ForEach<Look>([](const Look& look, auto& report) {
        report.Require(bool(look.RewardDisplayTemplate), "RewardDisplayTemplate",
                       "it is not set, so the reward screens leave out whatever gives it");
    });
}

void CheckLookTemplates(Game::ContentReport& report)
{
    RequireRewardCard<Game::PlayerShipVisualIdWrapper>(report);
    RequireRewardCard<Game::WeaponVisualIdWrapper>(report);
    RequireRewardCard<Game::CurrencyVisualIdWrapper>(report);
    RequireRewardCard<Game::LootBoxVisualIdWrapper>(report);
    RequireTemplate(report, &Game::WeaponVisualIdWrapper::VisualTemplate, "VisualTemplate", "the weapon");
    RequireTemplate(report, &Game::ShieldVisualIdWrapper::VisualTemplate, "VisualTemplate", "the shield");
    RequireTemplate(report, &Game::TaskVisualIdWrapper::VisualTemplate, "VisualTemplate", "the task's icon");
    RequireTemplate(report, &Game::DropVisualIdWrapper::Template, "Template", "the drop");
}

// The shop finds each shelf's group by its look, and each shelf's tab by the look's name.
void CheckShopShelves(Game::ContentReport& report)
{
    std::set<const Game::ShopGroupVisualIdWrapper*> shelves;
    std::string shop;
    ForEachWritten<Game::ShopPanel>([&](const std::string& path, const Game::ShopPanel& panel) {
        shop = path;
        for (const auto& look : panel.Shelves())
            shelves.insert(look.Get());
    });

    std::map<const Game::ShopGroupVisualIdWrapper*, std::string> byLook;
    std::map<std::string, std::string> byName;
    report.ForEach<Game::ShopGroupWrapper>([&](const Game::ShopGroupWrapper& group, auto& report) {
        if (!report.RequireSet(group.VisualId, "VisualId"))
            return;
        report.Require(shop.empty() || shelves.contains(group.VisualId.Get()), "VisualId",
                       "no tab of " + shop + " shows " + group.VisualId->Path() + ", so the group is never sold");
        const auto [look, isNewLook] = byLook.try_emplace(group.VisualId.Get(), group.Path());
        if (!report.Require(isNewLook, "VisualId",
                            look->second + " has " + group.VisualId->Path() + " too, so the shop shows one of them"))
            return;
        const auto [name, isNewName] = byName.try_emplace(group.VisualId->EntityNameKey, group.Path());
        report.Require(isNewName, "VisualId",
                       group.VisualId->Path() + " has the EntityNameKey " + group.VisualId->EntityNameKey + ", as " +
                           name->second + "'s has, so the shop shows one of them");
    });
}
}

void CheckScreens(Game::ContentReport& report)
{
    CheckHangarSlots(report);
    CheckEnemyLooks(report);
    CheckLookTemplates(report);
    CheckShopShelves(report);
    CheckTabs(report);
    CheckBattleViews(report);
}
}
