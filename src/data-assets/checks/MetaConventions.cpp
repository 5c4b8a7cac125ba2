#include "data-assets/board/ShapeConfigWrapper.h"
#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "data-assets/conditions/ComparingConditionWrappers.h"
#include "data-assets/conditions/ProgressConditionWrappers.h"
#include "data-assets/database/DatabaseWrapper.h"
#include "data-assets/database/DBConfigWrapper.h"
#include "data-assets/database/UserWrapper.h"
#include "data-assets/GameData.h"
#include "data-assets/items/CurrencyWrappers.h"
#include "data-assets/items/PlayerShipConfigWrapper.h"
#include "data-assets/items/WeaponConfigWrapper.h"
#include "data-assets/map/MapTreeGraph.h"
#include "data-assets/rewards/RandomRewardPlaceConfigWrapper.h"
#include "data-assets/shop/TimedShopGroupWrappers.h"
#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/Assets.h"
#include "model/meta/database/Database.h"
#include "model/meta/inventory/CurrencyItem.h"
#include "model/meta/inventory/LootBoxItemExtensions.h"
#include "model/meta/inventory/UpgradeableItemPrototype.h"
#include "model/meta/inventory/UpgradeableStaticItem.h"
#include "model/meta/profile/FitExtensions.h"
#include "model/meta/profile/User.h"
#include "model/meta/rewards/MostLootBoxes.h"
#include "utility/json/RecordType.h"
#include "utility/text/Format.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace Game
{
namespace
{
using namespace MapTree;
using GameEngine::Database;

// English is the language that the others fall back on, so a key that it has is never shown as it is.
void RequireText(const std::string& key, std::string_view field, ContentReport& report)
{
    const Utility::Node* document = Engine::Assets::FindDocument("texts/en");
    const Utility::Node* texts = document ? document->Find("Texts") : nullptr;
    report.Require(key.empty() || (texts && texts->Find(key)), field, "texts/en.yaml has no text " + key);
}

void RunOwnValidation(Utility::IValidate& asset, ContentReport& report)
{
    std::string problems;
    asset.Validate(problems);
    std::istringstream lines(problems);
    for (std::string line; std::getline(lines, line);)
        report.Fail(line);
}

void CheckListed(DatabaseObjectWrapper& asset, ContentReport& report)
{
    const auto object = Database::Get(asset.AssetGuid);
    if (!object || DatabaseObjectWrapper::Of(*object) != &asset)
        report.Fail("it is not listed in the database");

    const bool inAnalytics =
        !dynamic_cast<ConditionPrototypeWrapper*>(&asset) && !dynamic_cast<DBConfigWrapper*>(&asset);
    report.Require(!inAnalytics || !asset.MetricId.empty(), "MetricId", "analytics need one");

    // A name without a text would be shown as its key.
    RequireText(asset.EntityNameKey, "EntityNameKey", report);
}

// The keys of the texts that the screens look up by name: without a text, a name shows as its key or not at all, a
// shop tab has no title and a box's time no unit.
void CheckVisualTexts(ContentReport& report)
{
    report.ForEach<LootBoxVisualIdWrapper>([](auto& look, auto& report) {
        RequireText(look.EntityNameKey, "EntityNameKey", report);
        RequireText(look.TimeNameKey, "TimeNameKey", report);
    });
    report.ForEach<ShopGroupVisualIdWrapper>(
        [](auto& look, auto& report) { RequireText(look.EntityNameKey, "EntityNameKey", report); });
    report.ForEach<ShapeConfigWrapper>(
        [](auto& piece, auto& report) { RequireText(piece.EntityNameKey, "EntityNameKey", report); });
}

void CheckNodeCondition(EpisodeNodeConditionPrototypeWrapper& condition, ContentReport& report)
{
    if (report.RequireSet(condition.Episode, "Episode"))
        if (const BaseNode* node = condition.Episode->FindNode(condition.NodeGuid))
            report.Require(condition.IsValidNode(node), "NodeGuid", "the node is of another kind");
}

// Left out, the comparison is none of the six, and a comparison that is none of them holds for no number at all.
void CheckComparison(ComparingConditionPrototypeWrapper& condition, ContentReport& report)
{
    const auto comparisons = Utility::EnumMembers<GameEngine::FlagNumberComprasionType>();
    report.Require(std::ranges::find(comparisons, static_cast<std::int64_t>(condition.FlagComprasionType),
                                     &Utility::EnumMember::Value) != comparisons.end(),
                   "FlagComprasionType", "it is not set, so the condition never holds");
}

// Each box of a first win and of a chest's reward must find a slot when it is given: a first win whose boxes could
// never all find one is refused by the server as it starts, and a chest's reward is refused for good.
void CheckRoomForBoxes(RewardConfigWrapper* reward, const std::string& field, std::string_view otherwise,
                       ContentReport& report)
{
    if (!reward)
        return;
    const int boxes = GameEngine::MostLootBoxes(reward->GetConfig());
    const int slots = GameEngine::LBTotalSlotsCount();
    report.Require(
        boxes <= slots, field,
        Utility::Format("it may come to {0} loot boxes, more than the {1} slots that a player can have, so {2}", boxes,
                        slots, otherwise));
}

void CheckEpisode(MapTreeGraph& episode, ContentReport& report)
{
    for (const LevelNode* level : episode.GetNodes<LevelNode>())
        CheckRoomForBoxes(level->FirstClearReward.Get(), level->GUID + ".FirstClearReward",
                          "the server refuses to start", report);
    for (const SupportPlaceNode* place : episode.GetNodes<SupportPlaceNode>())
        for (std::size_t i = 0; i < place->RewardInfos.size(); ++i)
            CheckRoomForBoxes(place->RewardInfos[i].RewardConfig.Get(),
                              Utility::Format("{0}.RewardInfos[{1}].RewardConfig", place->GUID, i),
                              "it can never be taken", report);
    for (const std::string& guid : episode.EntryNode()->Entries)
        if (const auto* first = episode.FindNode<LevelNode>(guid))
            report.Require(first->Order == 10, guid + ".Order", "an episode's first level has 10");
    // The furthest level that a player has won is the one of the highest Order, so no two may share one.
    std::map<int, std::string> byOrder;
    for (const LevelNode* level : episode.GetNodes<LevelNode>())
    {
        report.Require(!level->MetricId.empty(), level->GUID + ".MetricId", "analytics need one");
        const auto [first, isNew] = byOrder.try_emplace(level->Order, level->GUID);
        report.Require(isNew, level->GUID + ".Order", first->second + " has it too");
        // The level to play next is the one of the next Order, which would pass over one below the level before it.
        if (const auto* before = episode.FindNode<LevelNode>(level->Prev))
            report.Require(
                level->Order > before->Order, level->GUID + ".Order",
                Utility::Format("it must be above {0}, the Order of its Prev {1}", before->Order, before->GUID));
    }
    for (const EpisodeLinkNode* link : episode.GetNodes<EpisodeLinkNode>())
    {
        report.Require(link->IsBackward || link->Prev == episode.ExitNode()->Exit, link->GUID + ".Prev",
                       "a forward gate must follow the exit's level");
        // The map draws only the nodes that its walk from the entry reaches.
        const auto* level = episode.FindNode<LevelNode>(link->Prev);
        const auto* entry = episode.FindNode<EntryNode>(link->Prev);
        if (const auto* next = level ? &level->Next : entry ? &entry->Entries : nullptr)
            report.Require(std::ranges::find(*next, link->GUID) != next->end(), link->GUID,
                           *link->Prev + " does not lead to it, so the map never shows it");
    }

    std::set<std::string> claimed;
    for (const SupportPlaceNode* place : episode.GetNodes<SupportPlaceNode>())
    {
        report.Require(!place->MetricId.empty(), place->GUID + ".MetricId", "analytics need one");
        for (const auto& entry : place->LevelNodes)
            report.Require(claimed.insert(entry.LevelNode).second, place->GUID + ".LevelNodes",
                           entry.LevelNode + " already belongs to a support place");
    }
}

// An episode opens once the one before it is finished.
void CheckEpisodeChain(DBConfigWrapper& config, ContentReport& report)
{
    if (config.FirstEpisode && config.FirstEpisode->PrevEpisode)
        report.Fail("FirstEpisode: " + config.FirstEpisode->Path() +
                    " has a PrevEpisode, so a new player's first level is locked");
}

void CheckPreviousEpisodes(MapTreeGraph& episode, ContentReport& report)
{
    std::set<const MapTreeGraph*> seen;
    for (const MapTreeGraph* before = episode.PrevEpisode.Get(); before; before = before->PrevEpisode.Get())
        if (!seen.insert(before).second || before == &episode)
        {
            report.Require(before != &episode, "PrevEpisode",
                           "it leads back to " + episode.Path() + ", so the episode never opens");
            return;
        }
    // The map leads a player who has finished an episode on to the one of the next Order.
    if (const MapTreeGraph* before = episode.PrevEpisode.Get())
        report.Require(
            episode.Order > before->Order, "Order",
            Utility::Format("it must be above {0}, the Order of its PrevEpisode {1}", before->Order, before->Path()));
}

// A ship or weapon is built and upgraded from the fragments that it names, while its blueprint and its offers in the
// shop are found from the fragments, by what they are for: the two must name each other.
const FragmentCurrencyPrototypeWrapper* FragmentsOf(const UpgradeablePrototypeWrapper& item)
{
    if (const auto* ship = dynamic_cast<const PlayerShipConfigWrapper*>(&item))
        return ship->FragmentsPrototype.Get();
    if (const auto* weapon = dynamic_cast<const WeaponConfigWrapper*>(&item))
        return weapon->FragmentsPrototype.Get();
    return nullptr;
}

void CheckFragments(UpgradeablePrototypeWrapper& item, ContentReport& report)
{
    if (const FragmentCurrencyPrototypeWrapper* fragments = FragmentsOf(item))
    {
        const UpgradeablePrototypeWrapper* built = fragments->FragmentsFor.Get();
        report.Require(built == &item, "FragmentsPrototype",
                       fragments->Path() + " are the fragments of " + (built ? built->Path() : "nothing") +
                           ", not of this one");
    }
}

void CheckFragmentsFor(FragmentCurrencyPrototypeWrapper& fragments, ContentReport& report)
{
    if (const UpgradeablePrototypeWrapper* built = fragments.FragmentsFor.Get())
        if (const FragmentCurrencyPrototypeWrapper* own = FragmentsOf(*built); own != &fragments)
            report.Fail("FragmentsFor: " + built->Path() + " is built from " + (own ? own->Path() : "no fragments") +
                        ", not from these");
}

void CheckConfig(DBConfigWrapper& config, ContentReport& report)
{
    report.RequireSet(config.CoinsCurrency, "CoinsCurrency");
    report.RequireSet(config.CrystalsCurrency, "CrystalsCurrency");
    report.RequireSet(config.RandomRewardPlaceConfig, "RandomRewardPlaceConfig");
    report.RequireSet(config.FirstEpisode, "FirstEpisode");
    report.Require(config.StaminaCurrency->MaxValue == 20, "StaminaCurrency", "the screens show a maximum of 20");

    const auto [base, incompleted, key, box] = config.LevelStartStamincaCost;
    report.Require(std::int64_t{base} + incompleted + key + box <= 6, "LevelStartStamincaCost",
                   "a level may cost at most 6");
    report.Require(config.BaseLootBoxSlots == 4, "BaseLootBoxSlots", "the screen shows 4");
    report.Require(config.LootBoxSlotBuyCosts.empty(), "LootBoxSlotBuyCosts", "no screen sells slots");

    // A path takes the multiplier of the last length that it reaches before the first that it does not, so a length
    // below an earlier one is never reached.
    report.Require(std::ranges::adjacent_find(config.MatchingDamageMult, std::greater_equal(),
                                              &GameEngine::MatchDamageMult::Length) == config.MatchingDamageMult.end(),
                   "MatchingDamageMult", "each length must be above the one before");

    if (const auto& condition = config.MatchingDamageMultUnlockCondition)
        report.Require(condition->GetConfig()->IsMet(*GameData::NewUser()), "MatchingDamageMultUnlockCondition",
                       "it switches the bonus off, so it must be met until the bonus is earned");
}

void CheckWheel(RandomRewardPlaceConfigWrapper& wheel, ContentReport& report)
{
    report.Require(wheel.RewardCount % 2 == 1 && wheel.RewardCount <= std::ssize(wheel.RewardConfigs), "RewardCount",
                   "it must be odd, and no more than there are rewards");
    for (const auto& entry : wheel.RewardConfigs)
        report.Require(entry.Value->Type == GameEngine::RewardType::Currency, "RewardConfigs",
                       "the wheel shows only currencies");
    // The server refuses to spin a draw that can land on nothing, and the draw stays until it is spun.
    const auto weightless =
        std::ranges::count_if(wheel.RewardConfigs, [](const auto& entry) { return !(entry.Probability > 0); });
    report.Require(weightless < wheel.RewardCount, "RewardConfigs",
                   "a draw may hold only rewards without a weight, and could then never be spun");
    const auto first = wheel.Cost.SelectedCost(0);
    report.Require(first.Currency && first.Currency->CurrencyType == GameEngine::CurrencyType::Ads && first.Amount == 1,
                   "Cost", "the first must be one ad view");
}

void CheckShop(ContentReport& report)
{
    report.ForEach<DatabaseWrapper>([](auto&, auto& report) {
        report.Require(std::ranges::distance(Database::Get<GameEngine::ShopGroupPrototype>()) == 4, "Objects",
                       "the shop shows exactly four groups");
    });
    // The server refuses to sell what would give nothing, so an offer of no fragments could never be had.
    report.ForEach<AdsShopGroupConfigWrapper>(
        [](auto& group, auto& report) { report.RequirePositive(group.TemplateRewardAmount, "TemplateRewardAmount"); });
    report.ForEach<ShopItemWrapper>([](ShopItemWrapper& item, auto& report) {
        report.RequireSet(item.RewardConfig, "RewardConfig");
        report.Require(!item.Cost.SelectedCost(0).IsEmpty(), "Cost", "a free item costs a currency of the type Free");
    });
}

// The arguments that a text takes, as "{0} {1}". Only the first language can be checked against the code, which
// fails on one that it does not pass; a translation must take the same. An index is read as the formatter reads it,
// so that one too large for it is none of the others (scanning it as a number would wrap it round).
std::string Placeholders(const std::string& text)
{
    std::set<int> numbers;
    for (std::size_t open = text.find('{'); open != text.npos; open = text.find('{', open + 1))
    {
        std::string_view index = std::string_view(text).substr(open + 1);
        index = index.substr(0, index.find_first_of(",:}"));
        index.remove_prefix(std::min(index.find_first_not_of(' '), index.size()));
        index = index.substr(0, index.find_last_not_of(' ') + 1);
        int number = 0;
        if (const auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), number);
            error == std::errc() && end == index.data() + index.size() && !index.empty())
            numbers.insert(number);
    }
    std::string list;
    for (const int number : numbers)
        list += (list.empty() ? "{" : " {") + std::to_string(number) + "}";
    return list.empty() ? "none" : list;
}

