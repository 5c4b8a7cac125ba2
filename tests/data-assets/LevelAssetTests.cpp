/*
 * Checks how YAML level data becomes the records that the battle model reads. A test passes a YAML
 * snippet to Make, which reads it into an asset object, then asks that object for its record
 * through GetConfig or a relative and compares fields or pointers. Engine::Assets::Load fetches
 * named content such as pieces/red for the expected values, and FailureOf gives the message of a
 * refusal. Records are shared, so many comparisons are of identity. Assets made in a test are
 * named sample, sample2 and so on in the order of the Make calls, and some snippets refer to them
 * by those names.
 */
#include "data-assets/board/BoardConfigWrapper.h"
#include "data-assets/board/BoardRules.h"
#include "data-assets/board/MatchIdWrapper.h"
#include "data-assets/board/ShapeConfigWrapper.h"
#include "data-assets/enemies/DifficultyPreviewWindowInput.h"
#include "data-assets/enemies/DifficultyWrappers.h"
#include "data-assets/enemies/GroupConfigWrapper.h"
#include "data-assets/enemies/MetaEntityConfigWrapper.h"
#include "data-assets/levels/BattleRules.h"
#include "data-assets/levels/LevelConfigWrapper.h"
#include "data-assets/scripting/FlagCollectionWrapper.h"
#include "data-assets/scripting/LabelWrapper.h"
#include "data-assets/scripting/TaskFilterWrappers.h"
#include "data-assets/scripting/TaskWrappers.h"
#include "model/battle/board/BoardCommodConfig.h"
#include "model/battle/board/MatchRule.h"
#include "model/battle/core/CoreConfig.h"
#include "model/battle/enemies/Difficulty.h"
#include "model/battle/enemies/Drop.h"
#include "model/battle/enemies/LevelConfig.h"
#include "model/battle/scripting/ActionConfig.h"
#include "model/battle/scripting/TaskConfig.h"
#include "model/battle/scripting/TaskFilterConfig.h"
#include "model/battle/scripting/TriggerConfig.h"
#include "model/battle/shapes/ShapeConfig.h"
#include "model/battle/shapes/ShapeGeneratorRuleConfig.h"
#include "tests/data-assets/ContentFixture.h"
#include "utility/json/Json.h"

namespace Game
{
namespace
{
using namespace GameEngine;
using testing::ElementsAre;
using testing::HasSubstr;
using Utility::int2;
using LevelAssets = ContentFixture;

// Ends in a newline so that a test can append its own top-level layout key. A legend entry is
// either a piece path or a list of piece, palette index and conversion switch. Walls have a table
// of their own, so a character known as a piece is still refused in a wall's position.
const std::string Symbols = R"(
Shapes: palettes/standard
legend: {'#': pieces/crate-2, a: [pieces/red, 2, true]}
walls: {'|': pieces/wall, '-': pieces/lasting-wall}
)";
// Written without braces so that a test can put it in a flow mapping and add further fields after
// it. It carries its type because an enemy can be one of several kinds.
const std::string Rock = "type: AsteroidConfigWrapper, Mask: masks/asteroid, Damage: {}";

TEST_F(LevelAssets, ADrawnBoardFillsTheFullGridFromTheBottom)
{
    // The layout lines are indented by two spaces as YAML block text; that indent is stripped, and
    // the spaces left over count as columns. Moving a wall character by one column therefore moves
    // it to another place on the board.
    auto& board = Make<BoardConfigWrapper>(Symbols + R"(
layout: |
  # . .
    -
  . .|a
  . . .
)");
    // The drawing has three cells a side. The full grid also keeps a position for the walls
    // between and around them, which makes 2 * 3 + 1 = 7 a side and 7 * 7 = 49 entries.
    ASSERT_EQ(board.Size, int2(3, 3));
    ASSERT_EQ(board.InitialCellData.size(), 49);

    std::vector<std::string> placed;
    for (int i = 0; i < 49; ++i)
        if (const auto& shape = board.InitialCellData[i].ShapeConfig)
            placed.push_back(
                Utility::Format("{0} {1},{2}", shape->Name(), board.GetFullGridPos(i).x, board.GetFullGridPos(i).y));
    // Text column c becomes full x = c + 1, and main cell (x, y) sits at (2x + 1, 2y + 1) with y
    // counted up from the last text row. So a in column 4 of the middle row lands on 5,3, the - in
    // column 2 above it on 3,4 and # on 1,5. The order is that of the linear index: the wall at 4
    // + 3 * 7 = 25 comes just before the piece at 26.
    EXPECT_THAT(placed, ElementsAre("wall 4,3", "red 5,3", "lasting-wall 3,4", "crate-2 1,5"));

    // Main cell 5 on a board three wide is (2, 1), where a was drawn, so its full index is 26. The
    // palette index 2 and the conversion switch come from the legend entry and must reach the
    // record at the same index as in the asset.
    const InitialCellData cell = board.GetConfig()->InitialCellData[board.LinearMainToFull(5)];
    EXPECT_EQ(cell.PalleteIndex, 2);
    EXPECT_TRUE(cell.TryConvert);
    EXPECT_EQ(board.LinearFullToMain(board.LinearMainToFull(5)), 5);
}

TEST_F(LevelAssets, APieceCopiesEveryField)
{
    // The numbers differ from one another, so a value copied into the wrong numeric field is
    // noticed. The keys must keep the asset's spelling, as in CanBeRaplaced.
    const auto piece = Make<ShapeConfigWrapper>(R"({EntityNameKey: Red, Mask: masks/crate, MatchId: matches/red,
        Health: 2, VisualIds: [{Id: 801}, ~], CanStart: true, CanFall: true, CanBeRaplaced: true, CanBeShuffled: true,
        IgnoreExplosions: true, IgnoreNearActions: true, AlwaysAvailable: true, DestroyOnBottom: true, IsMoveable: true,
        ResourceValue: [{Id: 811}, 1.5], AuxResourceValue: [[{Id: 812}, 2.5]], IsBomb: true, BombAreaInfo: [Cross, 2],
        BombActivationAudio: audio/bomb, IsConverter: true, ConverterAreaInfo: [Plus, 3]})")
                           .GetConfig();
    EXPECT_EQ(piece->EntityNameKey, "Red");
    // The record holds the mask and the ids by value, so the expected values are taken out of the
    // loaded assets instead of comparing the assets themselves.
    EXPECT_EQ(piece->Mask, Engine::Assets::Load<LabelMaskWrapper>("masks/crate").Mask());
    EXPECT_EQ(piece->MatchId.Id, Engine::Assets::Load<MatchIdWrapper>("matches/red").Id);
    EXPECT_EQ(piece->Health, 2);
    // An unset look becomes id 0 and keeps its place. Looks are chosen by position, so dropping
    // the entry would shift those after it to another health.
    EXPECT_THAT(piece->VisualIds, ElementsAre(VisualId(801), VisualId(0)));
    EXPECT_EQ(std::tuple(piece->CanStart, piece->CanFall, piece->CanBeRaplaced, piece->CanBeShuffled,
                         piece->IgnoreExplosions, piece->IgnoreNearActions, piece->AlwaysAvailable,
                         piece->DestroyOnBottom, piece->IsMoveable, piece->IsBomb, piece->IsConverter),
              std::tuple(true, true, true, true, true, true, true, true, true, true, true));
    EXPECT_EQ(std::tuple(piece->ResourceValue.ResourceId.Id, piece->ResourceValue.Amount), std::tuple(811, 1.5f));
    ASSERT_EQ(piece->AuxResourceValue.size(), 1u);
    EXPECT_EQ(std::tuple(piece->AuxResourceValue[0].ResourceId.Id, piece->AuxResourceValue[0].Amount),
              std::tuple(812, 2.5f));
    EXPECT_EQ(std::tuple(piece->BombAreaInfo.Type, piece->BombAreaInfo.Size), std::tuple(AreaType::Cross, 2));
    EXPECT_EQ(std::tuple(piece->ConverterAreaInfo.Type, piece->ConverterAreaInfo.Size), std::tuple(AreaType::Plus, 3));
    EXPECT_EQ(piece->BombActivationAudio.Id, Engine::Assets::Load<Utility::SceneKit::UIDObjectBase>("audio/bomb").Id);

