#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/effects/DropWrapper.h"
#include "battle-scene/effects/ExplosiveEffectBase.h"
#include "battle-scene/effects/ProgressIndicator.h"
#include "battle-scene/enemies/AsteroidWrapper.h"
#include "battle-scene/enemies/EnemyShipVisual.h"
#include "battle-scene/enemies/EnemyShipWrapper.h"
#include "data-assets/base/ColorBytes.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Time.h"
#include "model/battle/enemies/Drop.h"
#include "model/battle/enemies/EnemyPathController.h"
#include "model/battle/enemies/GroupConfig.h"
#include "model/battle/ship/DamageConfig.h"
#include "model/battle/ship/PlayerShip.h"
#include "tests/battle-scene/ships/ShipsOnScreen.h"
#include "tests/utility/FixedSeeds.h"

#include <set>

namespace Game
{
using namespace Engine;
using testing::IsEmpty;
using testing::SizeIs;

// The flight's path is a straight line between the two points, or between two nodes of the lattice.
TEST(EnemyShipFlight, ATrajectoryPointIsTheShareOfTheWayFromSourceToDestination)
{
    const Vector3 from(1, 2, 3), to(5, -2, 11);
    EXPECT_EQ(EnemyShipWrapper::GetTrajectoryPoint(from, to, 0), from);
    EXPECT_EQ(EnemyShipWrapper::GetTrajectoryPoint(from, to, 1), to);
    EXPECT_EQ(EnemyShipWrapper::GetTrajectoryPoint(from, to, 0.25f), Vector3(2, 1, 5));
    const GameEngine::PathNode start{.x = 1, .y = 2, .z = 3}, end{.x = 5, .y = -2, .z = 11};
    EXPECT_EQ(EnemyShipWrapper::GetTrajectoryPoint(start, end, 0.75f), Vector3(4, -1, 9));
}

TEST_F(ShipsOnScreen, AnEnemyShipFliesFromNodeToNodeBecauseItsViewReportsEachArrival)
{
    AddShips(1, 10);
    Start();
    auto& ship = dynamic_cast<GameEngine::EnemyShip&>(Enemy(0));
    Driver.WaitUntil([&] { return ship.MainReached; }, "the first arrival");
    const GameEngine::PathNode* first = ship.sourcePathNode;
    EXPECT_EQ(ViewOf(ship).Position(), Vector3(first->x, first->y, first->z));

    Driver.WaitUntil([&] { return ship.sourcePathNode != first; }, "the second arrival");
    EXPECT_FALSE(first->isBusy);
}

// The flight in from the start is twice as slow and even; a killed ship explodes and goes on time.
TEST_F(ShipsOnScreen, AnEnemyShipFliesInSlowlyAndDiesOnTime)
{
    const float speed = 40;
    GameEngine::EnemyShipConfig& first = AddShips(1, 10);
    first.Speed = speed;
    first.DestroingAudio = GameEngine::AudioId(44);
    AddShips(1, 10);
    std::vector<int> played;
    const auto playing = std::exchange(GameEngine::AudioId::PlayImplementation,
                                       [&](GameEngine::AudioId id) { played.push_back(id.Id); });
    Start();
    auto& ship = dynamic_cast<GameEngine::EnemyShip&>(Enemy(0));
    ASSERT_FALSE(ship.MainReached);
    const SceneObject& view = ViewOf(ship);
    const GameEngine::PathNode& node = *ship.destPathNode;
    const Vector3 start(ship.LineOffset, Assets::Load<EnemyShipData>("battle/enemies/data/ship").LineVerticalPos,
                        ship.Config->StartLineDistance);
    const float length = glm::distance(start, Vector3(node.x, node.y, node.z));
    const auto travelled = [&] { return glm::distance(start, view.LocalPosition()) / length; };
    const float flight = 2 * length / speed;
    const float before = travelled();
    const double from = Time::Now();
    Driver.Sleep(0.5f);
    EXPECT_NEAR((travelled() - before) * flight, 0.5f, 0.02f);
    Driver.WaitUntil([&] { return ship.MainReached; }, "the arrival", 10);
    EXPECT_NEAR(Time::Now() - from, (1 - before) * flight, 0.02f);

    const EnemyShipData& data = Assets::Load<EnemyShipData>("battle/enemies/data/ship");
    Core->PlayerShip->SetFocusEntity(&ship);
    const Ref<SceneObject> wreck = ViewOf(ship);
    Feed('y', 10);
    Driver.WaitUntil([&] { return Core->MetaEnitities.size() == 1; }, "the kill");
    const double killed = Time::Now();
    double exploded = -1;
    while (wreck)
    {
        Driver.Step();
        // The ship's own blast is larger than the hits on it.
        for (const auto* effect : All<ExplosiveEffectBase>())
            if (exploded < 0 && effect->Owner().LocalScale().x > 1.5f)
                exploded = Time::Now();
    }
    EXPECT_NEAR(exploded - killed, data.DeathExplosionDelay, 0.035);
    EXPECT_NEAR(Time::Now() - killed, data.DeathExplosionDelay + data.DeathExplosionLength, 0.035);
    EXPECT_THAT(played, testing::Contains(44));
    GameEngine::AudioId::PlayImplementation = playing;
}

// Every move after the flight in takes its distance over the ship's speed, eased in and out.
TEST_F(ShipsOnScreen, ALaterMoveIsEasedAndTakesItsDistanceOverTheSpeed)
{
    AddShips(1, 10);
    Start();
    auto& ship = dynamic_cast<GameEngine::EnemyShip&>(Enemy(0));
    const SceneObject& view = ViewOf(ship);
    Driver.WaitUntil([&] { return ship.MainReached; }, "the first arrival");
    // A move long enough to be measured in frames.
    for (int moves = 0; moves < 20; ++moves)
    {
        const GameEngine::PathNode* at = ship.sourcePathNode;
        Driver.WaitUntil([&] { return ship.destPathNode && ship.destPathNode != at; }, "the next move", 10);
        const GameEngine::PathNode& node = *ship.destPathNode;
        const Vector3 from = view.LocalPosition();
        const float length = glm::distance(from, Vector3(node.x, node.y, node.z));
        const double start = Time::Now();
        // Eased in and out, it passes the middle at twice its mean speed, half-way through its time.
        float fastest = 0;
        double fastestAt = start;
        int frames = 0;
        for (Vector3 last = from; ship.sourcePathNode != &node && Time::Now() - start < 5; ++frames)
        {
            Driver.Step();
            if (const float step = glm::distance(last, view.LocalPosition()); step > fastest)
            {
                fastest = step;
                fastestAt = Time::Now();
            }
            last = view.LocalPosition();
        }
        const float duration = length / ship.Config->Speed;
        if (duration < 0.3f)
            continue;
        EXPECT_NEAR(Time::Now() - start, duration, 0.04);
        EXPECT_NEAR(fastest / (length / frames), 2, 0.25f);
        EXPECT_NEAR(fastestAt - start, duration / 2, 0.05);
        return;
    }
    FAIL() << "No long move";
}

// A ship banks into each move by half a degree for each unit that it goes aside, counter-banks as it brakes and is
// level again when it arrives.
TEST_F(ShipsOnScreen, AShipBanksIntoAMoveByItsWayAsideAndIsLevelOnArrival)
{
    // Its moves are drawn at random, and now and then twenty in a row would all be short.
    const Utility::FixedSeeds seeds(3);
    AddShips(1, 10);
    Start();
    auto& ship = dynamic_cast<GameEngine::EnemyShip&>(Enemy(0));
    const SceneObject& view = ViewOf(ship);
    const EnemyShipData& data = Assets::Load<EnemyShipData>("battle/enemies/data/ship");
    const auto roll = [&](float level) { return std::remainder(view.LocalEulerAngles().z - level, 360.f); };
    Driver.WaitUntil([&] { return ship.MainReached; }, "the first arrival");
    for (int moves = 0; moves < 20; ++moves)
    {
        // At rest between two moves.
        const GameEngine::PathNode* at = ship.sourcePathNode;
        const Vector3 from = view.LocalPosition();
        const float level = view.LocalEulerAngles().z;
        Driver.WaitUntil([&] { return ship.destPathNode && ship.destPathNode != at; }, "the next move", 10);
        const GameEngine::PathNode& node = *ship.destPathNode;
        const float moveTime = glm::distance(from, Vector3(node.x, node.y, node.z)) / ship.Config->Speed;
        const float bank = (from.x - node.x) * 0.5f;
        if (std::abs(bank) < 2 || moveTime < 0.5f)
        {
            Driver.WaitUntil([&] { return ship.sourcePathNode == &node; }, "the arrival", 10);
            continue;
        }
        Driver.Sleep(data.aaccelerateTimePercent * moveTime);
        EXPECT_NEAR(roll(level), bank, 0.1f * std::abs(bank)) << "banked";
        Driver.Sleep((1 - data.aaccelerateTimePercent - data.stopTimePercent) * moveTime);
        EXPECT_NEAR(roll(level), -bank, 0.1f * std::abs(bank)) << "counter-banked";
        Driver.WaitUntil([&] { return ship.sourcePathNode == &node; }, "the arrival", 10);
        EXPECT_NEAR(roll(level), 0, 0.05f * std::abs(bank)) << "level";
        return;
    }
    FAIL() << "No move far enough aside";
}

// A rock that could have hurt the ship fades out red, a harmless one in its own colour.
TEST_F(ShipsOnScreen, AShotDownRockFadesRedOnlyIfItWasDangerous)
{
    auto harmful = std::make_shared<GameEngine::DamageConfig>();
    harmful->InitialDamage = 5;
    AddAsteroids(1, 1).DamageConfig = harmful;
    AddAsteroids(1, 1).DamageConfig = nullptr;
    Start();
    const float fade = Assets::Load<AsteroidData>("battle/enemies/data/asteroid").DeathDuration;
    for (const bool dangerous : {true, false})
    {
        SCOPED_TRACE(dangerous);
        const auto& rock = Utility::Require(BaseEntityExtensions::GetWrapper<AsteroidWrapper>(&Enemy(0)), "rock");
        const Ref<SceneObject> view = rock.Owner();
        // The rock is gone in the frame that its fade ends, so look at it a few frames before.
        const Ref<SpriteRenderer> body = view->Find("Picture/Body")->Get<SpriteRenderer>();
        const Color alive = body->Color;
        Core->PlayerShip->SetFocusEntity(&Enemy(0));
        const std::size_t count = Core->MetaEnitities.size();
        const std::size_t bars = All<ProgressIndicator>().size();
        Feed('y', 10);
        Driver.WaitUntil([&] { return Core->MetaEnitities.size() < count; }, "the hit");
        Driver.Step();
        EXPECT_EQ(All<ProgressIndicator>().size(), bars - 1) << "its bar goes at once, before the rock";
        Driver.Sleep(fade - 0.06f - Time::Delta());
        ASSERT_TRUE(body) << "the rock left before it had faded";
        EXPECT_NEAR(body->Color.R, dangerous ? 1 : alive.R, 0.1f);
        EXPECT_NEAR(body->Color.G, dangerous ? 0 : alive.G, 0.1f);
        EXPECT_NEAR(body->Color.A, 0, 0.1f);
        Driver.Sleep(0.1f);
        EXPECT_FALSE(view);
    }
}

// A rock does not jump from one step of the battle to the next: it glides there evenly over the step.
TEST_F(ShipsOnScreen, ARockGlidesEvenlyBetweenTwoStepsOfTheBattle)
{
    AddAsteroids(1, 10).Speed = 40;
    Start();
    const auto& rock = dynamic_cast<GameEngine::Asteroid&>(Enemy(0));
    const SceneObject& view = ViewOf(rock);
    const float lane = Assets::Load<AsteroidData>("battle/enemies/data/asteroid").LineVerticalPos;
    // The battle steps before every third frame.
    Driver.WaitUntil([] { return Time::FrameCount() % 3 == 0; }, "the frame before a step");
    const Vector3 from = view.LocalPosition();
    Driver.Step();
    const Vector3 to(rock.LineOffset, rock.HeightOffset + lane, rock.LineDistance);
    ASSERT_GT(glm::distance(from, to), 0.5f);
    for (const float share : {1.f / 3, 2.f / 3})
    {
        EXPECT_LT(glm::distance(view.LocalPosition(), from + (to - from) * share), 1e-3f) << share;
        Driver.Step();
    }
    EXPECT_LT(glm::distance(view.LocalPosition(), to), 1e-4f);
}

// A rock of a target group takes its look, its lane's height and offset, its border in the group's colour, and grows
// to its look's size; one of another group shows no border. A ship takes its look's colour and the group's border.
TEST_F(ShipsOnScreen, EnemiesTakeTheirLooksAndTheirGroupsMark)
{
    Assets::SetDocument("odd-rock", R"({type: AsteroidVisualIdWrapper, Id: 9001, Sprite: art/enemies/asteroid-ice,
                                        Border: art/kit/soft-glow, Color: '#80C0FF', Scale: 1.7})");
    const auto& look = Assets::Load<AsteroidVisualIdWrapper>("odd-rock");
    GameEngine::AsteroidConfig& oddRock = AddAsteroids(1, 10);
    oddRock.VisualIdVariations = {GameEngine::VisualId(9001)};
    oddRock.MaxHeightOffset = 5;
    auto& group = *Sample.Level->LevelGroups.back().GroupConfig;
    group.IsTarget = true;
    group.TargetColor = {10, 200, 30, 255};
    AddShips(1, 10);
    Sample.Level->LevelGroups.back().GroupConfig->IsTarget = true;
    Sample.Level->LevelGroups.back().GroupConfig->TargetColor = {200, 20, 40, 255};
    AddAsteroids(1, 10);
    AddShips(1, 10);
    Assets::Load<EnemyShipVisualIdWrapper>("visuals/enemies/raider-fighter").Color = {0.5f, 0.9f, 1, 1};
    Start();