// The texts of each language, by the path of its asset.
using LanguageTexts = std::vector<std::pair<std::string, const Utility::Node*>>;

LanguageTexts ReadLanguageTexts()
{
    using Engine::Assets;
    LanguageTexts languages;
    for (const std::string& path : Assets::ListAssets())
    {
        const Utility::Node& document = Assets::Document(path);
        const Utility::Node* type = document.Find("type");
        const Utility::Node* texts = document.Find("Texts");
        if (type && type->Text == "Language" && texts && texts->IsObject())
            languages.emplace_back(path, texts);
    }
    return languages;
}

// A text that takes arguments is filled in by the formatter, which refuses a brace that is neither part of a
// placeholder nor doubled, and the screen that shows the text fails with it.
void CheckBraces(const LanguageTexts& languages, ContentReport& report)
{
    const auto first =
        std::ranges::find(languages, std::string("texts/en"), [](const auto& language) { return language.first; });
    // An argument refers to its value, which must outlive it.
    const std::string filler = "x";
    const std::vector<Utility::FormatArgument> arguments(10, Utility::FormatArgument(filler));
    for (const auto& [path, texts] : languages)
        for (const Utility::Node::Member& text : texts->Members)
            if (const Utility::Node* english = first != languages.end() ? first->second->Find(text.Name) : nullptr;
                english && Placeholders(english->Text) != "none")
                try
                {
                    Utility::FormatList(text.Value.Text, arguments);
                }
                catch (const Utility::FormatException&)
                {
                    report.Add(text.Value.Where.ToString() + ": " + path + ": Texts." + text.Name +
                               ": a brace that is not part of a placeholder must be written twice");
                }
}

