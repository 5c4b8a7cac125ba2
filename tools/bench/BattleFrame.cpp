// A busy battle on screen at 540 x 960: eight ships that never stop shooting, and one chain after another.
#include "app/GameTypes.h"
#include "battle-scene/backdrop/BackgroundManager.h"
#include "battle-scene/root/CoreData.h"
#include "battle-scene/root/CoreWrapper.h"
#include "battle-scene/ship/ShieldFrame.h"
#include "battle-scene/ship/ShieldVisual.h"
#include "battle-scene/weapons/WeaponSlot.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "data-assets/visuals/HardpointIds.h"
#include "engine/assets/Assets.h"
#include "engine/platform/Application.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "model/battle/board/Board.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "tools/bench/Benchmark.h"
#include "tools/bot/PathFinder.h"
#include "tools/bot/SampleBattle.h"

namespace Bench
{
namespace
{
using namespace Engine;
using namespace Game;
using namespace GameEngine;
using Utility::SceneKit::UIDObjectBase;

// Every frame advances the game by this much, however long it really took, so a slow machine plays
// as much battle time as a fast one.
constexpr float FrameSeconds = 1.f / 60;
// At 60 frames a second this is 5 seconds of battle that are played but not recorded, before 15
// seconds that are.
constexpr int WarmUpFrames = 300;
constexpr int Frames = 900;

VisualId Look(const std::string& name)
{
    return VisualId(Assets::Load<UIDObjectBase>("visuals/" + name).Id);
}

Bot::SampleBattle BusyBattle(const CoreData& data)
{
    Bot::SampleBattle sample;
    sample.Board().Size = {7, 6};
    sample.Common->EnemyPathConfig = data.GetConfig()->EnemyPathConfig;
    for (const auto& [letter, name] :
         {std::pair('r', "red"), {'g', "hull"}, {'b', "shield"}, {'y', "cyan"}, {'p', "violet"}})
        sample.Pieces[letter]->VisualIds = {Look(std::string("pieces/") + name)};
    sample.Tower->LevelData.LevelInfos[0].VisualId = Look("weapons/ion-tower");
    sample.SideGun->LevelData.LevelInfos[0].VisualId = Look("weapons/ember-cannon");
    // Nothing in Run checks whether the battle is over, so this setup has to keep it going for all
    // 1200 frames.
    sample.Ship->LevelData.BaseStrength = 10'000;
    sample.Ship->ShieldConfig->ShieldFrameId = ShieldFrameId(Look("ships/shield-frame"));
    sample.Ship->ShieldConfig->LevelData.LevelInfos[0].VisualId = Look("ships/shield");

    // The cast to a reference throws if the ships have another kind of config, rather than writing
    // to the wrong type.
    auto& enemy = dynamic_cast<EnemyShipConfig&>(*sample.AddShips(8, 10'000, 5).ObjectConfig);
    enemy.VisualId = Look("enemies/raider-fighter");
    enemy.StartLineDistance = 200;
    enemy.Speed = 70;
    return sample;
}

// Looks up the slots and the shield frame among the loaded objects, so the ship's scene must be
// loaded first. Weapon and mount are paired by index: the fit must not hold more weapons than the
// ship has mounts.
void DressShip(const Bot::SampleBattle& sample)
{
    for (std::size_t mount = 0; mount < sample.Fit->Weapons.size(); ++mount)
        UIDObjectBase::Find<WeaponSlotIdWrapper>(sample.Ship->WeaponMounts[mount].WeaponSlotId)
            ->ActiveSlot->CreateVisual(sample.Fit->Weapons[mount].WeaponItem, false);
    Scene::Root().GetInChildren<ShieldFrame>()->CreateVisual(sample.Fit->Ship->Shield());
}

// Enters the path's cells in order, as a dragging finger would, and then releases. An empty path
// touches nothing, not even the release.
void Play(Board& board, const Bot::Path& path)
{
    for (const Utility::int2 pos : path)
        board.PointerEnter(0, board.Field.GetMainCell(pos));
    if (!path.empty())
        board.PointerRelease(0, false);
}

template <class Call>
double Milliseconds(Call call)
{
    const auto start = std::chrono::steady_clock::now();
    call();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy, so the caller's order survives. The position is rounded down: of 900 values,
// a share of 0.5 gives index 449, 0.99 gives 890 and 1 gives the largest. The values must not be
// empty, because size() - 1 would wrap around.
double Percentile(std::vector<double> values, double share)
{
    std::ranges::sort(values);
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

void Run()
{
    Application application({.Mode = Window::Mode::Offscreen, .Size = {540, 960}});
    RegisterGameTypes();
    for (const char* part : {"cameras/cameras", "backdrop/backdrop", "ship/display", "interface"})
        Scene::Load(std::string("battle/") + part);
    BackgroundManager& backdrop = *Scene::Root().GetInChildren<BackgroundManager>();
    backdrop.Init(Look("backdrops/episode-1"));
    backdrop.RunNormalMode();

    CoreData& data = Assets::Load<CoreData>("battle/core");
    const Bot::SampleBattle sample = BusyBattle(data);
    DressShip(sample);
    Core& core = *Core::Create(sample.Common, sample.Runtime);
    data.CreateWrapper(core);
    core.Start(sample.Fit, sample.Level, sample.Episode, sample.Player);

    std::vector<double> updates, frames, drawCalls;
    // Negative numbers are the warm-up; frames 0 to 899 are recorded.
    for (int frame = -WarmUpFrames; frame < Frames; ++frame)
    {
        // The bot thinks outside both timed calls, so its search does not count towards the frame.
        // While the controls are locked it makes no move.
        const Bot::Path path = core.ControlsLocked ? Bot::Path() : Bot::FindGoodPath(core);
        const double update = Milliseconds([&] {
            Play(*core.Board, path);
            Frame::Run(FrameSeconds);
        });
        // Without the wait, this would time only the handing over of the work and not the drawing
        // itself.
        const double draw = Milliseconds([&] {
            application.Drawer().Draw();
            application.Drawer().WaitUntilDrawn();
        });
        if (frame < 0)
            continue;
        updates.push_back(update);
        frames.push_back(update + draw);
        drawCalls.push_back(application.Drawer().DrawCalls());
    }
    core.DestroyToPool();

    Report("battle_frame_ms", Percentile(frames, 0.5), "ms");
    Report("battle_update_p99_ms", Percentile(updates, 0.99), "ms");
    // A share of 1 picks the frame with the most draw calls.
    Report("battle_draw_calls", Percentile(drawCalls, 1), "calls");
}

// Constructing the constant registers it. The names must match those that Run reports, since the
// command line selects a benchmark by them.
const Benchmark BattleFrame({"battle_frame_ms", "battle_update_p99_ms", "battle_draw_calls"}, Run);
}
}