    const auto& rock = dynamic_cast<GameEngine::Asteroid&>(Enemy(0));
    SceneObject& rockView = ViewOf(rock);
    const auto& body = *rockView.Find("Picture/Body")->Get<SpriteRenderer>();
    const auto& border = *rockView.Find("Picture/Border")->Get<SpriteRenderer>();
    EXPECT_TRUE(body.Sprite == look.Sprite);
    EXPECT_EQ(body.Color, look.Color);
    EXPECT_TRUE(border.IsEnabled());
    EXPECT_TRUE(border.Sprite == look.Border);
    EXPECT_EQ(border.Color, Utility::SceneKit::ToColor(group.TargetColor));
    EXPECT_EQ(rockView.LocalScale(), Vector3(1.7f));
    ASSERT_NE(rock.HeightOffset, 0);
    const float lane = Assets::Load<AsteroidData>("battle/enemies/data/asteroid").LineVerticalPos;
    EXPECT_NEAR(rockView.LocalPosition().y, rock.HeightOffset + lane, 1e-4f);
    EXPECT_NEAR(rockView.LocalPosition().x, rock.LineOffset, 1e-4f);
    EXPECT_EQ(rockView.Name, rock.ToString());
    EXPECT_FALSE(ViewOf(Enemy(2)).Find("Picture/Border")->Get<SpriteRenderer>()->IsEnabled());