// A text that one language lacks is shown in the first language instead, in the middle of the other's words.
void CheckTextsInEveryLanguage(ContentReport& report)
{
    const LanguageTexts languages = ReadLanguageTexts();
    CheckBraces(languages, report);
    for (const auto& [path, texts] : languages)
        for (const auto& [otherPath, other] : languages)
            for (const Utility::Node::Member& text : other->Members)
                if (const Utility::Node* own = texts->Find(text.Name); !own)
                    report.Add(texts->Where.ToString() + ": " + path + ": Texts: it has no " + text.Name + ", which " +
                               otherPath + " has");
                else if (path != otherPath && Placeholders(own->Text) != Placeholders(text.Value.Text))
                    report.Add(own->Where.ToString() + ": " + path + ": Texts." + text.Name + ": it takes " +
                               Placeholders(own->Text) + ", but " + otherPath + " takes " +
                               Placeholders(text.Value.Text));
}

// A price in a currency that the player has never held cannot even be shown.
void CheckPricesAreHeld(const GameEngine::User& user, ContentReport& report)
{
    const auto check = [&](const ShopItemWrapper::ShopItemCostWrapper& cost, std::string_view field) {
        for (const auto& price : cost.CurrencyCosts)
            if (report.RequireSet(price.Currency, field))
                report.Require(user.Inventory.Contains(price.Currency->AssetGuid), field,
                               "the default profile does not hold " + price.Currency->Path());
    };
    report.ForEach<ShopItemWrapper>([&](auto& item, auto&) { check(item.Cost, "Cost"); });
    report.ForEach<AdsShopGroupConfigWrapper>([&](auto& group, auto&) { check(group.TemplateCost, "TemplateCost"); });
    report.ForEach<RandomRewardPlaceConfigWrapper>([&](auto& wheel, auto&) { check(wheel.Cost, "Cost"); });
    report.ForEach<DBConfigWrapper>([&](auto& config, auto&) { check(config.DoubleRewardCost, "DoubleRewardCost"); });
}