    // Looks by health, the first for no health and the last for more than there are.
    const auto& looks = Make<ShapeConfigWrapper>("VisualIds: [{Id: 1}, {Id: 2}, {Id: 3}]");
    // The position used is health - 1, held between the first and the last entry. Health 2 gives
    // position 1 and so id 2; health 5 would give position 4 and is held at position 2, id 3;
    // health 0 is held at position 0, id 1.
    for (const auto [health, id] : {std::pair{0, 1}, {1, 1}, {2, 2}, {3, 3}, {5, 3}})
        EXPECT_EQ(looks.GetVisualId(health)->Id, id) << health;
    // With no looks there is no first or last entry to fall back on, so the result is null and a
    // caller has to allow for that.
    EXPECT_EQ(Make<ShapeConfigWrapper>("{}").GetVisualId(1), nullptr);
}

TEST_F(LevelAssets, AMatchIdsRuleCopiesItsFieldsAndItsOwnId)
{
    auto& id = Make<MatchIdWrapper>(
        "{Id: 851, StoreId: true, CanContinueIntoStoredId: true, ListType: Whitelist, ContinueList: [{Id: 852}, ~]}");
    const auto rule = id.GetMatchRule();
    // The rule's MatchId is not written as a field of its own in the YAML: 851 is the id of the
    // asset that the rule belongs to.
    EXPECT_EQ(std::tuple(rule->StoreId, rule->CanContinueIntoStoredId, rule->MatchId.Id, rule->ListType),
              std::tuple(true, true, 851, ListType::Whitelist));
    EXPECT_THAT(rule->ContinueList, ElementsAre(MatchId(852), MatchId(0)));
    // A second call hands out the same record, so holders of the rule can compare it by pointer.
    EXPECT_EQ(id.GetMatchRule(), rule);
}

TEST_F(LevelAssets, ALevelCopiesItsBoardRulesAndDifficulty)
{
    // The board, the group's difficulty and the generator rule are written in place here, while
    // tasks/boss and pieces/red are named assets. Both ways of writing a reference have to end in
    // a record.
    const auto level = Make<LevelConfigWrapper>(R"({BackgroundVisualId: {Id: 821}, LevelMusic: audio/battle-music,
        BoardConfig: {Size: [3, 2], MinShapes: 4, Shapes: palettes/standard, StaticPallete: [[2, {Id: 831}], [3, ~]]},
        TaskConfigs: [tasks/boss], LevelGroups: [{GroupConfig: ~, Enabled: true, DifficultyConfig: {MinDelta: 2}}],
        DifficultyModConfig: {}, DifficultyActivationSettings: {Enabled: true, ActivationType: Always, Streak: -2},
        ShapeGeneratorRuleConfigs: [{ShapeConfig: pieces/red, ActivationLimit: -1, OperationMode: ResetExcept,
            Comprasion: AnyTrue, TaskConfigs: [tasks/boss, ~]}]})")
                           .GetConfig();
    EXPECT_EQ(level->BackgroundVisualId.Id, 821);
    EXPECT_EQ(level->LevelMusic.Id, Engine::Assets::Load<Utility::SceneKit::UIDObjectBase>("audio/battle-music").Id);
    const auto boss = Engine::Assets::Load<TaskConfigWrapper>("tasks/boss").GetConfig();
    // This compares pointers. The level must hold the very record that the task asset gives out,
    // not a copy with equal fields.
    EXPECT_THAT(level->TaskConfigs, ElementsAre(boss));
    ASSERT_EQ(level->LevelGroups.size(), 1u);
    ASSERT_TRUE(level->LevelGroups[0].DifficultyConfig);
    EXPECT_EQ(level->LevelGroups[0].DifficultyConfig->MinDelta, 2);
    // An empty mapping still makes a record, filled with defaults; only an unset reference gives
    // null.
    EXPECT_TRUE(level->DifficultyModConfig);
    EXPECT_EQ(level->DifficultyActivationSettings,
              (DifficultyActivationSettings{true, DifficultyConfigActivationType::Always, -2}));

    const auto& board = *level->BoardConfig;
    EXPECT_EQ(std::tuple(board.Size, board.MinShapes), std::tuple(int2(3, 2), 4));
    // A palette entry is a pair of index and resource. The second pair has no resource and is kept
    // with id 0, so that index 3 is still listed.
    ASSERT_EQ(board.StaticPallete.size(), 2u);
    EXPECT_EQ(std::tuple(board.StaticPallete[0].Index, board.StaticPallete[0].ResourceId.Id), std::tuple(2, 831));
    EXPECT_EQ(std::tuple(board.StaticPallete[1].Index, board.StaticPallete[1].ResourceId.Id), std::tuple(3, 0));

    ASSERT_EQ(level->ShapeGeneratorRuleConfigs.size(), 1u);
    const auto& rule = *level->ShapeGeneratorRuleConfigs[0];
    EXPECT_EQ(rule.ShapeConfig, Engine::Assets::Load<ShapeConfigWrapper>("pieces/red").GetConfig());
    EXPECT_EQ(std::tuple(rule.ActivationLimit, rule.OperationMode, rule.Comprasion),
              std::tuple(-1, ShapeGeneratorOperationMode::ResetExcept, BoolComprasion::AnyTrue));
    // The unset task stays in the list as null, so code that walks TaskConfigs has to expect null
    // entries.
    EXPECT_THAT(rule.TaskConfigs, ElementsAre(boss, nullptr));
}

