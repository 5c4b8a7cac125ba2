#include "battle-scene/pieces/ShapeData.h"
#include "battle-scene/pieces/ShapeWrapper.h"
#include "battle-scene/root/MatchingChainViewEvent.h"
#include "battle-scene/ship/CircleProgressBar.h"
#include "battle-scene/weapons/WeaponAbilityVisual.h"
#include "battle-scene/weapons/WeaponSlot.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "data-assets/visuals/ShapeVisualIdWrapper.h"
#include "engine/assets/Assets.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Image.h"
#include "model/battle/board/Board.h"
#include "model/battle/ship/WeaponAbility.h"
#include "model/battle/ship/WeaponAbilityConfig.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "tests/battle-scene/ships/ShipsOnScreen.h"

namespace Game
{
using namespace Engine;

namespace
{
// The side gun gets an ability that ten resources charge.
class AbilityOnScreen : public ShipsOnScreen
{
protected:
    void StartWithAnAbility()
    {
        const auto ability = std::make_shared<GameEngine::ShapeSpawnAbilityConfig>();
        ability->ResourceToTrigger = 10;
        ability->SpawnShape = Sample.Pieces['H'];
        Sample.SideGun->LevelData.LevelInfos[0].Ability = ability;
        Start();
    }
};
}

TEST_F(AbilityOnScreen, AnAbilitysChargeShowsWhileItChangesUnlessItIsHidden)
{
    StartWithAnAbility();
    WeaponVisual& gun = *Find<WeaponSlot>("LeftMount").ActiveVisual;
    const auto& charge = *gun.Owner().GetInChildren<CircleProgressBar>();
    EXPECT_FALSE(charge.Owner().IsActive());

    gun.SetAbilityHide(true, true);
    Feed('r', 4);
    EXPECT_TRUE(charge.Owner().IsActive());
    Driver.Sleep(1.5f);
    EXPECT_FALSE(charge.Owner().IsActive());
    EXPECT_FLOAT_EQ(charge.Progress(), 0.4f);

    gun.SetAbilityHide(true, false);
    Feed('r', 3);
    EXPECT_FALSE(charge.Owner().IsActive());
}

// A charge that comes while the ring still fills from the last one shows the ring for its own change too.
TEST_F(AbilityOnScreen, AChargeThatFollowsCloselyShowsTheRingUntilItsChangeEnds)
{
    StartWithAnAbility();
    const auto& charge = *Find<WeaponSlot>("LeftMount").ActiveVisual->Owner().GetInChildren<CircleProgressBar>();
    Feed('r', 2);
    Driver.Step();
    Feed('r', 2);
    EXPECT_TRUE(charge.Owner().IsActive());
    EXPECT_FLOAT_EQ(charge.Progress(), 0.2f) << "the first change has ended";
    Driver.Sleep(0.3f);
    EXPECT_TRUE(charge.Owner().IsActive());
    Driver.Sleep(1.3f);
    EXPECT_FALSE(charge.Owner().IsActive());
    EXPECT_FLOAT_EQ(charge.Progress(), 0.4f);
}

// The charge ring shows the piece that the ability makes, at the piece's size and in its colour, with the band round
// it half as large again; a bomb adds its blast's icon. Taking the ability away hides the ring and drops the icon.
TEST_F(ShipsOnScreen, AnAbilitysRingShowsThePieceItMakes)
{
    const auto ability = std::make_shared<GameEngine::ShapeSpawnAbilityConfig>();
    ability->ResourceToTrigger = 10;
    ability->SpawnShape = Sample.Pieces['H'];
    Sample.SideGun->LevelData.LevelInfos[0].Ability = ability;
    Assets::AddFolder("tests/battle-scene/content");
    Assets::SetDocument("sample-red", "{type: ResourceIdWrapper, Id: 114, Color: {Color: '#FF4757'}}");
    Assets::Load<Asset>("sample-red");
    auto& look = Assets::Load<ShapeVisualIdWrapper>("sample-looks/bomb");
    look.ColorFromResourceTint = look.AreaVisualData->ColorFromResourceTint = true;
    look.VisualCenterOffset = {3, -2};
    Start();
    WeaponAbilityVisual& visual = Find<WeaponSlot>("LeftMount").ActiveVisual->AbilityVisual();
    const auto& ring = *visual.Owner().GetInChildren<CircleProgressBar>();
    const GameEngine::ResourceId red = Sample.Resource('r');
    ASSERT_NE(look.GetColor(red), Color::White());
    EXPECT_TRUE(visual.Owner().IsActiveSelf());
    EXPECT_TRUE(ring.Fill().Sprite == look.Sprite);
    EXPECT_EQ(ring.Fill().Color, look.GetColor(red));
    EXPECT_EQ(ring.Fill().GetBox().Size(), look.Sprite->Size);
    EXPECT_EQ(ring.Fill().GetBox().Pivot(), look.Sprite->Pivot);
    EXPECT_EQ(ring.Overlay().GetBox().Size(), 1.5f * look.Sprite->Size);
    EXPECT_EQ(Vector2(ring.Overlay().Owner().Offset()), look.VisualCenterOffset);
    const auto* area = ring.Additional().GetInChildren<Image>();
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->Sprite == look.AreaVisualData->GetSprite(GameEngine::AreaType::Horisontal));
    EXPECT_EQ(area->Color, look.AreaVisualData->GetColor(red));

