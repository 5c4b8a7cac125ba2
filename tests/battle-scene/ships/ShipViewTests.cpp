/*
 * Plays battles through the ShipsOnScreen fixture and checks that the views follow the model: the
 * ship's warp out, the look-up of mounts by id, the error lines for broken content, and what
 * remains in the scene afterwards. A test edits the Sample configuration first, then calls Start,
 * lets time pass with Driver.Sleep and compares scene objects with the data assets that drive
 * them. The edits come before Start because it mounts the visuals and creates the battle from that
 * configuration.
 */
#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/ship/PlayerShipWrapper.h"
#include "battle-scene/ship/ShieldFrame.h"
#include "battle-scene/ship/ShieldVisual.h"
#include "battle-scene/ship/ShieldWrapper.h"
#include "battle-scene/weapons/WeaponSlot.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "data-assets/visuals/HardpointIds.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Constraints.h"
#include "model/battle/ship/DamageConfig.h"
#include "model/battle/ship/PlayerShip.h"
#include "model/battle/ship/PlayerShipPrototype.h"
#include "model/battle/ship/Shield.h"
#include "model/battle/ship/WeaponPrototype.h"
#include "model/meta/inventory/ShipItem.h"
#include "model/meta/inventory/WeaponItem.h"
#include "model/meta/profile/PlayerShipFit.h"
#include "tests/battle-scene/ships/ShipsOnScreen.h"
#include "tests/utility/ErrorLines.h"