TEST_F(LevelAssets, TheBoardEditorsIndicesInterleaveWallsAndCorners)
{
    // The width and height differ so that a mix-up of the two would change the results. The full
    // grid is 2 * 7 + 1 = 15 wide and 2 * 9 + 1 = 19 high.
    auto& board = Make<BoardConfigWrapper>("{Size: [7, 9], Shapes: palettes/standard}");
    EXPECT_EQ(board.FullSize(), int2(15, 19));
    // Main cell (0, 0) sits at full position (1, 1), which is 1 + 1 * 15 = 16. Full row 0 and
    // column 0 belong to the outer walls.
    EXPECT_EQ(board.LinearMainToFull(0), 16);
    EXPECT_EQ(board.LinearFullToMain(16), 0);
    EXPECT_EQ(board.GetMainGridPos(9), int2(2, 1));
    EXPECT_EQ(board.GetMainLinearPos({2, 1}), 9);
    // Main index 9 on a width of 7 is cell (2, 1), whose full position is (5, 3), so the index is
    // 50.
    EXPECT_EQ(board.LinearMainToFull(9), 5 + 3 * 15);
    // A corner below and left of the grid shifts down to main cell (-1, -1).
    EXPECT_EQ(board.LinearFullToMain(0), -8);
    // This agrees with division and remainder that round toward zero: -1 / 15 is 0 and -1 % 15 is
    // -1. Rounding down would give (14, -1) instead.
    EXPECT_EQ(board.GetFullGridPos(-1), int2(-1, 0));
}

// Equal cells hash alike, so that a drawn board can be told apart from its edits by its cells.
TEST_F(LevelAssets, ACellIsEqualAndHashedByItsPieceItsPaletteAndItsConversion)
{
    InitialCellDataWrapper cell{&Engine::Assets::Load<ShapeConfigWrapper>("pieces/red"), 2, true};
    const std::hash<InitialCellDataWrapper> hash;
    EXPECT_EQ(hash(cell), hash(InitialCellDataWrapper(cell)));
    // One part differs at a time: the piece, the palette index, then the conversion switch. That
    // way a part left out of the comparison or the hash makes its own case fail.
    for (const InitialCellDataWrapper& other :
         {InitialCellDataWrapper{{}, 2, true}, InitialCellDataWrapper{cell.ShapeConfig, 1, true},
          InitialCellDataWrapper{cell.ShapeConfig, 2, false}})
    {
        EXPECT_TRUE(other != cell);
        // Unequal cells may share a hash in general, so this holds for these values and is not a
        // rule that other code can build on.
        EXPECT_NE(hash(other), hash(cell));
    }
}

