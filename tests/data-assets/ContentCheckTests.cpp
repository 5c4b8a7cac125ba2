/*
 * Runs content validation against deliberately wrong assets and tells two grades of problem apart:
 * those for which GameData::Load refuses to start, and those that are only reported. Both tables
 * pair the fields of one extra asset with the beginning of the expected message, and
 * ContentChecks::ProblemsWith turns the fields into that asset and returns the report. Other tests
 * save and reload the shipped database and profile, spoil the default profile, and compare the
 * texts of two languages. The asset store is shared by all of this, so cases empty it before they
 * add their own asset.
 */
#include "data-assets/checks/ContentChecks.h"
#include "data-assets/checks/ContentReport.h"
#include "data-assets/database/DatabaseWrapper.h"
#include "data-assets/database/UserWrapper.h"
#include "data-assets/GameData.h"
#include "model/meta/database/Database.h"
#include "model/meta/profile/User.h"
#include "tests/data-assets/ContentFixture.h"

namespace Game
{
namespace
{
using Engine::Assets;
using testing::HasSubstr;

class ContentChecks : public ContentFixture
{
protected:
    // What validation says when the game's content has this one asset more.
    std::string ProblemsWith(const std::string& fields)
    {
        Assets::Clear();
        Assets::LoadText<Engine::Asset>("broken", "{" + fields + "}");
        return ValidateContent().ToString();
    }
};

TEST_F(ContentChecks, TheShippedDatabaseAndProfileSurviveSavingAndLoading)
{
    // Texts are compared rather than objects: a field that is written but not read back, or read
    // back changed, makes the second text differ from the first.
    DatabaseWrapper& root = GameData::Load();
    const std::string saved = root.Save();
    root.Load(saved);
    // Saving through the static function takes no wrapper, so it shows that the text loaded into
    // the root became the database in use.
    EXPECT_EQ(GameEngine::Database::Save(), saved);

    const std::string profile = UserWrapper::SaveToData(*GameData::NewUser());
    EXPECT_EQ(UserWrapper::SaveToData(*UserWrapper::LoadFromData(profile)), profile);
    // Starts as a wrapper without any profile, so what it returns below can only come from the
    // Save call.
    auto& holder = Engine::Assets::LoadText<UserWrapper>("holder", "{}");
    holder.Save(*UserWrapper::LoadFromData(profile));
    // The wrapper must store exactly the text that SaveToData gives, and its Load must lead back
    // to it.
    EXPECT_EQ(holder.UserData(), profile);
    EXPECT_EQ(UserWrapper::SaveToData(*holder.Load()), profile);
    // Reading back must also raise no complaint, even one that leaves the text unchanged.
    EXPECT_THAT(Errors, testing::IsEmpty());
}

// For problems that loading cannot pass over: a missing reference, a loop, a value that leaves its
// range or overflows. Each case is checked twice, once in the validation report and once as the
// failure of GameData::Load. A new check that should stop the game gets its case here; one that
// should merely be reported belongs in the table of
// BrokenConventionsAreReportedButDoNotStopTheGame.
TEST_F(ContentChecks, DataThatWouldCrashOrHangIsRefused)
{
    // The ends shared by the map cases: an entry `in` that leads to `a`, and an exit `out` that
    // names `a`. The level `a` itself is left to each case, and leaving `out` away gives the case
    // without an exit.
    const std::string ends = "{type: EntryNode, GUID: in, Entries: [a]}, {type: ExitNode, GUID: out, Exit: a}";
    // Stops right after "Next: ", so a case must add the list and the closing brace. "[out]}"
    // makes the smallest sound path, in to a to out, on which other faults can be shown alone;
    // "[out, a]}" leads the level back to itself.
    const std::string level = "{type: LevelNode, GUID: a, Prev: in, LevelConfig: levels/lane-1, Next: ";
    // Several values sit where a simple check would miss them. A reward of 101 draws that each
    // grant 100 comes to 10100, over the limit of 10000, though neither number is. The lattice
    // sides -1, -1 and 4 multiply to a harmless 4, and 5 * 2147483647 * 4 does not fit in 32 bits,
    // so the product alone cannot be relied on. A board of 1 by 2 has allowed sides but only 2 of
    // the 3 cells a path needs. One weighted level, [a, 1, 0], cannot supply 2 keys.
    const std::pair<std::string, std::string> cases[] = {
        {"type: ShapeSpawnAbilityConfigWrapper, ResourceToTrigger: 1", "SpawnShape: it is not set"},
        {"extends: currencies/stamina, RegenInterval: 0", "RegenInterval: it must be above 0"},
        {"extends: config, BaseLootBoxSlots: 2147483647", "BaseLootBoxSlots: there can be 0 to 64 loot-box slots"},
        {"extends: config, BaseLootBoxSlots: -1", "BaseLootBoxSlots: there can be 0 to 64 loot-box slots"},
        {"type: RandomShapeConfigList, RandomShapes: [[1, pieces/cargo]]", "RandomShapes: every piece leaves"},
        {"type: RandomShapeConfigList, RandomShapes: [[1, pieces/red], [1]]", "RandomShapes[1]: it is not set"},
        {"type: RandomShapeConfigList, RandomShapes: [[2, pieces/red], [-1, pieces/hull]]",
         "RandomShapes: a weight is below 0"},
        {"type: RewardConfigWrapper, Type: Random, RandomRewards: [[1, broken]]", "Rewards: it contains itself"},
        {"type: RewardConfigWrapper, Guid: currencies/coins, Amount: -1", "Amount: it must not be below 0"},
        {"type: RewardConfigWrapper, Type: Random, Amount: 2147483647, RandomRewards: [[1, rewards/small-box]]",
         "Amount: granting it would come to more than 10000 rewards"},
        {"type: RewardConfigWrapper, Type: Random, Amount: 101, RandomRewards: [[1, {Type: Random, Amount: 100, "
         "RandomRewards: [[1, rewards/small-box]]}]]",
         "Amount: granting it would come to more than 10000 rewards"},
        {"type: MultiConditionPrototypeWrapper, Conditions: [~]", "Conditions[0]: it is not set"},
        {"type: DailyDealsConfigWrapper", "DailyDeals: there are none"},
        {"extends: shop/items/energy-medium, Cost: [[currencies/coins, 5], [currencies/crystals, -1]]",
         "Cost: a price is below 0"},
        {"extends: shop/groups/ads, TemplateCost: [[currencies/crystals, -3]]", "TemplateCost: a price is below 0"},
        {"type: LevelConfigWrapper", "BoardConfig"},
        {"extends: levels/hive-5, MovesLimit: 0", "MovesLimit: a level must allow at least 1 move"},
        {"type: MapTreeGraph, Nodes: [" + ends + ", " + level + "[out, a]}]", "a: it is reached twice"},
        {"type: MapTreeGraph, Nodes: [{type: EntryNode, GUID: in, Entries: [a]}, " + level + "[]}]",
         "Nodes: there must be an entry and an exit"},
        {"type: MapTreeGraph, Nodes: [" + ends + ", " + level +
             "[out]}, {type: LevelNode, GUID: b, Prev: in, LevelConfig: levels/lane-1}]",
         "b: nothing leads to it"},
        {"type: MapTreeGraph, Nodes: [" + ends + ", " + level + "[out]}, {type: SupportPlaceNode, GUID: s}]",
         "s.RewardInfos: there are no rewards"},
        {"type: MapTreeGraph, Nodes: [" + ends + ", " + level +
             "[out]}, {type: SupportPlaceNode, GUID: s, LevelNodes: [[a, 1, 0]], KeysCount: 2}]",
         "s.LevelNodes: fewer have a Weight than there are keys"},
        {"type: MapTreeGraph, Nodes: [" + ends + ", " + level +
             "[out]}, {type: SupportPlaceNode, GUID: s, LBCount: 1}]",
         "s.LevelNodes: none has an LBWeight"},
        {"type: ShapeSpawnAbilityConfigWrapper, SpawnShape: pieces/red, ResourceToTrigger: 0",
         "ResourceToTrigger: it must be above 0"},
        {"extends: ships/kestrel, LevelData: {BaseHealMult: 0}", "LevelData.BaseHealMult: it must be above 0"},
        {"type: DamageConfigWrapper, InitialDamage: -1", "InitialDamage: it must not be below 0"},
        {"extends: weapons/ember-cannon, LevelData: {BaseDamage: {InitialDamage: 12}, LevelInfos: [{DamageMult: 1}, "
         "{DamageMult: -1}]}",
         "LevelData.LevelInfos[1].DamageMult: it must not be below 0"},
        {"extends: rules/battle, TickStep: 0", "TickStep: it must be above 0"},
        {"extends: rules/battle, TickStep: -0.1", "TickStep: it must be above 0"},
        {"extends: pieces/red, IsConverter: true, ConverterAreaInfo: [Plus, 2147483647]",
         "ConverterAreaInfo.Size: it must be at most 64, the longest side of a board"},
        {"extends: pieces/red, IsBomb: true, BombAreaInfo: [RoundChebyshev, 65]",
         "BombAreaInfo.Size: it must be at most 64, the longest side of a board"},
        {"type: EnemyPathData, xDim: 5, yDim: 2147483647, zDim: 4",
         "xDim, yDim, zDim: the lattice can have 0 to 65536"},
        {"type: EnemyPathData, xDim: -1, yDim: -1, zDim: 4", "xDim, yDim, zDim: the lattice can have 0 to 65536"},
        {"type: BoardConfigWrapper, Shapes: palettes/standard, Size: [0, 9]", "Size: a side must be from 1 to 64"},
        {"type: BoardConfigWrapper, Shapes: palettes/standard, Size: [7, 65]", "Size: a side must be from 1 to 64"},
        {"type: BoardConfigWrapper, Shapes: palettes/standard, Size: [1, 2]", "Size: a path needs 3 cells"},
        {"type: BoardConfigWrapper, Shapes: palettes/standard, Size: [2, 2], InitialCellData: [{}]",
         "InitialCellData: it must be empty or have"},
        {"type: MapTreeGraph, Nodes: [" + ends + ", {type: LevelNode, GUID: a, Prev: in, Next: [out]}]",
         "a.LevelConfig: it is not set"},
        {"type: MapTreeGraph, Nodes: [" + ends + ", " + level + "[out, nowhere]}]",
         "a: nowhere is no level, gate or exit"},
        {"type: MapTreeGraph, Nodes: [" + ends +
             ", {type: LevelNode, GUID: a, Prev: out, LevelConfig: levels/lane-1, "
             "Next: [out]}]",
         "a.Prev: it must be in"},
        {"type: MapTreeGraph, DifficultyConfig: {StrengthEnabled: true, LeftPointValue: 100}, Nodes: [" + ends + ", " +
             level + "[out]}]",
         "a.DifficultyConfig: the difficulty can take an enemy's strength down to 0"},
        {"type: DropStuffActionConfigWrapper", "DropConfig: it is not set"},
        {"extends: enemies/raiders/drone, FireInterval: 0", "FireInterval: it must be above 0"},
        {"type: ShapeGeneratorRuleConfigWrapper", "ShapeConfig: it is not set"}};

    for (const auto& [fields, problem] : cases)
    {
        // The prefix is part of the check: file, line and asset path must lead to the asset at
        // fault. The rest is compared only as a beginning, so the wording after it may change
        // freely.
        EXPECT_THAT(ProblemsWith(fields), HasSubstr("broken.yaml:1: broken: " + problem));
        // Works on the store that ProblemsWith has just filled, so the order of these two checks
        // matters. Only the problem itself is looked for, wherever it stands in the failure's
        // message.
        EXPECT_THAT(FailureOf(GameData::Load), HasSubstr(problem));
    }
}

// Three ways to spoil the text of a profile: leaving it out, JSON that breaks off after its first
// brace, and valid JSON with a number where the inventory should be. Each must be reported against
// _userData of the asset instead of escaping as an error of the parser.
TEST_F(ContentChecks, AProfileThatCannotBeReadIsNamedByItsFileAndField)
{
    // An emptied file leaves the text empty.
    for (const std::string& fields : {"", ", _userData: '{'", ", _userData: '{\"Inventory\": 1}'"})
    {
        Assets::Clear();
        // Loaded before validation and under the path default-profile, so validation meets this
        // text there and the message carries that name.
        Assets::LoadText<Engine::Asset>("default-profile", "{type: UserWrapper" + fields + "}");
        EXPECT_THAT(ValidateContent().ToString(), HasSubstr("default-profile.yaml:1: default-profile: _userData: "))
            << fields;
    }
}

// For content that can still be played but breaks a rule of the design, such as a text key without
// a text or a card without its picture. Each case must show up in the report while GameData::Load
// still succeeds, so moving a check to the graver kind makes its case fail here.
TEST_F(ContentChecks, BrokenConventionsAreReportedButDoNotStopTheGame)
{
    // Order decides several cases: [1, 3, 3] fails because a threshold must rise, not merely keep
    // its level, and of the lengths 3, 8, 5 the last falls back. When the levels a and b share
    // Order 10, the later one is reported and names the earlier. The profiles are raw strings
    // because their JSON is full of double quotes. In the layout of the walls, too, the raw string
    // passes \n on unchanged, and the double quotes of YAML make it a line break, giving three
    // lines.
    const std::pair<std::string, std::string> cases[] = {
        {"extends: pieces/red, IgnoreNearActions: false", "IgnoreNearActions"},
        {"extends: rules/battle, TickStep: 0.01", "TickStep"},
        {"extends: weapons/flare-lance, ResourceId: resources/cyan", "ResourceId: a built-in weapon has that colour"},
        {"extends: currencies/coins", "it is not listed in the database"},
        {"extends: currencies/coins, EntityNameKey: CoinsTypo", "EntityNameKey: texts/en.yaml has no text CoinsTypo"},
        // ...and so would a box's name or unit of time, a shop tab's title, or a piece's name.
        {"extends: visuals/boxes/small, TimeNameKey: BoxMinutez", "TimeNameKey: texts/en.yaml has no text BoxMinutez"},
        {"extends: visuals/shop/deals, EntityNameKey: Dealz", "EntityNameKey: texts/en.yaml has no text Dealz"},
        {"extends: ability-pieces/red-bomb-horizontal-2, EntityNameKey: Bomb",
         "EntityNameKey: texts/en.yaml has no text Bomb"},
        {"type: EchelonConfigWrapper, NextEchelonCondition: {Comprasion: AnyTrue}", "NextEchelonCondition"},
        {"type: RewardConfigWrapper, Guid: gold", "Guid gold not found in database"},
        {"extends: levels/lane-1, LevelGroups: [{extends: waves/first, ObjectConfig: enemies/raiders/trainee, "
         "EchelonCount: -1, EchelonConfigs: [echelons/one]}]",
         "LevelGroups: only asteroids may come without end"},
        {"extends: levels/lane-1, LevelGroups: [{extends: waves/first, ObjectConfig: enemies/raiders/trainee, "
         "EchelonCount: 100000, EchelonConfigs: [echelons/one]}]",
         "LevelGroups: 100000 ships come, but the lattice has room for 24"},
        {"extends: ships/kestrel, WeaponMounts: []", "WeaponMounts[0]: it must hold the built-in tower"},
        // A ship or weapon level without its look shows a blank card; a ship of no hull cannot be beaten.
        {"extends: ships/kestrel, LevelData: {BaseStrength: 300, BaseHealMult: 8, LevelInfos: [[[0, 0], 1, 1]]}",
         "LevelData.LevelInfos[0].VisualId: it is not set"},
        {"extends: weapons/ember-cannon, LevelData: {BaseDamage: {InitialDamage: 12}, LevelInfos: [{DamageMult: 1}]}",
         "LevelData.LevelInfos[0].VisualId: it is not set"},
        {"extends: ships/kestrel, LevelData: {BaseStrength: 0, BaseHealMult: 8, LevelInfos: "
         "[[[0, 0], 1, 1, visuals/ships/kestrel]]}",
         "LevelData.BaseStrength: it must be above 0"},
        {"extends: ships/kestrel, LevelData: {BaseStrength: 300, BaseHealMult: 8, LevelInfos: "
         "[[[0, 0], 0, 1, visuals/ships/kestrel]]}",
         "LevelData.LevelInfos[0].StrengthMult: it must be above 0"},
        {"extends: currencies/coins, MetricId: ''", "MetricId: analytics need one"},
        {R"(type: UserWrapper, _userData: '{"Inventory": {"_items": [{"SubType": "CurrencyItem",
            "Prototype": "currencies/coin", "Quantity": 5}]}}')",
         "Inventory._items[0].Prototype: there is nothing named currencies/coin in the database"},
        {R"(type: UserWrapper, _userData: '{"Inventory": {"_items": [{"SubType": "CurrencyItem",
            "Prototype": "currencies/coins", "Quantity": -5}]}}')",
         "Inventory._items[0].Quantity: it must not be below 0"},
        {R"(type: UserWrapper, _userData: '{"Inventory": {"_items": [{"SubType": "CurrencyItem",
            "Prototype": "fragments/arc-weaver", "Quantity": 0}]}}')",
         "Inventory: holding fragments/arc-weaver, even 0 of it, shows a blueprint"},
        {"type: MapTreeGraph, Nodes: [{type: EntryNode, GUID: in, Entries: [a]}, {type: ExitNode, GUID: out, Exit: b}, "
         "{type: LevelNode, GUID: a, Prev: in, Order: 10, LevelConfig: levels/lane-1, Next: [b], MetricId: a}, "
         "{type: LevelNode, GUID: b, Prev: a, Order: 10, LevelConfig: levels/lane-1, Next: [out], MetricId: b}]",
         "b.Order: a has it too"},
        {"extends: config, BaseLootBoxSlots: 3", "BaseLootBoxSlots: the screen shows 4"},
        {"extends: config, LevelStartStamincaCost: {Base: 7}", "LevelStartStamincaCost: a level may cost at most 6"},
        {"extends: config, MatchingDamageMult: [[3, 1], [8, 2], [5, 1.5]]",
         "MatchingDamageMult: each length must be above the one before"},
        {"type: DifficultyModConfigWrapper, WinDifficultyMod: {Value: 6, ActivationCount: [1, 3, 3]}",
         "WinDifficultyMod.ActivationCount: each threshold must be above the one before"},
        {"type: DifficultyModConfigWrapper, DefeatDiffcultyMod: {Value: 7, ActivationCount: [4, 2]}",
         "DefeatDiffcultyMod.ActivationCount: each threshold must be above the one before"},
        {"extends: config, MatchingDamageMultUnlockCondition: conditions/level-3",
         "MatchingDamageMultUnlockCondition: it switches the bonus off"},
        {"type: RandomRewardPlaceConfigWrapper, RewardCount: 2, Cost: [[currencies/spins, 1]], RewardConfigs: "
         "[[1, {Guid: currencies/coins}], [1, {Guid: currencies/coins}]]",
         "RewardCount: it must be odd, and no more than there are rewards"},
        {"type: RandomRewardPlaceConfigWrapper, RewardCount: 1, Cost: [[currencies/spins, 1]], RewardConfigs: "
         "[[1, rewards/small-box]]",
         "RewardConfigs: the wheel shows only currencies"},
        {"type: RandomRewardPlaceConfigWrapper, RewardCount: 1, Cost: [[currencies/spins, 1]], RewardConfigs: "
         "[[1, {Guid: currencies/coins}], [0, {Guid: currencies/crystals}]]",
         "RewardConfigs: a draw may hold only rewards without a weight, and could then never be spun"},
        {"type: RandomRewardPlaceConfigWrapper, RewardCount: 1, Cost: [[currencies/crystals, 1]], RewardConfigs: "
         "[[1, {Guid: currencies/coins}]]",
         "Cost: the first must be one ad view"},
        {"type: ShopItemWrapper, RewardConfig: rewards/small-box",
         "Cost: a free item costs a currency of the type Free"},
        {"type: ShopItemWrapper, RewardConfig: rewards/small-box, Cost: [[~, 1]]", "Cost: it is not set"},
        {"type: SessionCountConditionPrototypeWrapper, Parameter: 3",
         "FlagComprasionType: it is not set, so the condition never holds"},
        {R"(type: BoardConfigWrapper, Shapes: palettes/standard, walls: {'-': pieces/wall}, layout: ".-.\n- -\n. .")",
         "layout: three walls meet"},
        {"type: BoardConfigWrapper, Shapes: palettes/standard, layout: '. . . . . . . .'",
         "Size: it is one row of 8 cells; a layout written without `|` is read as one row"}};

    for (const auto& [fields, problem] : cases)
    {
        EXPECT_THAT(ProblemsWith(fields), HasSubstr("broken.yaml:1: broken: " + problem));
        // FailureOf gives an empty text when nothing was thrown. This line is what separates the
        // table from the one for refused data.
        EXPECT_EQ(FailureOf(GameData::Load), "");
    }

    // Each language must have every text that another has, taking the same arguments.
    Assets::Clear();
    // A second language, set as a document beside the shipped English one after the last broken
    // asset has been cleared away. It shares Yes, lacks No, and adds Extra. 4294967296 is 2 to the
    // power of 32, which would wrap to 0 in 32 bits and then wrongly look like the {0} of the
    // English text. "{ 0,-4}" is argument 0 with a space and an alignment. The last text has a
    // proper {0} and then a lone closing brace.
    Assets::SetDocument("texts/de",
                        "type: Language\nCode: de\nTexts: {Yes: Ja, Extra: Mehr, EpisodeNumber: 'FOLGE {1}', "
                        "DamagedSettingsText: 'Kopie: {4294967296}', DamagedSessionText: 'Kopie: { 0,-4}', "
                        "UnsavedSettingsText: 'Nicht gespeichert ({0}) :-}'}");
    const std::string problems = ValidateContent().ToString();
    EXPECT_THAT(problems, HasSubstr("de.yaml:3: texts/de: Texts: it has no No, which texts/en has"));
    // The comparison runs both ways: the shipped language is blamed for lacking what only the new
    // one has.
    EXPECT_THAT(problems, HasSubstr(": texts/en: Texts: it has no Extra, which texts/de has"));
    // A text that both have must not be listed, or the checks for missing ones would also pass if
    // every key were reported.
    EXPECT_THAT(problems, testing::Not(HasSubstr("it has no Yes")));
    // Both texts take one argument, so counting them would find no difference; the indexes have to
    // be compared.
    EXPECT_THAT(problems, HasSubstr("de.yaml:3: texts/de: Texts.EpisodeNumber: it takes {1}, but texts/en takes {0}"));
    // An index too large for the formatter is no argument at all, and spaces around one are the formatter's to skip.
    EXPECT_THAT(problems, HasSubstr("Texts.DamagedSettingsText: it takes none, but texts/en takes {0}"));
    EXPECT_THAT(problems, testing::Not(HasSubstr("DamagedSessionText: it takes")));
    // The formatter would refuse a lone brace, and the screen with it.
    EXPECT_THAT(problems, HasSubstr("texts/de: Texts.UnsavedSettingsText: a brace that is not part of a placeholder "
                                    "must be written twice"));
    // The space and the alignment must not make a valid placeholder look like a stray brace
    // either.
    EXPECT_THAT(problems, testing::Not(HasSubstr("DamagedSessionText: a brace")));
}
}
}