    const auto& ship = *dynamic_cast<EnemyShipWrapper&>(*BaseEntityExtensions::GetWrapper(&Enemy(1))).Visual;
    const auto& shipBorder = *ship.Owner().Find("Picture/Border")->Get<SpriteRenderer>();
    EXPECT_TRUE(shipBorder.IsEnabled());
    EXPECT_EQ(shipBorder.Color, Utility::SceneKit::ToColor({200, 20, 40, 255}));
    EXPECT_EQ(ship.Owner().Find("Picture/Body")->Get<SpriteRenderer>()->Color, Color(0.5f, 0.9f, 1, 1));
    const auto& plainShip = *dynamic_cast<EnemyShipWrapper&>(*BaseEntityExtensions::GetWrapper(&Enemy(3))).Visual;
    EXPECT_FALSE(plainShip.Owner().Find("Picture/Border")->Get<SpriteRenderer>()->IsEnabled());
}

// A ship and a rock that come in later grow from nothing to their full size in a second.
TEST_F(ShipsOnScreen, AnEnemyGrowsInOverASecond)
{
    AddShips(1, 10);
    Sample.Level->LevelGroups.back().GroupConfig->FirstSpawnDelay = 2;
    AddAsteroids(1, 10);
    Sample.Level->LevelGroups.back().GroupConfig->FirstSpawnDelay = 2;
    Start();
    Driver.WaitUntil([&] { return Core->MetaEnitities.size() == 2; }, "the enemies", 5);
    const std::vector<Ref<SceneObject>> views = {ViewOf(Enemy(0)), ViewOf(Enemy(1))};
    std::vector<float> half, full;
    Driver.Sleep(0.5f);
    for (const auto& view : views)
        half.push_back(view->LocalScale().x);
    Driver.Sleep(0.55f);
    for (const auto& view : views)
        full.push_back(view->LocalScale().x);
    Driver.Sleep(1);
    for (std::size_t i = 0; i < views.size(); ++i)
    {
        EXPECT_GT(half[i], 0.1f * full[i]) << i;
        EXPECT_LT(half[i], 0.9f * full[i]) << i;
        EXPECT_EQ(views[i]->LocalScale().x, full[i]) << i;
    }
}