// The items as they are written: reading a profile drops one that names nothing, and an amount below 0 would start a
// player in debt.
void CheckItemsAsWritten(const UserWrapper& profile, ContentReport& report)
{
    const Utility::Node data = Utility::ParseJson(profile.UserData());
    const Utility::Node* inventory = data.Find("Inventory");
    const Utility::Node* items = inventory ? inventory->Find("_items") : nullptr;
    if (!items)
        return;
    for (std::size_t i = 0; i < items->Items.size(); ++i)
    {
        const Utility::Node& item = items->Items[i];
        const std::string field = Utility::Format("Inventory._items[{0}]", i);
        if (const Utility::Node* prototype = item.Find("Prototype"))
            report.Require(Database::Get(prototype->Text) != nullptr, field + ".Prototype",
                           "there is nothing named " + prototype->Text + " in the database");
        if (const Utility::Node* quantity = item.Find("Quantity"))
            report.Require(!quantity->Text.starts_with('-'), field + ".Quantity", "it must not be below 0");
    }
}

std::string ClassOf(const GameEngine::InventoryItem& item)
{
    const Utility::RecordType* type = Utility::RecordType::Find(typeid(item));
    return type ? type->Name() : typeid(item).name();
}

// The items as they are read. Reading drops an item whose class cannot hold its prototype; stamina or an allowance
// held as a plain currency reads, but never refills; and a level that the item does not have fails every screen that
// shows it.
void CheckItemsAsRead(const UserWrapper& profile, const GameEngine::Inventory& inventory, ContentReport& report)
{
    const Utility::Node data = Utility::ParseJson(profile.UserData());
    const Utility::Node* written = data.Find("Inventory");
    const Utility::Node* items = written ? written->Find("_items") : nullptr;
    for (std::size_t i = 0; items && i < items->Items.size(); ++i)
    {
        const Utility::Node* prototype = items->Items[i].Find("Prototype");
        const Utility::Node* subtype = items->Items[i].Find("SubType");
        if (!prototype || !subtype || !Database::Get(prototype->Text))
            continue;
        const std::string field = Utility::Format("Inventory._items[{0}]", i);
        const auto item = inventory.GetValue<GameEngine::InventoryItem>(prototype->Text);
        if (!report.Require(item != nullptr, field + ".SubType",
                            subtype->Text + " cannot hold " + prototype->Text + ", so reading the profile drops it"))
            continue;
        if (const auto currency = std::dynamic_pointer_cast<GameEngine::CurrencyItem>(item))
        {
            const std::string wanted = ClassOf(*currency->Prototype()->CreateItem());
            report.Require(ClassOf(*currency) == wanted, field + ".SubType",
                           prototype->Text + " must be held as " + wanted + "; as " + ClassOf(*currency) +
                               " it never refills");
        }
        if (const auto upgradeable = std::dynamic_pointer_cast<GameEngine::UpgradeableStaticItem>(item))
        {
            const int most = upgradeable->RequirePrototype<GameEngine::UpgradeableItemPrototype>().MaxLevel();
            report.Require(upgradeable->Level >= 0 && upgradeable->Level <= most, field + ".Level",
                           Utility::Format("{0} has levels 0 to {1}", prototype->Text, most));
        }
    }
}