TEST_F(LevelAssets, ABadlyDrawnBoardIsRefused)
{
    // The layouts are double-quoted YAML inside raw C++ strings, so \n reaches the YAML reader as
    // an escape and becomes a line break there. Pieces belong in even text columns and walls in
    // odd ones: in ".#." the # stands in column 1, where only the walls table is searched. A lone
    // - in column 1 would sit at full x = 2, which is a corner and not the edge of a cell.
    for (const auto& [layout, message] : {std::pair{R"(". .\n. . .")", "not as wide"},
                                          {R"(". x")", "'x' is not in the legend (it is all one line: write"},
                                          {R"(".#.")", "'#' is not in the walls"},
                                          {R"("- -\n. .")", "between two rows"},
                                          {R"(". .\n -\n. .")", "on a corner"},
                                          {R"(". .\n- -")", "must end with a row"},
                                          {R"("")", "must end with a row"}})
        EXPECT_THAT(FailureOf([&] { Make<BoardConfigWrapper>(Symbols + "layout: " + layout); }), HasSubstr(message));
}

TEST_F(LevelAssets, SwitchesAndUnsetReferencesBecomeNothing)
{
    // Shapes is given each time because the snippets are about other fields. The fields are
    // spliced into a flow mapping, so they must be written in flow style.
    const auto level = [&](const std::string& fields) {
        return Make<LevelConfigWrapper>("{BoardConfig: {Shapes: palettes/standard}, " + fields + "}").GetConfig();
    };
    // Zero is a real limit and differs from having none. Only the switched-off form gives nullopt,
    // and its value 5 is then dropped.
    EXPECT_EQ(level("MovesLimit: 0")->MovesLimit, 0);
    EXPECT_EQ(level("MovesLimit: {Cond: false, Value: 5}")->MovesLimit, std::nullopt);
    EXPECT_EQ(level("RequiredMatchIds: [matches/red, ~]")->RequiredMatchIds[1].Id, 0);
    EXPECT_EQ(level("LevelMusic: ~")->LevelMusic.Id, 0);

    // The first entry is a group written in place, without the GroupConfig key or a switch; it
    // comes out enabled, with its group marked as a target by default. An entry with an unset
    // group and no switch comes out disabled.
    const auto groups = level("LevelGroups: [{ObjectConfig: {" + Rock + "}}, {GroupConfig: ~}]")->LevelGroups;
    EXPECT_TRUE(groups[0].Enabled && groups[0].GroupConfig->IsTarget);
    EXPECT_FALSE(groups[1].Enabled || groups[1].GroupConfig);

    // IsTarget accepts a plain switch, a colour, or a mapping of switch and value. With the plain
    // off the record still has a colour, the default red.
    const auto unmarked = Make<GroupConfigWrapper>("{IsTarget: off, ObjectConfig: {" + Rock + "}}").GetConfig();
    EXPECT_FALSE(unmarked->IsTarget);
    EXPECT_EQ(unmarked->TargetColor, (Utility::SColor{255, 0, 0, 255}));
    const auto marked = Make<GroupConfigWrapper>("{IsTarget: '#FF47577F', ObjectConfig: {" + Rock + "}}").GetConfig();
    // The hex pairs are read from left to right: FF is 255, 47 is 71, 57 is 87 and 7F is 127.
    EXPECT_EQ(marked->TargetColor, (Utility::SColor{255, 71, 87, 127})) << "byte for byte, in their order";
    const auto dimmed =
        Make<GroupConfigWrapper>("{IsTarget: {Cond: false, Value: '#FF47577F'}, ObjectConfig: {" + Rock + "}}")
            .GetConfig();
    EXPECT_FALSE(dimmed->IsTarget);
    // This differs from MovesLimit, where switching off drops the value. Here the switch and the
    // colour go to separate fields of the record, so code that reads TargetColor must look at
    // IsTarget as well.
    EXPECT_EQ(dimmed->TargetColor, marked->TargetColor) << "a switched-off colour is still passed on";
}

TEST_F(LevelAssets, EnemiesGroupsAndDifficultyCopyTheirFields)
{
    // This is the first Make of the test, so the ship is named sample and the rock below becomes
    // sample2. Another Make placed before the rock would change what the group snippets refer to.
    const auto ship = Make<EnemyShipConfigWrapper>(R"({Mask: masks/crate, VisualId: {Id: 871}, InitialStrength: 110,
        MaxLineOffset: 1.5, StartLineDistance: 2.5, Speed: 3.5, MainDistance: 4.5, MaxMainOffset: 5.5, WaitInterval: 6.5,
        Damage: {InitialDamage: 17}, FireIntervalType: HPLossPercentage, FireInterval: 0.33,
        PlayerHitAudio: audio/explosion, DestroingAudio: audio/bomb})")
                          .GetTConfig();
    const auto idOf = [](const char* path) { return Engine::Assets::Load<Utility::SceneKit::UIDObjectBase>(path).Id; };
    EXPECT_EQ(ship->Mask, Engine::Assets::Load<LabelMaskWrapper>("masks/crate").Mask());
    EXPECT_EQ(std::tuple(ship->VisualId.Id, ship->InitialStrength, ship->MaxLineOffset, ship->StartLineDistance,
                         ship->Speed, ship->MainDistance, ship->MaxMainOffset, ship->WaitInterval),
              std::tuple(871, 110.0f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f));
    EXPECT_EQ(ship->DamageConfig->InitialDamage, 17);
    // One asset key, FireInterval, fills FireIntervalValue in the record, and FireIntervalType
    // says how that number is to be read.
    EXPECT_EQ(std::tuple(ship->FireIntervalType, ship->FireIntervalValue),
              std::tuple(FireIntervalType::HPLossPercentage, 0.33f));
    EXPECT_EQ(std::tuple(ship->PlayerHitAudio.Id, ship->DestroingAudio.Id),
              std::tuple(idOf("audio/explosion"), idOf("audio/bomb")));

    // The asset's key is spelled VisualIdVariatons, while the record's member is
    // VisualIdVariations; the YAML has to use the asset's spelling.
    const auto rock = Make<AsteroidConfigWrapper>("{" + Rock + R"(, MaxHeightOffset: 1.5,
        PlayerShipCollisionDistance: 2.5, VisualIdVariatons: [{Id: 872}, ~, {Id: 873}],
        PlayerShipCollisionAudio: audio/explosion})")
                          .GetTConfig();
    EXPECT_EQ(std::tuple(rock->MaxHeightOffset, rock->PlayerShipCollisionDistance, rock->PlayerShipCollisionAudio.Id),
              std::tuple(1.5f, 2.5f, idOf("audio/explosion")));
    // The unset variation is kept as id 0 between the other two, so the list keeps its length and
    // order.
    EXPECT_THAT(rock->VisualIdVariations, ElementsAre(VisualId(872), VisualId(0), VisualId(873)));

    auto& group = Make<GroupConfigWrapper>(R"({ObjectConfig: sample2, StartCondition: {Comprasion: AnyFalse, Delay: 2},
        FirstSpawnDelay: 1.5, EchelonCount: -1, FullDestroyRemainingHP: 0.25, EchelonConfigs: [{ObjectCount: 3,
        NextObjectConditionDelay: 1.5, NextEchelonCondition: {Comprasion: AnyTrue, DelayAfterLastSpawn: 2,
        RemainingHP: 0.5, MatchingsCount: 3, ResourcesCount: 4}}]})");
    const auto wave = group.GetConfig();
    // The comparison is by pointer: the group holds the record that the asteroid asset gave out
    // above, and the next check finds the same one through a second group.
    EXPECT_EQ(wave->ObjectConfig, rock);
    EXPECT_EQ(Make<GroupConfigWrapper>("{ObjectConfig: sample2}").GetConfig()->ObjectConfig, rock)
        << "groups that send one enemy share its record";
    EXPECT_EQ(std::tuple(wave->StartCondition.Comprasion, wave->StartCondition.Delay),
              std::tuple(BoolComprasion::AnyFalse, 2.0f));
    EXPECT_EQ(std::tuple(wave->FirstSpawnDelay, wave->EchelonCount, wave->FullDestroyRemainingHP),
              std::tuple(1.5f, -1, 0.25f));
    ASSERT_EQ(wave->EchelonConfigs.size(), 1u);
    // Echelons are held by pointer, so the size is asserted before the first one is dereferenced.
    const auto& echelon = *wave->EchelonConfigs[0];
    EXPECT_EQ(std::tuple(echelon.ObjectCount, echelon.NextObjectConditionDelay), std::tuple(3, 1.5f));
    const auto& next = echelon.NextEchelonCondition;
    EXPECT_EQ(std::tuple(next.Comprasion, next.DelayAfterLastSpawn, next.RemainingHP, next.MatchingsCount,
                         next.ResourcesCount),
              std::tuple(BoolComprasion::AnyTrue, 2.0f, 0.5f, 3.0f, 4.0f));
    // Unlike tasks or looks, an unset echelon is not kept as an empty entry but refused, and the
    // message names the list that holds it.
    EXPECT_THAT(
        FailureOf([&] { Make<GroupConfigWrapper>("{ObjectConfig: sample2, EchelonConfigs: [~]}").GetConfig(); }),
        HasSubstr("EchelonConfigs"));

    // LeftPoihtWeight is the asset's key for what the record calls LeftPointWeight. The values run
    // from 1 to 7 so that two points or weights that changed places would be noticed.
    const auto difficulty = Make<DifficultyConfigWrapper>(R"({DamageEnabled: true, StrengthEnabled: true,
        LeftPoihtWeight: 1, LeftPointValue: 2, MiddlePointWeight: 3, RightPointWeight: 4, RightPointValue: 5,
        MinDelta: 6, MaxDelta: 7})")
                                .GetConfig();
    EXPECT_EQ(std::tuple(difficulty->DamageEnabled, difficulty->StrengthEnabled, difficulty->LeftPointWeight,
                         difficulty->LeftPointValue, difficulty->MiddlePointWeight, difficulty->RightPointWeight,
                         difficulty->RightPointValue, difficulty->MinDelta, difficulty->MaxDelta),
              std::tuple(true, true, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f));
}

TEST_F(LevelAssets, AnEnemysScriptKeepsTheKindsOfItsLines)
{
    // A script line is a pair: a trigger first, then a list of actions. The type key picks the
    // concrete class, since the fields that may follow depend on it.
    const auto enemy = Make<MetaEntityConfigWrapper>("{" + Rock + R"(, TriggerActions: [
        [{type: DestroyTriggerConfigWrapper, DestroyType: Weapons}, [{type: LogActionConfigWrapper, Message: hi}, ~]],
        [~]]})")
                           .GetBaseConfig();

    const TriggerAction& line = enemy->TriggerActions[0];
    // StartOnCreate is not given in the YAML, so true is its default.
    EXPECT_TRUE(line.TriggerConfig->StartOnCreate);
    // A dynamic_cast to a reference throws std::bad_cast when the object is of another class, so
    // this line checks the kind as well as the field.
    EXPECT_EQ(dynamic_cast<DestroyTriggerConfig&>(*line.TriggerConfig).DestroyType, DestroyType::Weapons);
    EXPECT_EQ(dynamic_cast<LogActionConfig&>(*line.ActionConfigs[0]).Message, "hi");
    // Unset actions and triggers stay in the script as null, so code that runs the lines has to
    // skip them.
    EXPECT_EQ(line.ActionConfigs[1], nullptr);
    EXPECT_EQ(enemy->TriggerActions[1].TriggerConfig, nullptr);
}

