/*
 * Sets up a scene with the game's own cameras, backdrop and ship display, and runs a sample battle
 * in it. The constructor loads the scene and gives the sample real looks; a test may then change
 * the sample before Start mounts the visuals, creates the Core, ties views to its entities and
 * starts it. From then on the Driver's steps tick the Core, while Feed and HitShip act directly on
 * the player's ship. End drops the battle but leaves the scene, so Start can be called again.
 */
#include "tests/battle-scene/ships/ShipsOnScreen.h"

#include "app/GameTypes.h"
#include "battle-scene/board/BoardData.h"
#include "battle-scene/board/BoardWrapper.h"
#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/enemies/AsteroidWrapper.h"
#include "battle-scene/enemies/EnemyShipWrapper.h"
#include "battle-scene/root/CoreData.h"
#include "battle-scene/root/CoreWrapper.h"
#include "battle-scene/ship/PlayerShipWrapper.h"
#include "battle-scene/ship/ShieldFrame.h"
#include "battle-scene/ship/ShieldVisual.h"
#include "battle-scene/weapons/WeaponSlot.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "data-assets/visuals/HardpointIds.h"
#include "engine/assets/Assets.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "model/battle/enemies/EnemyPathController.h"
#include "model/battle/shapes/ResourceCollection.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/profile/PlayerShipFit.h"

namespace Game
{
using namespace Engine;
using namespace GameEngine;
using Utility::SceneKit::UIDObjectBase;

ShipsOnScreen::ShipsOnScreen(std::filesystem::path shots) : Driver(std::move(shots))
{
    RegisterGameTypes();
    Assets::SetDocument("ships-on-screen", R"(
        children:
          Cameras: {from: battle/cameras/cameras}
          Language:
            LocalizationStoredSettings: {_dbWrapper: texts/all}
          Overlays: {from: dialogs/overlays}
          Backdrop: {from: battle/backdrop/backdrop}
          ShipDisplay: {from: battle/ship/display})");
    Scene::Load("ships-on-screen");

    *Sample.Common->EnemyPathConfig = {5, 3, 4, 11, 5, 40, -22, -4, 70};
    Sample.Tower->LevelData.LevelInfos[0].VisualId = Look("weapons/ion-tower");
    Sample.SideGun->LevelData.LevelInfos[0].VisualId = Look("weapons/ember-cannon");
    Sample.Ship->ShieldConfig->ShieldFrameId = ShieldFrameId(Look("ships/shield-frame"));
    Sample.Ship->ShieldConfig->LevelData.LevelInfos[0].VisualId = Look("ships/shield");

    // The handler reads Core anew at each step, so one subscription serves every battle, and the
    // scene runs on without ticks before Start and after End. The battle ticks on every third
    // frame only: 3, 6, 9 and so on.
    Driver.Stepping.Subscribe([this](float) {
        if (Core && Time::FrameCount() % 3 == 0)
            Core->Tick();
    });
}

VisualId ShipsOnScreen::Look(const std::string& name)
{
    return VisualId(Assets::Load<UIDObjectBase>("visuals/" + name).Id);
}

EnemyShipConfig& ShipsOnScreen::AddShips(int count, float strength, const std::string& look)
{
    // The cast to a reference throws if the sample's entry holds another kind of config. The
    // result is the live config, to be tuned before Start.
    auto& ship = dynamic_cast<EnemyShipConfig&>(*Sample.AddShips(count, strength, 0).ObjectConfig);
    ship.VisualId = Look("enemies/" + look);
    ship.StartLineDistance = 280;
    ship.Speed = 150;
    return ship;
}

AsteroidConfig& ShipsOnScreen::AddAsteroids(int count, float strength)
{
    const auto asteroid = std::make_shared<AsteroidConfig>();
    asteroid->InitialStrength = strength;
    asteroid->StartLineDistance = 100;
    asteroid->VisualIdVariations = {Look("asteroids/harmless")};
    // The sample's entry is made as for ships and then given the asteroid config instead, which is
    // why the strength is set on that config too. The entry shares ownership, so the returned
    // reference outlives the local pointer.
    Sample.AddShips(count, strength, 0).ObjectConfig = asteroid;
    return *asteroid;
}

template <class Entity, class Data>
void ShipsOnScreen::ShowEach(const std::string& data)
{
    // The path is captured by value because the event comes after the caller's string is gone. The
    // subscription belongs to this Core's bus, so each battle needs its own.
    Core->EventBus->Subscribe<BaseEntity::CreatedEvent<Entity>>(
        [data](IEventSender*, const auto& args) { Assets::Load<Data>(data).CreateWrapper(*args.Entity); });
}

void ShipsOnScreen::Start()
{
    // Visuals already in the scene are kept, whether from an earlier battle or mounted by the
    // test. Weapons and mounts are paired by index, and each slot must be enabled, as its
    // ActiveSlot is used unchecked.
    if (All<WeaponVisual>().empty())
    {
        for (std::size_t mount = 0; mount < Sample.Fit->Weapons.size(); ++mount)
            UIDObjectBase::Find<WeaponSlotIdWrapper>(Sample.Ship->WeaponMounts[mount].WeaponSlotId)
                ->ActiveSlot->CreateVisual(Sample.Fit->Weapons[mount].WeaponItem, false);
        All<ShieldFrame>().at(0)->CreateVisual(Sample.Fit->Ship->Shield());
    }

    // The views subscribe between Create and Start, or they would miss the entities created as the
    // battle starts.
    Core = Core::Create(Sample.Common, Sample.Runtime);
    ShowEach<PlayerShip, PlayerShipData>("battle/ship/data/player");
    ShowEach<EnemyShip, EnemyShipData>("battle/enemies/data/ship");
    ShowEach<Asteroid, AsteroidData>("battle/enemies/data/asteroid");
    // RootData takes precedence: when it is set, ShowBoard is not looked at.
    if (!RootData.empty())
        Assets::Load<CoreData>(RootData).CreateWrapper(*Core);
    else if (ShowBoard)
        ShowEach<Board, BoardData>("battle/board/data");
    Core->Start(Sample.Fit, Sample.Level, Sample.Episode, Sample.Player);
    // The battle is already ticking during this wait, so a test begins 1.2 s into it.
    Driver.Sleep(1.2f);
}

void ShipsOnScreen::End()
{
    // Core is cleared before the battle is destroyed, so nothing that runs meanwhile can reach it
    // through the fixture. The check lets the destructor call End again after a test has done so.
    if (Core)
        std::exchange(Core, nullptr)->DestroyToPool();
}

void ShipsOnScreen::Feed(char colour, float amount)
{
    ResourceCollection resources;
    resources.DamageMult = 1;
    resources.Add({Sample.Resource(colour), amount});
    Core->PlayerShip->ReceiveResources(resources);
}

void ShipsOnScreen::HitShip(float amount)
{
    Damage damage;
    damage.Init(amount, 1, 0, nullptr);
    Core->PlayerShip->ReceiveDamage(damage);
}

SceneObject& ShipsOnScreen::ViewOf(const BaseEntity& entity)
{
    return Utility::Require(BaseEntityExtensions::GetWrapper(&entity), "The entity's view").Owner();
}

Vector2 ShipsOnScreen::OnScreen(const BaseEntity& entity)
{
    const auto& cameras = Assets::Load<CameraData>("battle/cameras/data/both");
    // The point holds for this moment only; a target that moves needs a new call before each tap.
    return cameras.Camera3D->Value->WorldToScreen(ViewOf(entity).Position());
}
}