TEST_F(ShipsOnScreen, AKilledShipStopsTakesNoTapAndExplodes)
{
    AddShips(2, 10).Speed = 30;
    Start();
    Core->PlayerShip->SetFocusEntity(&Enemy(0));
    const Ref<SceneObject> wreck = ViewOf(Enemy(0));
    const Vector2 wreckOnScreen = OnScreen(Enemy(0));
    Feed('y', 10);
    Driver.Sleep(0.1f);
    const Vector3 place = wreck->Position();

    ASSERT_THAT(Core->MetaEnitities, SizeIs(1));
    Driver.TapAt(wreckOnScreen);
    EXPECT_EQ(Core->PlayerShip->FocusedEntity, &Enemy(0));
    EXPECT_EQ(wreck->Position(), place);

    Driver.WaitUntil([&] { return !wreck; }, "the wreck to go");
    EXPECT_THAT(All<ExplosiveEffectBase>(), SizeIs(1));
    EXPECT_THAT(All<ProgressIndicator>(), SizeIs(1));
    EXPECT_FALSE(dynamic_cast<GameEngine::EnemyShip&>(Enemy(0)).MainReached);
}

// When the battle is torn down, the enemies still in play vanish in that frame, without a sound or a blast; one that
// was shot down just before goes on with its death to the end.
TEST_F(ShipsOnScreen, ATornDownBattleTakesItsEnemiesAtOnceButLetsTheDeadDie)
{
    GameEngine::EnemyShipConfig& ships = AddShips(2, 10);
    ships.Speed = 30;
    ships.DestroingAudio = GameEngine::AudioId(44);
    AddAsteroids(1, 10).DestroingAudio = GameEngine::AudioId(45);
    std::vector<int> played;
    const auto playing = std::exchange(GameEngine::AudioId::PlayImplementation,
                                       [&](GameEngine::AudioId id) { played.push_back(id.Id); });
    Start();
    const EnemyShipData& data = Assets::Load<EnemyShipData>("battle/enemies/data/ship");
    const Ref<SceneObject> wreck = ViewOf(Enemy(0)), flying = ViewOf(Enemy(1)), rock = ViewOf(Enemy(2));
    Core->PlayerShip->SetFocusEntity(&Enemy(0));
    Feed('y', 10);
    Driver.WaitUntil([&] { return Core->MetaEnitities.size() == 2; }, "the kill");
    const double killed = Time::Now();

    End();
    Driver.Step();
    EXPECT_FALSE(flying);
    EXPECT_FALSE(rock);
    EXPECT_TRUE(wreck);
    EXPECT_THAT(played, testing::ElementsAre(44));

    // The ship's own blast is larger than the hits on it.
    std::set<const ExplosiveEffectBase*> blasts;
    while (wreck)
    {
        Driver.Step();
        for (const auto* effect : All<ExplosiveEffectBase>())
            if (effect->Owner().LocalScale().x > 1.5f)
                blasts.insert(effect);
    }
    EXPECT_NEAR(Time::Now() - killed, data.DeathExplosionDelay + data.DeathExplosionLength, 0.035);
    EXPECT_THAT(blasts, SizeIs(1));
    EXPECT_THAT(played, testing::ElementsAre(44));
    GameEngine::AudioId::PlayImplementation = playing;
}