void CheckProfile(UserWrapper& profile, ContentReport& report)
{
    CheckItemsAsWritten(profile, report);
    const auto user = profile.Load();
    const GameEngine::Inventory& inventory = Utility::Require(user, "The profile").Inventory;
    CheckItemsAsRead(profile, inventory, report);

    report.Require(!user->ShipFits.empty(), "ShipFits", "there is none");
    for (const GameEngine::PlayerShipFitData& fit : user->ShipFits)
        if (std::string error; !GameEngine::ValidateFit(fit, *user, error))
            report.Fail("ShipFits: " + error);

    bool adsHaveAnOffer = false;
    for (const auto& currency : Database::Get<GameEngine::CurrencyPrototype>())
    {
        if (!currency->IsFragments)
            continue;
        const bool owned = inventory.Contains(currency->FragmentsFor);
        adsHaveAnOffer |= owned;
        report.Require(owned || !inventory.Contains(currency->Guid), "Inventory",
                       "holding " + currency->Guid + ", even 0 of it, shows a blueprint");
    }
    report.Require(adsHaveAnOffer, "Inventory", "nothing in it has fragments, so the ad group would be empty");
}
}

void CheckMetaConventions(ContentReport& report)
{
    report.ForEach<Utility::IValidate>(RunOwnValidation);
    report.ForEach<DatabaseObjectWrapper>(CheckListed);
    report.ForEach<EpisodeNodeConditionPrototypeWrapper>(CheckNodeCondition);
    // Whether an unnamed episode is finished is never true.
    report.ForEach<EpisodeCompletedConditionPrototypeWrapper>(
        [](auto& condition, auto& report) { report.RequireSet(condition.Episode, "Episode"); });
    report.ForEach<ComparingConditionPrototypeWrapper>(CheckComparison);
    report.ForEach<MapTreeGraph>(CheckEpisode);
    report.ForEach<DBConfigWrapper>(CheckConfig);
    report.ForEach<DBConfigWrapper>(CheckEpisodeChain);
    report.ForEach<MapTreeGraph>(CheckPreviousEpisodes);
    // The furthest level that a player has won is in the episode of the highest Order, so no two may share one.
    std::map<int, const MapTreeGraph*> episodesByOrder;
    report.ForEach<MapTreeGraph>([&](const MapTreeGraph& episode, auto& report) {
        const MapTreeGraph* first = episodesByOrder.try_emplace(episode.Order, &episode).first->second;
        report.Require(first == &episode, "Order", first->Path() + " has it too");
    });
    report.ForEach<UpgradeablePrototypeWrapper>(CheckFragments);
    report.ForEach<FragmentCurrencyPrototypeWrapper>(CheckFragmentsFor);
    report.ForEach<RandomRewardPlaceConfigWrapper>(CheckWheel);
    report.ForEach<UserWrapper>(CheckProfile);
    CheckShop(report);
    CheckVisualTexts(report);
    CheckTextsInEveryLanguage(report);
    if (const auto user = GameData::NewUser())
        CheckPricesAreHeld(*user, report);
}
}