    visual.SetAbility(nullptr);
    Driver.Step();
    EXPECT_FALSE(visual.Owner().IsActiveSelf());
    EXPECT_FALSE(ring.Additional().GetInChildren<Image>());
}

// A piece that an ability throws onto the board flies in from its weapon over one move length while the chain gathers
// its resources, and the chain goes on only once it has landed.
TEST_F(ShipsOnScreen, AChainWaitsForAThrownPieceToLand)
{
    const auto ability = std::make_shared<GameEngine::ShapeSpawnAbilityConfig>();
    ability->ResourceToTrigger = 3;
    ability->SpawnShape = Sample.Pieces['H'];
    Sample.SideGun->LevelData.LevelInfos[0].Ability = ability;
    Assets::SetDocument("ships-and-chains",
                        "{type: CoreData, _wrapperTemplate: {CoreWrapper: {}}, BoardData: battle/board/data}");
    RootData = "ships-and-chains";
    Assets::AddFolder("tests/battle-scene/content");
    Assets::SetDocument("sample-resources", R"(
        type: ResourceIdWrapper
        assets:
          red: {Id: 114, Color: {Color: '#FF4757'}, DefaultShape: visuals/pieces/violet}
          yellow: {Id: 121, Color: {Color: '#FFB020'}, DefaultShape: visuals/pieces/amber}
          green: {Id: 103, Color: {Color: '#4BE07A'}, DefaultShape: visuals/pieces/hull}
          blue: {Id: 98, Color: {Color: '#BBD4FF'}, DefaultShape: visuals/pieces/shield})");
    for (const std::string resource : {"red", "yellow", "green", "blue"})
        Assets::Load<Asset>("sample-resources/" + resource);
    for (const auto& [letter, look] : {std::pair{'y', "amber"}, {'g', "hull"}, {'b', "shield"}, {'r', "violet"}})
        Sample.Pieces[letter]->VisualIds = {Look(std::string("pieces/") + look)};
    Sample.Pieces['H']->VisualIds = {GameEngine::VisualId(Assets::Load<ShapeVisualIdWrapper>("sample-looks/bomb").Id)};
    Sample.Lay({"bgbg", "gbgb", "rrrb"});
    Sample.RefillWith("y");
    Start();

    double flown = 0;
    Core->EventBus->Subscribe<MatchingChainViewEvent>([&](auto*, const auto& args) {
        if (args.State == GameEngine::MatchingChainState::ProcessResourcesStart)
            flown -= Time::Now();
        if (args.State == GameEngine::MatchingChainState::ProcessResourcesEnd)
            flown += Time::Now();
    });
    GameEngine::Board& board = *Core->Board;
    for (const int x : {0, 1, 2})
        board.PointerEnter(0, board.Field.GetMainCell({x, 0}));
    board.PointerRelease(0, false);
    Driver.WaitUntil([&] { return !Core->ControlsLocked; }, "the chain");
    Driver.Step();
    EXPECT_FALSE(ShapeWrapper::IsAnyFalling(Core->EventBus)) << "the board is still once the player may draw";
    // A few frames pass while the chain notices the landing.
    const float flight = Assets::Load<ShapeData>("battle/pieces/data/motion").MoveLength;
    EXPECT_GE(flown, flight);
    EXPECT_LT(flown, flight + 0.06);

    const auto bombs = std::ranges::count_if(All<ShapeWrapper>(), [&](const ShapeWrapper* piece) {
        return piece->Entity && piece->Entity->Config == Sample.Pieces['H'];
    });
    EXPECT_EQ(bombs, 1) << "the ability made its piece";
}

// A ring's change that is cut short by the next one ends at once, its callback run, and the next starts from there;
// a change set at once runs its callback at once.
TEST_F(ShipsOnScreen, ARingsChangeEndsBeforeTheNextBegins)
{
    Start();
    auto& ring = *Find<WeaponSlot>("LeftMount").ActiveVisual->Owner().GetInChildren<CircleProgressBar>();
    int ended = 0;
    ring.SetProgress(0.3f, true, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(ring.Progress(), 0.3f);
    ring.SetProgress(0.9f, false, [&] { ended += 10; });
    Driver.Step();
    ring.SetProgress(0.5f, false, [&] { ended += 100; });
    EXPECT_EQ(ended, 11);
    EXPECT_FLOAT_EQ(ring.Progress(), 0.9f);
    Driver.Sleep(1.2f);
    EXPECT_EQ(ended, 111);
    EXPECT_FLOAT_EQ(ring.Progress(), 0.5f);

    ring.SetProgress(0.25f);
    EXPECT_FLOAT_EQ(ring.Progress(), 0.25f) << "the plain setter draws at once";
    EXPECT_FLOAT_EQ(ring.Overlay().Fill, 0.75f);

    // A ring that goes drops its change unfinished.
    ring.SetProgress(1, false, [&] { ended += 1000; });
    Driver.Step();
    ring.Owner().Destroy();
    Driver.Sleep(1.2f);
    EXPECT_EQ(ended, 111);
}

TEST_F(ShipsOnScreen, AnAbilityOfAnUnknownKindIsRefused)
{
    struct OddAbility : GameEngine::WeaponAbility
    {
    };
    Start();
    OddAbility odd;
    WeaponAbilityVisual& visual = Find<WeaponSlot>("LeftMount").ActiveVisual->AbilityVisual();
    EXPECT_THAT([&] { visual.SetAbility(&odd); },
                testing::ThrowsMessage<Utility::InvalidOperationException>("Unsupported ability type OddAbility"));
}
}