TEST_F(LevelAssets, TasksFiltersTriggersAndActionsCopyTheirFields)
{
    const auto task = Make<DealDamageTaskConfigWrapper>(R"({MinimumOptionalFiltersToPass: 2, Amount: 2.5,
        VisualId: {Id: 861}, RequiredFilters: [filters/ship], OptionalFilters: [~, filters/boss], FailFilters: [~]})")
                          .GetTConfig();
    EXPECT_EQ(std::tuple(task->MinimumOptionalFiltersToPass, task->Amount, task->VisualId.Id),
              std::tuple(2, 2.5f, 861));
    const auto ship = Engine::Assets::Load<TaskFilterConfigWrapper>("filters/ship").GetConfig();
    const auto boss = Engine::Assets::Load<TaskFilterConfigWrapper>("filters/boss").GetConfig();
    // The filters are compared by pointer with the records of the named assets. Unset filters stay
    // in their lists as null, which matters where entries are counted, as with
    // MinimumOptionalFiltersToPass.
    EXPECT_THAT(task->RequiredFilters, ElementsAre(ship));
    EXPECT_THAT(task->OptionalFilters, ElementsAre(nullptr, boss));
    EXPECT_THAT(task->FailFilters, ElementsAre(nullptr));

    // The record type cannot be deduced from the argument, so callers name it through
    // filter.operator()<Record>(...). The cast gives null when the YAML made another kind of
    // filter.
    const auto filter = [&]<class Record>(const std::string& fields) {
        return std::dynamic_pointer_cast<Record>(Make<TaskFilterConfigWrapper>("{type: " + fields + "}").GetConfig());
    };
    // Any and All are members of a comparison, while Weapons and Explode are bits joined into one
    // mask. The two selections differ so that the two values cannot be taken for each other.
    const auto kinds = filter.operator()<DestroyTypeFilterConfig>(
        "DestroyTypeFilterWrapper, Comprasion: Any, DestroyTypeMask: [Weapons, Explode], PassOnUsupportedValues: true, "
        "DestroyedEntityFV: {Selection: Source}, FireFV: {Selection: Target}");
    ASSERT_TRUE(kinds);
    EXPECT_EQ(std::tuple(kinds->Comprasion, kinds->DestroyTypeMask, kinds->PassOnUsupportedValues),
              std::tuple(LabelComprasion::Any, DestroyType::Weapons | DestroyType::Explode, true));
    EXPECT_EQ(kinds->DestroyedEntityFV.Selection, DestroyedEntityFV::DestroyedEntitySelection::Source);
    EXPECT_EQ(kinds->FireFV.Selection, FireWeaponFV::FireFVSelection::Target);
    const auto labels = filter.operator()<LabelFilterConfig>("LabelFilterWrapper, Mask: masks/crate");
    // The comparison is left out here, so All is the default; the next check shows that a written
    // one replaces it.
    EXPECT_EQ(std::tuple(labels->Comprasion, labels->Mask),
              std::tuple(LabelComprasion::All, Engine::Assets::Load<LabelMaskWrapper>("masks/crate").Mask()));
    EXPECT_EQ(
        filter.operator()<LabelFilterConfig>("LabelFilterWrapper, Mask: masks/crate, Comprasion: Equals")->Comprasion,
        LabelComprasion::Equals);
    EXPECT_EQ(filter.operator()<FlagFilterConfig>("FlagFilterWrapper, Comprasion: AnyFalse")->Comprasion,
              BoolComprasion::AnyFalse);
    EXPECT_TRUE(filter.operator()<IsTowerFilterConfig>("IsTowerFilterWrapper, IsTower: true")->IsTower);
    EXPECT_EQ(filter.operator()<MatchIdFilterConfig>("MatchIdFilterWrapper, MatchId: {Id: 862}")->MatchId.Id, 862);
    EXPECT_EQ(
        filter.operator()<ResourceIdFilterConfig>("ResourceIdFilterWrapper, ResourceId: {Id: 863}")->ResourceId.Id,
        863);
    EXPECT_EQ(filter.operator()<VisualIdFilterConfig>("VisualIdFilterWrapper, VisualId: {Id: 864}")->VisualId.Id, 864);
    // These filters have nothing to compare with when their mask or id is left out, so they are
    // refused. The leading colon in the expected text ties the match to the field name at the end
    // of the asset's path, as in sample: Mask.
    for (const auto [kind, field] : {std::pair{"LabelFilterWrapper", ": Mask"},
                                     {"MatchIdFilterWrapper", ": MatchId"},
                                     {"ResourceIdFilterWrapper", ": ResourceId"}})
        EXPECT_THAT(FailureOf([&] { Make<TaskFilterConfigWrapper>(std::string("type: ") + kind).GetConfig(); }),
                    HasSubstr(field));
    // A trigger or an action is one of several kinds, so a script must say which.
    EXPECT_THAT(
        FailureOf([&] { Make<MetaEntityConfigWrapper>("{" + Rock + ", TriggerActions: [[{StartOnCreate: true}]]}"); }),
        HasSubstr(
            "TriggerActions[0].TriggerConfig: MetaEntityTriggerConfigWrapper is abstract: name the asset's type"));

    // Six lines cover the trigger kinds along with what may be left out: the action list, the
    // resource, and a value whose switch is off.
    const auto script = Make<MetaEntityConfigWrapper>("{" + Rock + R"(, TriggerActions: [
        [{type: MatchingCountTriggerConfigWrapper, StartOnCreate: false, Matchings: 4},
         [{type: DropStuffActionConfigWrapper, CanRunAfterDestroy: true, Chance: 0.5, Amount: 3,
           DropConfig: {VisualIdWrapper: {Id: 865}}},
          {type: FireActionConfigWrapper, DamageConfig: {InitialDamage: 7}}]],
        [{type: TimeTriggerConfigWrapper, Duration: 1.5}],
        [{type: StrengthLossTriggerConfigWrapper, LostPercentage: 0.25}],
        [{type: ResourceCountTriggerConfigWrapper, Resources: 6, ResourceId: {Id: 866}}],
        [{type: DestroyTriggerConfigWrapper, DestroyType: {Cond: false, Value: Weapons}}],
        [{type: ResourceCountTriggerConfigWrapper, Resources: 2}]]})")
                            .GetBaseConfig();
    const auto& lines = script->TriggerActions;
    ASSERT_EQ(lines.size(), 6u);
    const auto& matches = dynamic_cast<MatchingCountTriggerConfig&>(*lines[0].TriggerConfig);
    EXPECT_EQ(std::tuple(matches.StartOnCreate, matches.Matchings), std::tuple(false, 4));
    ASSERT_EQ(lines[0].ActionConfigs.size(), 2u);
    const auto& drop = dynamic_cast<DropStuffActionConfig&>(*lines[0].ActionConfigs[0]);
    EXPECT_EQ(std::tuple(drop.CanRunAfterDestroy, drop.Chance, drop.Amount), std::tuple(true, 0.5f, 3.0f));
    ASSERT_TRUE(drop.DropConfig);
    // The drop's kind is not given, so Simple is the default.
    EXPECT_EQ(std::tuple(drop.DropConfig->VisualId.Id, drop.DropConfig->DropType), std::tuple(865, DropType::Simple));
    const auto& fire = dynamic_cast<FireActionConfig&>(*lines[0].ActionConfigs[1]);
    // CanRunAfterDestroy is false unless it is written, in contrast to the first action, which
    // sets it.
    EXPECT_EQ(std::tuple(fire.CanRunAfterDestroy, fire.DamageConfig->InitialDamage), std::tuple(false, 7));
    EXPECT_EQ(dynamic_cast<TimeTriggerConfig&>(*lines[1].TriggerConfig).Duration, 1.5f);
    // A line that has only a trigger gets an empty action list, not a null entry.
    EXPECT_TRUE(lines[1].ActionConfigs.empty());
    EXPECT_EQ(dynamic_cast<StrengthLossTriggerConfig&>(*lines[2].TriggerConfig).LostPercentage, 0.25f);
    const auto& resources = dynamic_cast<ResourceCountTriggerConfig&>(*lines[3].TriggerConfig);
    EXPECT_EQ(std::tuple(resources.Resources, resources.ResourceId), std::tuple(6.0f, ResourceId(866)));
    // With the switch off the value Weapons is dropped and the record holds nothing, so the
    // trigger is not tied to one way of being destroyed.
    EXPECT_EQ(dynamic_cast<DestroyTriggerConfig&>(*lines[4].TriggerConfig).DestroyType, std::nullopt);
    // Without a resource it counts every resource, which is not the resource of id 0.
    EXPECT_EQ(dynamic_cast<ResourceCountTriggerConfig&>(*lines[5].TriggerConfig).ResourceId, std::nullopt);
}

