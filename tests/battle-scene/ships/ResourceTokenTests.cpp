#include "battle-scene/entity/BaseEntityWrapper.h"
#include "battle-scene/pieces/PieceTargets.h"
#include "battle-scene/pieces/ResourceWrapper.h"
#include "engine/assets/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Frame.h"
#include "model/battle/board/Board.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/Shield.h"
#include "model/battle/ship/Weapon.h"
#include "tests/battle-scene/ships/ShipsOnScreen.h"
#include "tests/utility/ErrorLines.h"

namespace Game
{
using namespace Engine;
using testing::IsEmpty;
using testing::SizeIs;

// A collected piece sends one token to each weapon, hull or shield that takes its resource. The token rises to wait
// above the piece, then flies to its taker and fades away there.
TEST_F(ShipsOnScreen, EachCollectedPieceSendsATokenToWhatTakesItsResource)
{
    // The sample's resources, and the looks of the game's own pieces for them.
    Assets::SetDocument("sample-resources", R"(
        type: ResourceIdWrapper
        assets:
          yellow: {Id: 121, Color: {Color: '#FFB020'}, DefaultShape: visuals/pieces/amber}
          green: {Id: 103, Color: {Color: '#4BE07A'}, DefaultShape: visuals/pieces/hull}
          blue: {Id: 98, Color: {Color: '#BBD4FF'}, DefaultShape: visuals/pieces/shield}
          purple: {Id: 112, Color: {Color: '#B15CFF'}, DefaultShape: visuals/pieces/violet})");
    for (const std::string resource : {"yellow", "green", "blue", "purple"})
        Assets::Load<Asset>("sample-resources/" + resource);
    for (const auto& [letter, look] : {std::pair{'y', "amber"}, {'g', "hull"}, {'b', "shield"}, {'p', "violet"}})
        Sample.Pieces[letter]->VisualIds = {Look(std::string("pieces/") + look)};
    ShowBoard = true;
    Sample.Lay({"bbbp", "gggp", "yyyp"});
    Sample.RefillWith("p");
    Start();
    const ResourceData& data = Assets::Load<ResourceData>("battle/pieces/data/tokens");
    const GameEngine::PlayerShip& ship = *Core->PlayerShip;
    const auto tower = std::ranges::find_if(ship.Weapons, [&](const GameEngine::Weapon* weapon) {
        return weapon->CanAcceptResource(Sample.Resource('y'));
    });
    ASSERT_NE(tower, ship.Weapons.end());
    const std::pair<char, const GameEngine::BaseEntity*> takers[] = {{'y', *tower}, {'g', &ship}, {'b', ship.Shield}};
    for (const auto& [colour, taker] : takers)
    {
        SCOPED_TRACE(colour);
        GameEngine::Board& board = *Core->Board;
        ASSERT_EQ(board.Field.GetMainCell({0, 0})->Shape->ResourceValue().ResourceId, Sample.Resource(colour));
        const Vector3 piece =
            BaseEntityExtensions::GetWrapper(board.Field.GetMainCell({0, 0})->Shape)->Owner().Position();
        for (const int x : {0, 1, 2})
            board.PointerEnter(0, board.Field.GetMainCell({x, 0}));
        board.PointerRelease(0, false);
        const std::vector<ResourceWrapper*> tokens = All<ResourceWrapper>();
        ASSERT_THAT(tokens, SizeIs(3));

        std::vector<Ref<SceneObject>> flying;
        for (ResourceWrapper* token : tokens)
            flying.emplace_back(token->Owner());
        const Ref<SceneObject>& first = flying.front();
        EXPECT_EQ(first->Position(), piece);
        EXPECT_EQ(first->LocalScale().x, 0);
        Driver.Sleep(data.DelayDuration + data.FlyToWaitDuration + 0.01f);
        EXPECT_LT(glm::distance(first->Position(), piece + Vector3(0, data.WaitUpOffset, 0)), 0.001f);
        // A waiting token is at six tenths of its size and a little see-through; it shrinks to three tenths as it
        // reaches its taker.
        EXPECT_FLOAT_EQ(first->LocalScale().x, 0.6f);
        EXPECT_FLOAT_EQ(first->Get<SpriteRenderer>()->Color.A, 0.85f);

        const Vector3 end = *BaseEntityExtensions::GetWrapper<IResourceTarget>(taker)->ResourcePoint();
        // In short frames, so that the last place seen is close to where the token ends.
        Vector3 last = first->Position();
        float scale = 0, alpha = 1;
        for (int frame = 0; frame < 1000 && first; ++frame, Frame::Run(0.001f))
        {
            last = first->Position();
            scale = first->LocalScale().x;
            alpha = first->Get<SpriteRenderer>()->Color.A;
        }
        EXPECT_LT(glm::distance(last, end), 0.02f);
        EXPECT_NEAR(scale, 0.3f, 0.01f);
        EXPECT_NEAR(alpha, 0, 0.01f);
        Driver.Sleep(0.1f);
        EXPECT_THAT(All<ResourceWrapper>(), IsEmpty());
    }
}

// A piece whose look is unknown, and a resource without a picture for its token, are reported; the piece is still
// played and nothing flies.
TEST_F(ShipsOnScreen, APieceOrTokenWithoutALookIsReportedAndTheBattleGoesOn)
{
    Driver.AllowError(" has no visual 77");
    Driver.AllowError(" has no picture for its token");
    for (const auto& [letter, look] : {std::pair{'g', "hull"}, {'b', "shield"}, {'p', "violet"}})
        Sample.Pieces[letter]->VisualIds = {Look(std::string("pieces/") + look)};
    Sample.Pieces['y']->VisualIds = {GameEngine::VisualId(77)};
    ShowBoard = true;
    Sample.Lay({"bbbp", "gggp", "yyyp"});
    Sample.RefillWith("p");
    const Utility::ErrorLines logged;
    Start();
    EXPECT_THAT(logged.Lines, testing::Contains(testing::HasSubstr(" has no visual 77")));

    GameEngine::Board& board = *Core->Board;
    for (const int x : {0, 1, 2})
        board.PointerEnter(0, board.Field.GetMainCell({x, 0}));
    board.PointerRelease(0, false);
    EXPECT_THAT(logged.Lines, testing::Contains(testing::HasSubstr(" has no picture for its token")));
    Driver.Step();
    EXPECT_THAT(All<ResourceWrapper>(), IsEmpty());
    Driver.Sleep(1);
    EXPECT_NE(board.Field.GetMainCell({0, 0})->Shape, nullptr) << "the board refills";
}
}