namespace Game
{
using namespace Engine;
using testing::IsEmpty;

// The ship leaves for the warp after a pause, along the lane into the distance.
TEST_F(ShipsOnScreen, AtTheWarpOutTheShipWaitsThenLeaves)
{
    Start();
    const PlayerShipData& data = Assets::Load<PlayerShipData>("battle/ship/data/player");
    const SceneObject& view = ViewOf(*Core->PlayerShip);
    const float z = view.Position().z;
    Core->PlayerShip->WarpOut();
    // Stops 0.02 s short of the delay, so nothing may have moved yet. The next 0.1 s ends 0.08 s
    // into the flight, and a further full WarpOutDuration runs past its end, so z must then be
    // exactly WarpOutZ.
    Driver.Sleep(data.WarpOutDelay - 0.02f);
    EXPECT_FLOAT_EQ(view.Position().z, z);
    Driver.Sleep(0.1f);
    EXPECT_GT(view.Position().z, z);
    Driver.Sleep(data.WarpOutDuration);
    EXPECT_FLOAT_EQ(view.Position().z, data.WarpOutZ);

    // The space camera follows the ship only while it lives, and the gauges go with it.
    const Constraint& rig = *Assets::Load<CameraData>("battle/cameras/data/both").Camera3D->parentConstraint;
    EXPECT_EQ(rig.Source.Get(), &view);
    EXPECT_EQ(rig.Weight, 1);
    const SceneObject& hull = *Scene::Root().Find("HullGauge");
    const SceneObject& shield = *Scene::Root().Find("ShieldGauge");
    // The pair holds copies of the two x values, so they still tell where the gauges stood once
    // End has set them moving.
    const std::pair shown(hull.LocalPosition().x, shield.LocalPosition().x);
    End();
    EXPECT_EQ(rig.Weight, 0);
    Driver.Sleep(1.1f);
    EXPECT_NE(hull.LocalPosition().x, shown.first);
    EXPECT_NE(shield.LocalPosition().x, shown.second);
}

// A slot or frame is found only while it is enabled.
TEST_F(ShipsOnScreen, ASlotOrFrameIsFoundOnlyWhileItIsEnabled)
{
    // No battle is started here: the slot and the frame come with the scene that the fixture
    // loads, and their id assets point to them already.
    auto& slot = Find<WeaponSlot>("LeftMount");
    const auto& slotId =
        *Utility::SceneKit::UIDObjectBase::Find<WeaponSlotIdWrapper>(Sample.Ship->WeaponMounts[1].WeaponSlotId);
    auto& frame = *All<ShieldFrame>().at(0);
    const auto& frameId =
        *Utility::SceneKit::UIDObjectBase::Find<ShieldFrameIdWrapper>(Sample.Ship->ShieldConfig->ShieldFrameId);
    ASSERT_EQ(slotId.ActiveSlot.Get(), &slot);
    ASSERT_EQ(frameId.ActiveFrame.Get(), &frame);
    slot.SetEnabled(false);
    frame.SetEnabled(false);
    EXPECT_FALSE(slotId.ActiveSlot);
    EXPECT_FALSE(frameId.ActiveFrame);
    slot.SetEnabled(true);
    frame.SetEnabled(true);
    EXPECT_EQ(slotId.ActiveSlot.Get(), &slot);
    EXPECT_EQ(frameId.ActiveFrame.Get(), &frame);

    // A visual stands as its slot does; a weapon without a look leaves the slot's last visual in place.
    slot.Owner().SetLocalEulerAngles({0, 0, 30});
    const Ref<WeaponVisual> last = slot.CreateVisual(Sample.Fit->Weapons[1].WeaponItem, false);
    EXPECT_LT(glm::distance(last->Owner().Position(), slot.Owner().Position()), 1e-5f);
    EXPECT_LT(glm::distance(last->Owner().LocalEulerAngles(), slot.Owner().LocalEulerAngles()), 1e-3f);
    Sample.SideGun->LevelData.LevelInfos[0].VisualId = {};
    EXPECT_EQ(slot.CreateVisual(Sample.Fit->Weapons[1].WeaponItem, false).Get(), last.Get());
    frame.Owner().SetLocalEulerAngles({0, 0, -20});
    const Ref<ShieldVisual> shield = frame.CreateVisual(Sample.Fit->Ship->Shield());
    EXPECT_LT(glm::distance(shield->Owner().LocalEulerAngles(), frame.Owner().LocalEulerAngles()), 1e-3f);
}

// A side gun, a shield and an enemy ship with an empty visual id, and asteroids with an id that no
// asset has, must not stop the battle. The model has to go on by itself: after two rounds of
// feeding, a hit on the ship and two seconds' wait, no enemy may be left.
TEST_F(ShipsOnScreen, AMissingLookIsReportedAndTheBattleGoesOn)
{
    Driver.AllowError("Slot left-mount has no weapon");
    Driver.AllowError("Asteroid visual id 77 not found");
    Sample.SideGun->LevelData.LevelInfos[0].VisualId = {};
    Sample.Ship->ShieldConfig->LevelData.LevelInfos[0].VisualId = {};
    AddShips(1, 2).VisualId = {};
    AddAsteroids(1, 2).VisualIdVariations = {GameEngine::VisualId(77)};
    // Collecting begins before Start, since the battle's first views are made during that call.
    const Utility::ErrorLines logged;
    Start();
    for (int shot = 0; shot < 2; ++shot)
    {
        Feed('r', 1);
        HitShip(5);
        Driver.Sleep(2);
    }
    EXPECT_THAT(Core->MetaEnitities, IsEmpty());
    EXPECT_THAT(logged.Lines, testing::Contains("Asteroid visual id 77 not found"));
}

// A weapon whose slot is unknown or switched off, and a shield whose frame is unknown, are reported and stay unbound.
TEST_F(ShipsOnScreen, AnUnknownOrSwitchedOffMountIsReported)
{
    // The visuals are mounted by hand while the ids and the slot are still good. Start mounts only
    // when the scene has no weapon visual, so it skips that step here; otherwise it would look for
    // the active slot of id 999 and find none.
    for (std::size_t mount = 0; mount < Sample.Fit->Weapons.size(); ++mount)
        Utility::SceneKit::UIDObjectBase::Find<WeaponSlotIdWrapper>(Sample.Ship->WeaponMounts[mount].WeaponSlotId)
            ->ActiveSlot->CreateVisual(Sample.Fit->Weapons[mount].WeaponItem, false);
    All<ShieldFrame>().at(0)->CreateVisual(Sample.Fit->Ship->Shield());
    Find<WeaponSlot>("LeftMount").SetEnabled(false);
    Sample.Ship->WeaponMounts[0].WeaponSlotId = GameEngine::WeaponSlotId(999);
    const GameEngine::ShieldFrameId frameId = Sample.Ship->ShieldConfig->ShieldFrameId;
    Sample.Ship->ShieldConfig->ShieldFrameId = GameEngine::ShieldFrameId(998);
    Driver.AllowError("Slot left-mount not active");
    Driver.AllowError("SlotId 999 not found");
    Driver.AllowError("FrameId 998 not found");
    const Utility::ErrorLines logged;
    Start();
    Driver.Sleep(0.5f);
    for (const WeaponVisual* visual : All<WeaponVisual>())
        EXPECT_FALSE(visual->WeaponWrapper) << visual->Owner().Name;
    // The match is exact: each broken mount is reported once, and any further error line fails the
    // test.
    EXPECT_THAT(logged.Lines, testing::UnorderedElementsAre("Slot left-mount not active", "SlotId 999 not found",
                                                            "FrameId 998 not found"));

    // A frame that is known but switched off is named by its id asset, and its visual is left alone.
    End();
    // Only the shield's id is put right. The weapon mounts stay broken for this second battle and
    // may report again, so the check below looks for the frame's line among others.
    Sample.Ship->ShieldConfig->ShieldFrameId = frameId;
    auto& frame = *All<ShieldFrame>().at(0);
    frame.SetEnabled(false);
    const std::string name = Utility::SceneKit::UIDObjectBase::Find<ShieldFrameIdWrapper>(frameId)->Name();
    Driver.AllowError("Frame " + name + " not active");
    const Utility::ErrorLines again;
    Start();
    Driver.Sleep(0.5f);
    EXPECT_THAT(again.Lines, testing::Contains("Frame " + name + " not active"));
    EXPECT_FALSE(BaseEntityExtensions::GetWrapper<ShieldWrapper>(Core->PlayerShip->Shield)->ShieldVisual);
    frame.SetEnabled(true);
}

// Three battles of 1, 3 and 5 shots, with alternating colours, are cut off at different points,
// each just after the warp out has begun. The three seconds after End give effects and tweens time
// to finish before the count is taken.
TEST_F(ShipsOnScreen, BattleAfterBattleLeavesNothingBehind)
{
    AddShips(4, 3).DamageConfig->InitialDamage = 4;
    AddAsteroids(3, 3).Speed = 40;
    std::vector<std::pair<std::size_t, std::size_t>> left;
    for (int battle = 0; battle < 3; ++battle)
    {
        Start();
        for (int shot = 0; shot <= 2 * battle; ++shot)
        {
            Driver.Sleep(0.4f);
            Feed(shot % 2 ? 'y' : 'r', 3);
        }
        Core->PlayerShip->WarpOut();
        End();
        Driver.Sleep(3);
        left.emplace_back(Scene::Root().AllComponents().size(), Tween::Count());
    }
    // The first battle's count is the measure, not the scene before it, because the first Start
    // also mounts the weapon and shield visuals. Later battles must neither add to that count nor
    // leave a tween running.
    EXPECT_THAT(left, testing::Each(std::pair(left[0].first, std::size_t(0))));
    EXPECT_THAT(All<BaseEntityWrapper>(), IsEmpty());
}

// The folders are listed at run time, so a template added to one of them is covered without a
// change here, and a failure names its path.
TEST_F(ShipsOnScreen, EveryWeaponAndEnemyTemplateBuilds)
{
    for (const char* folder : {"battle/weapons", "battle/enemies", "battle/effects"})
        for (const std::string& path : Assets::ListTemplates(folder))
            EXPECT_NO_THROW(Template<>(path).Prototype()) << path;
}
}