TEST_F(LevelAssets, FlagOperationsAndComparisonsAreTheRecordsOwnLists)
{
    // The empty mappings make operations and comparisons with default values; what matters here is
    // where the lists live, not what they hold.
    auto& task = Make<CollectDropTaskConfigWrapper>("{Amount: 3, CompleteAction: [{}]}");
    auto& filter = Make<FlagFilterWrapper>("{Comprasions: [{}, {}]}");
    auto& group = Make<GroupConfigWrapper>("{ObjectConfig: {" + Rock +
                                           "}, StartAction: [{}], StartCondition: {Delay: 2, FlagComprasions: [{}]}}");
    auto& mod = Make<DifficultyModConfigWrapper>("{DefeatDiffcultyMod: {Value: 0.5}}");
    const auto taskConfig = task.GetConfig();
    const auto groupConfig = group.GetConfig();
    const auto modConfig = mod.GetConfig();

    EXPECT_EQ(dynamic_cast<CollectDropTaskConfig&>(*taskConfig).Amount, 3.0f);
    EXPECT_EQ(task.GetConcreteConfig(), taskConfig);
    EXPECT_EQ(filter.GetConcreteConfig(), filter.GetTConfig());
    EXPECT_EQ(taskConfig->CompleteAction.size(), 1u);
    EXPECT_EQ(filter.GetTConfig()->Comprasions.size(), 2u);
    EXPECT_EQ(modConfig->DefeatDifficultyMod.Value, 0.5f);
    EXPECT_EQ(groupConfig->StartCondition.FlagComprasions.size(), 1u);
    // The delay is changed after the record was filled, so the record must still show 2. The
    // comparison list beside it is shared, so one condition has both copied and shared parts.
    group.StartCondition.Delay = 3;
    EXPECT_EQ(groupConfig->StartCondition.Delay, 2) << "the rest of the condition is copied on unwrap";
    // Addresses are compared as void pointers because the members have different types. Equal
    // addresses mean that an edit through the asset is seen in the record at once, without another
    // GetConfig.
    for (const auto [asset, record] :
         {std::pair<const void*, const void*>{&task.CompleteAction, &taskConfig->CompleteAction},
          {&filter.Comprasions, &filter.GetTConfig()->Comprasions},
          {&group.StartAction, &groupConfig->StartAction},
          {&group.StopAction, &groupConfig->StopAction},
          {&group.StartCondition.FlagComprasions, &groupConfig->StartCondition.FlagComprasions},
          {&group.FullDestroyAction, &groupConfig->FullDestroyAction},
          {&mod.DefeatDiffcultyMod, &modConfig->DefeatDifficultyMod},
          {&mod.WinDifficultyMod, &modConfig->WinDifficultyMod}})
        EXPECT_EQ(asset, record);
}

TEST_F(LevelAssets, ADestroyTypeMaskJoinsNamesButItsComparisonTakesOne)
{
    using GameEngine::DestroyType;
    EXPECT_EQ(Make<DestroyTypeFilterWrapper>("DestroyTypeMask: [Weapons, Collision]").DestroyTypeMask,
              DestroyType::Weapons | DestroyType::Collision);
    // The comma form works because this is a block mapping, where a plain value may contain
    // commas. Inside braces the comma would end the entry, so a list is needed there.
    EXPECT_EQ(Make<DestroyTypeFilterWrapper>("DestroyTypeMask: Matching, Explode").DestroyTypeMask,
              DestroyType::Matching | DestroyType::Explode);
    // Any and All would make All, a different test than either.
    EXPECT_THAT(FailureOf([&] { Make<DestroyTypeFilterWrapper>("Comprasion: Any, All"); }),
                HasSubstr("Comprasion: expected one of None, Any, Subset, All, Equals, NotEquals, found 'Any, All'"));
}

TEST_F(LevelAssets, TheFlagCatalogueReadsEachNameWithItsTypeAndRefusesAnUnknownType)
{
    const auto& catalogue = Make<FlagCollectionWrapper>(
        "FlagDeclarations: [{Name: gate-open, FlagType: Bool}, {Name: waves, FlagType: Number}, {Name: lanes}]");
    ASSERT_EQ(catalogue.FlagDeclarations.size(), 3u);
    EXPECT_EQ(catalogue.FlagDeclarations[0].Name, "gate-open");
    EXPECT_EQ(catalogue.FlagDeclarations[0].FlagType, FlagType::Bool);
    EXPECT_EQ(catalogue.FlagDeclarations[1].FlagType, FlagType::Number);
    // A flag declared without a type gets None and is accepted; a type that is written but unknown
    // is refused below with the list of names.
    EXPECT_EQ(catalogue.FlagDeclarations[2].FlagType, FlagType::None);

    EXPECT_THAT(FailureOf([&] { Make<FlagCollectionWrapper>("FlagDeclarations: [{Name: a, FlagType: Toggle}]"); }),
                HasSubstr("FlagDeclarations[0].FlagType: expected one of None, Bool, Number, Mask"));
    // A key that the declaration does not have is an error, so a misspelt key cannot silently
    // leave the type at None.
    EXPECT_THAT(FailureOf([&] { Make<FlagCollectionWrapper>("FlagDeclarations: [{Name: a, Kind: Bool}]"); }),
                HasSubstr("no field Kind"));
}