TEST_F(ShipsOnScreen, ADropShowsItsAmountWhereItsSourceIs)
{
    AddAsteroids(1, 10);
    Start();
    GameEngine::Drop drop;
    drop.Amount = 1234.6f;
    drop.Source = &Enemy(0);
    const auto& coin = Assets::Load<DropVisualIdWrapper>("visuals/drops/coin");
    DropVisualIdWrapper look;
    look.Template = coin.Template;
    look.Sprite = coin.Sprite;
    look.Scale = 2;
    look.Tint = {1, 0.5f, 0.25f, 1};
    DropWrapper& label = look.Template.Instantiate();
    label.Init(drop, look);
    const auto& camera = Assets::Load<CameraData>("battle/cameras/data/both");
    const Vector3 start = camera.Transform3DTo2DScreen(ViewOf(Enemy(0)).LocalPosition());
    const auto& icon = *label.Owner().Find("Picture/Icon")->Get<SpriteRenderer>();
    const auto& amount = Find<WorldText>("Amount");
    EXPECT_EQ(amount.Text, "×1,235");
    EXPECT_TRUE(icon.Sprite == look.Sprite);
    EXPECT_EQ(icon.Color, look.Tint);
    EXPECT_EQ(icon.Owner().LocalScale(), Vector3(2));
    EXPECT_EQ(label.Owner().LocalPosition(), Vector3(start.x, start.y, 0));

    // It rises 100 pixels over a second, and fades out over the second half of it.
    const float rise = 100 / Screen::PixelsPerUnit;
    Driver.Sleep(0.5f);
    EXPECT_NEAR(icon.Color.A, 1, 0.05f);
    EXPECT_NEAR(amount.Color.A, 1, 0.05f);
    Driver.Sleep(0.25f);
    EXPECT_THAT((std::array{icon.Color.A, amount.Color.A}),
                testing::Each(testing::AllOf(testing::Gt(0.1f), testing::Lt(0.9f))));
    Driver.Sleep(0.22f);
    EXPECT_NEAR(label.Owner().LocalPosition().y, start.y + rise, 0.1f * rise);
    EXPECT_NEAR(icon.Color.A, 0, 0.1f);
    Driver.Sleep(0.15f);
    EXPECT_THAT(All<DropWrapper>(), IsEmpty());

    // A drop whose source has no view has nowhere to show, and leaves nothing.
    drop.Source = nullptr;
    const Ref<SceneObject> stray = look.Template.Instantiate().Owner();
    stray->Get<DropWrapper>()->Init(drop, look);
    Driver.Step();
    EXPECT_FALSE(stray);
}