// A live flag is made once; reading again changes that flag, and what is written is its current state.
TEST(LiveFlag, ReadingAgainChangesTheSameFlagAndWritingShowsItsState)
{
    UFlag flag;
    // There is no flag object until the first read, so Flag() can be null.
    EXPECT_EQ(flag.Flag(), nullptr);
    Utility::PopulateFromJson(R"({"_name":"gate","_type":"Bool","_value":1})", flag);
    const auto live = flag.Flag();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->Name, "gate");
    EXPECT_EQ(live->Type, FlagType::Bool);
    EXPECT_TRUE(live->AsBool());

    std::vector<std::int64_t> heard;
    // Subscribed after the first read, so that only the second one is heard. The single -7 shows
    // that a read which changes name, type and value together notifies once, with the new value as
    // the last argument.
    live->Changed.Subscribe([&](Flag&, std::int64_t, std::int64_t value) { heard.push_back(value); });
    Utility::PopulateFromJson(R"({"_name":"waves","_type":"Number","_value":-7})", flag);
    // The pointer stays the same, which is why the subscription made above is still in force after
    // the second read.
    EXPECT_EQ(flag.Flag(), live);
    EXPECT_EQ(live->Name, "waves");
    EXPECT_EQ(live->Type, FlagType::Number);
    EXPECT_EQ(heard, std::vector<std::int64_t>{-7});

    // The smallest 64-bit value is the hard case for text: 9223372036854775808 without its sign
    // does not fit in a signed 64-bit integer, so reading the digits first and negating afterwards
    // would overflow.
    live->SetValue(std::numeric_limits<std::int64_t>::min());
    live->Name = "renamed";
    // Name and value were changed on the live flag and not through flag, so the written text must
    // be taken from the live object.
    EXPECT_EQ(Utility::ToJson(flag), R"({"_name":"renamed","_type":"Number","_value":-9223372036854775808})");
    EXPECT_EQ(Utility::FromJson<UFlag>(Utility::ToJson(flag)).Flag()->Value(), live->Value());
}

TEST_F(LevelAssets, TheBattleRulesRefillOneRecordThatSharesTheLanesTheMatchingActionsAndTheBombTurns)
{
    auto& rules = Engine::Assets::Load<BattleRules>("rules/battle");
    const auto config = rules.GetConfig();
    const auto& board = Engine::Assets::Load<BoardRules>("rules/board");

    EXPECT_EQ(&rules.MatchingAction, &config->MatchingAction);
    EXPECT_EQ(config->LineConfig, rules.LineConfig);
    // rules/board is loaded on its own, yet its list is the one in the battle record, so an edit
    // to either is an edit to both.
    EXPECT_EQ(&board.BombRotateRules, &config->BoardCommodConfig->BombRotateRules);
    ASSERT_EQ(board.BombRotateRules.size(), 4u);
    EXPECT_EQ(board.BombRotateRules[2].Rotated, AreaType::Cross);
    // One change goes to a shared list and one to a copied number. The list in the record grows
    // from one entry to two at once, while TickStep stays at 0.05 until the next GetConfig.
    rules.MatchingAction.emplace_back();
    rules.TickStep = 0.5f;
    EXPECT_EQ(config->MatchingAction.size(), 2u);
    EXPECT_EQ(config->TickStep, 0.05f);
    // This call also does the refill, so the check of 0.5 has to come after it.
    EXPECT_EQ(rules.GetConfig(), config);
    EXPECT_EQ(config->TickStep, 0.5f);
}

// The board rules refill their one record in list order, each sound by its own field; an unset entry stays in its
// place as nothing, and a second fill starts the lists over.
TEST_F(LevelAssets, TheBoardRulesRefillTheirListsInOrderKeepingUnsetEntries)
{
    auto& rules = Make<BoardRules>(R"({ForwardMatchAudio: audio/link, BackMatchAudio: audio/unlink,
        ApplyMatchAudio: audio/match, MatchRules: [matches/red, ~, matches/amber],
        IgnoreForUniqueShapes: [matches/wildcard, ~],
        CommonShapes: [[resources/red, pieces/red], [~, pieces/amber], [resources/cyan, ~]]})");
    const auto id = [](const char* path) { return Engine::Assets::Load<Utility::SceneKit::UIDObjectBase>(path).Id; };
    const auto config = rules.GetConfig();
    // The second call comes before the lists are looked at on purpose: if a refill appended
    // instead of starting over, MatchRules would hold six entries and not three.
    EXPECT_EQ(rules.GetConfig(), config);
    // CancelMatchAudio is left out of the YAML, so its id is 0.
    EXPECT_EQ(std::tuple(config->ForwardMatchAudio.Id, config->BackMatchAudio.Id, config->ApplyMatchAudio.Id,
                         config->CancelMatchAudio.Id),
              std::tuple(id("audio/link"), id("audio/unlink"), id("audio/match"), 0));

    ASSERT_EQ(config->MatchRules.size(), 3u);
    EXPECT_EQ(config->MatchRules[0]->MatchId.Id, id("matches/red"));
    EXPECT_EQ(config->MatchRules[1], nullptr);
    EXPECT_EQ(config->MatchRules[2]->MatchId.Id, id("matches/amber"));
    EXPECT_THAT(config->IgnoreForUniqueShapes, ElementsAre(MatchId(id("matches/wildcard")), MatchId(0)));

    // Reduced to resource id and whether there is a piece, so that the order and the unset halves
    // can be compared without naming the records. A pair with no resource is kept under id 0, and
    // one with no piece is kept with null.
    std::vector<std::pair<int, bool>> shapes;
    for (const auto& [resource, shape] : config->CommonShapes)
        shapes.emplace_back(resource.Id, shape != nullptr);
    EXPECT_THAT(shapes, ElementsAre(std::pair(id("resources/red"), true), std::pair(0, true),
                                    std::pair(id("resources/cyan"), false)));

    // Each colour has one piece: a second one for it is refused rather than taking the first one's place.
    auto& twice = Make<BoardRules>("CommonShapes: [[resources/red, pieces/red], [resources/red, pieces/amber]]");
    // Make accepts the duplicate; the error comes only when GetConfig builds the record.
    EXPECT_THROW(twice.GetConfig(), Utility::ArgumentException);
}

TEST_F(LevelAssets, ABrokenPieceIsNullInAPaletteAndAnErrorAnywhereElse)
{
    // The first asset of the test, so the palette below can refer to it as sample. It has no Mask,
    // which a piece needs before it can give a record.
    auto& broken = Make<ShapeConfigWrapper>("MatchId: matches/red");
    const auto board = Make<BoardConfigWrapper>("Shapes: {RandomShapes: [[3, sample], [1, pieces/red]]}").GetConfig();

    // The failed piece leaves null in its own place and the entry after it still loads. Code that
    // draws from Shapes must therefore allow for a null Value.
    EXPECT_EQ(board->Shapes[0].Value, nullptr);
    EXPECT_EQ(board->Shapes[1].Value->EntityNameKey, "NoNameAbility");
    // Asked directly, the same piece raises its error, and the message gives the file, the line,
    // the asset and the field.
    EXPECT_THAT(FailureOf([&] { broken.GetConfig(); }), HasSubstr("sample.yaml:1: sample: Mask"));
}

TEST(DifficultyPreview, TheInputRefillsItsOneProgressThatItsCopiesShare)
{
    using Input = DifficultyPreviewWindowInput::Input;
    const auto made = [](int wins, int defeats, int streak) {
        Input input;
        input.TotalWin = wins;
        input.TotalDefeat = defeats;
        input.Streak = streak;
        return input;
    };
    EXPECT_EQ(std::tuple(Input().Tests, Input().Segments), std::tuple(1000, 64));
    using Input2 = DifficultyPreviewWindowInput::Input2;
    EXPECT_EQ(std::tuple(Input2().Tests, Input2().Segments), std::tuple(1000, 64));
    Input input = made(0, 4, -2);
    // The pointer is kept across the edit below, to show that later calls write into this same
    // record.
    const auto progress = input.LevelProgress();
    // Zero wins means not completed; with three wins the same record says completed.
    EXPECT_FALSE(progress->Completed);
    EXPECT_EQ(progress->StreakCount, -2);

    input.TotalWin = 3;
    const Input copy = input;
    // The copy's call is what refills the shared record from the copy's own totals. The checks
    // after it depend on it: before this call the record still held the values of 0 wins.
    EXPECT_EQ(copy.LevelProgress(), progress);
    EXPECT_TRUE(progress->Completed);
    EXPECT_EQ(progress->WinCountTotal, 3);
    EXPECT_EQ(progress->DefeatCountTotal, 4);
    // Equality goes by the values asked for. The input made here has not been asked for its
    // progress, yet it equals one that has.
    EXPECT_EQ(made(3, 4, -2), input);
    EXPECT_NE(made(3, 4, -1), input);
}
// A saved question is read back as it was asked; what it leaves out keeps the values of a new one.
TEST_F(LevelAssets, ASavedDifficultyPreviewIsReadBackWithItsDefaults)
{
    const auto& saved = Make<DifficultyPreviewWindowInput>(R"({Mode: 1,
        Data: {DifficultyConfigWrapper: enemies/difficulty/spread, TotalWin: 2, TotalDefeat: 5, Streak: -3, Tests: 50},
        Data2: {CurrentUser: true, Episode: episodes/shattered-lane, Level: lane-2, Group: 1}})");
    EXPECT_EQ(saved.Mode, 1);
    // Compared by address: the saved path resolves to the loaded asset itself, so later edits to
    // that asset are seen by the preview.
    EXPECT_EQ(saved.Data.DifficultyConfigWrapper.Get(),
              &Engine::Assets::Load<DifficultyConfigWrapper>("enemies/difficulty/spread"));
    // Tests was saved as 50, while Segments was left out and keeps the 64 of a new input.
    EXPECT_EQ(std::tuple(saved.Data.Tests, saved.Data.Segments), std::tuple(50, 64));
    const auto progress = saved.Data.LevelProgress();
    EXPECT_EQ(
        std::tuple(progress->WinCountTotal, progress->DefeatCountTotal, progress->StreakCount, progress->Completed),
        std::tuple(2, 5, -3, true));
    EXPECT_TRUE(saved.Data2.CurrentUser);
    EXPECT_NE(saved.Data2.Episode.Get(), nullptr);
    EXPECT_EQ(std::tuple(saved.Data2.Level, saved.Data2.Group, saved.Data2.Tests), std::tuple("lane-2", 1, 1000));
}

// The preview notices any edit of a difficulty asset, and two assets with the same values count as one.
TEST_F(LevelAssets, TheDifficultyHashesFollowEveryValueInItsPlace)
{
    auto& asset = Make<DifficultyConfigWrapper>("{LeftPoihtWeight: 1, MaxDelta: 7}");
    auto& twin = Make<DifficultyConfigWrapper>("{LeftPoihtWeight: 1, MaxDelta: 7}");
    const int hash = asset.GetDataHashCode();
    EXPECT_EQ(twin.GetDataHashCode(), hash);
    // The same two numbers in each other's fields must give another hash, which a plain sum of the
    // values would not do.
    EXPECT_NE(Make<DifficultyConfigWrapper>("{LeftPoihtWeight: 7, MaxDelta: 1}").GetDataHashCode(), hash);
    // Adding 3 and taking it away again is exact for small whole floats, so each turn starts from
    // the original values and tests one field alone.
    for (float* value : {&asset.LeftPoihtWeight, &asset.LeftPointValue, &asset.MiddlePointWeight,
                         &asset.RightPointWeight, &asset.RightPointValue, &asset.MinDelta, &asset.MaxDelta})
    {
        *value += 3;
        EXPECT_NE(asset.GetDataHashCode(), hash);
        *value -= 3;
    }
    // Both switches are false in the asset as made, and they are set back so that asset equals
    // twin again for the input checks further down.
    for (bool* flag : {&asset.DamageEnabled, &asset.StrengthEnabled})
    {
        *flag = true;
        EXPECT_NE(asset.GetDataHashCode(), hash);
        *flag = false;
    }

    auto& mod = Make<DifficultyModConfigWrapper>("{}");
    const int modHash = mod.GetDataHashCode();
    // A Value in one modifier and an ActivationCount in the other are changed, so the hash has to
    // take in both.
    mod.WinDifficultyMod.Value = 5;
    EXPECT_NE(mod.GetDataHashCode(), modHash);
    mod.WinDifficultyMod.Value = 0;
    mod.DefeatDiffcultyMod.ActivationCount = {3};
    EXPECT_NE(mod.GetDataHashCode(), modHash);

    DifficultyPreviewWindowInput::Input first, second;
    // The two inputs point to different assets with the same values. Equal hashes show that the
    // hash follows the asset's contents and not its address, and the edit to twin then has to
    // change only the second input's hash.
    first.DifficultyConfigWrapper = &asset;
    second.DifficultyConfigWrapper = &twin;
    EXPECT_EQ(first.GetHashCode(), second.GetHashCode());
    twin.MinDelta = 4;
    EXPECT_NE(first.GetHashCode(), second.GetHashCode());

    DifficultyPreviewWindowInput input;
    const int inputHash = input.GetDataHashCode();
    input.Mode = 1;
    EXPECT_NE(input.GetDataHashCode(), inputHash);
    // Mode is put back before Group changes, so the last check cannot pass because of Mode.
    input.Mode = 0;
    input.Data2.Group = 3;
    EXPECT_NE(input.GetDataHashCode(), inputHash);
}
}
}