// The battle labels each drop that the model announces, in the look that its id names; a drop whose look is not
// known gets no label, and that is no error.
TEST_F(ShipsOnScreen, TheBattleLabelsEachDropWhoseLookIsKnown)
{
    Assets::SetDocument("drops-only", "{type: CoreData, _wrapperTemplate: {CoreWrapper: {}}}");
    RootData = "drops-only";
    AddAsteroids(1, 10);
    Start();
    const auto drop = [&](int look, float amount) {
        const auto config = std::make_shared<GameEngine::DropConfig>();
        config->VisualId = GameEngine::VisualId(look);
        GameEngine::Drop* released = config->CreateDrop(amount, &Enemy(0));
        Core->EventBus->Publish<GameEngine::MetaEnitity::DropEvent>(&Enemy(0), {released});
        released->DestroyToPool();
    };
    drop(987654, 5);
    EXPECT_THAT(All<DropWrapper>(), IsEmpty());
    drop(Assets::Load<DropVisualIdWrapper>("visuals/drops/coin").Id, 25);
    ASSERT_THAT(All<DropWrapper>(), SizeIs(1));
    EXPECT_EQ(Find<WorldText>("Amount").Text, "×25");
    Driver.Sleep(1.1f);
    EXPECT_THAT(All<DropWrapper>(), IsEmpty());
}
}
