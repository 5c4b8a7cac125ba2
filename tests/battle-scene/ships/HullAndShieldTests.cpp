/*
 * Hits and repairs the player's ship in a running battle and checks what the player sees and
 * hears: camera shake, sounds, the gauges and the colour of the shield's dome. Damage goes to the
 * ship model or straight to the visual, and the tests then let time pass before they read the
 * scene. Colours and texts are mostly held by reference, so one name gives the live value, while
 * copies keep the state to compare with. Sounds are caught by swapping a global hook, which is put
 * back at the end.
 */
#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/cameras/CameraShake.h"
#include "battle-scene/ship/ShieldVisual.h"
#include "battle-scene/ship/ShieldWrapper.h"
#include "data-assets/audio/AudioRef.h"
#include "engine/assets/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "model/battle/enemies/MetaEnitity.h"
#include "model/battle/ship/Damage.h"
#include "model/battle/ship/PlayerShip.h"
#include "tests/battle-scene/ships/ShipsOnScreen.h"

namespace Game
{
using namespace Engine;
using testing::IsEmpty;

// A hit that gets through the shield shakes both cameras and sounds as its source does; one that the shield takes
// whole does neither.
TEST_F(ShipsOnScreen, AHitOnTheHullShakesTheCamerasAndSoundsAsItsSource)
{
    // Two different ids tell which source sounded. The asteroid is added first, so it is Enemy(0)
    // and the ship is Enemy(1).
    AddAsteroids(1, 100).PlayerShipCollisionAudio = GameEngine::AudioId(42);
    AddShips(1, 100).PlayerHitAudio = GameEngine::AudioId(43);
    Start();
    std::vector<int> played;
    const auto playing = std::exchange(GameEngine::AudioId::PlayImplementation,
                                       [&](GameEngine::AudioId id) { played.push_back(id.Id); });
    const CameraData& cameras = Assets::Load<CameraData>("battle/cameras/data/both");
    const SceneObject& camera = cameras.Camera2D->cameraShake()->Owner();
    const SceneObject& space = cameras.Camera3D->cameraShake()->Owner();
    // The flat camera is judged by its position and the 3D one by its rotation.
    const Vector3 rest = camera.LocalPosition();
    const Quaternion level = space.LocalRotation();
    const auto hit = [&](float amount, GameEngine::BaseEntity* source) {
        GameEngine::Damage damage;
        damage.Init(amount, 1, 0, source);
        Core->PlayerShip->ReceiveDamage(damage);
        // The shake plays out over frames, so the cameras are read only after a short wait.
        Driver.Sleep(0.05f);
    };

    hit(10, &Enemy(0));
    EXPECT_EQ(camera.LocalPosition(), rest);
    EXPECT_EQ(space.LocalRotation(), level);
    EXPECT_THAT(played, IsEmpty());
    hit(45, &Enemy(0));
    EXPECT_NE(camera.LocalPosition(), rest);
    EXPECT_NE(space.LocalRotation(), level);
    // The hit of 45 has used up the shield, so even 5 reaches the hull. The hit without a source
    // adds no sound, which leaves just 42 and 43.
    hit(5, &Enemy(1));
    hit(5, nullptr);
    EXPECT_THAT(played, testing::ElementsAre(42, 43));
    // The hook outlives the test, but its lambda refers to the local list, so the old one must
    // return before the list is gone.
    GameEngine::AudioId::PlayImplementation = playing;
}

// A repair fills the hull bar, and neither shakes the cameras nor makes a sound.
TEST_F(ShipsOnScreen, ARepairFillsTheHullBarWithoutShakeOrSound)
{
    AddShips(1, 100).PlayerHitAudio = GameEngine::AudioId(43);
    Start();
    const CameraData& cameras = Assets::Load<CameraData>("battle/cameras/data/both");
    const SceneObject& flat = cameras.Camera2D->cameraShake()->Owner();
    const SceneObject& space = cameras.Camera3D->cameraShake()->Owner();
    GameEngine::Damage damage;
    damage.Init(60, 1, 0, &Enemy(0));
    Core->PlayerShip->ReceiveDamage(damage);
    // Lets the shake and the gauge's count finish, so that the copies below are of cameras at
    // rest.
    Driver.Sleep(2);
    const Vector3 rest = flat.LocalPosition();
    const Quaternion level = space.LocalRotation();
    const std::string& shown = Find<WorldText>("HullGauge/Current").Text;
    const float hull = Core->PlayerShip->CurrentStrength;
    EXPECT_EQ(shown, std::to_string(static_cast<int>(hull)));
    std::vector<int> played;
    // Hooked only now, so the sound of the hit above is not recorded.
    const auto playing = std::exchange(GameEngine::AudioId::PlayImplementation,
                                       [&](GameEngine::AudioId id) { played.push_back(id.Id); });
    Feed('g', 5);
    ASSERT_GT(Core->PlayerShip->CurrentStrength, hull);
    // Looks at every frame, since a brief shake could be over by a single later check.
    for (int frame = 0; frame < 20; ++frame, Driver.Step())
    {
        EXPECT_EQ(flat.LocalPosition(), rest);
        EXPECT_EQ(space.LocalRotation(), level);
    }
    EXPECT_THAT(played, IsEmpty());
    Driver.Sleep(2);
    EXPECT_EQ(shown, std::to_string(static_cast<int>(Core->PlayerShip->CurrentStrength)));
    GameEngine::AudioId::PlayImplementation = playing;
}

// The hit of 50 is more than the shield holds: it breaks, and the rest leaves the hull gauge at 70
// of 100.
TEST_F(ShipsOnScreen, AShieldThatItsFirstHitBreaksGoesDarkAndComesBack)
{
    Start();
    const ShieldData& data = Assets::Load<ShieldData>("battle/ship/data/shield");
    std::string heard;
    // Writes one letter for each known clip, so the order of sounds can be checked as a string;
    // other clips are ignored.
    const auto output = std::exchange(AudioRef::Output, [&](auto, const AudioRef::Sound& sound, auto) {
        for (const auto& [letter, audio] :
             {std::pair{'h', data.HitAudio}, {'d', data.DisableAudio}, {'e', data.EnableAudio}, {'r', data.HealAudio}})
            if (sound.Clip == audio->GetAudioClip().Clip)
                heard += letter;
    });
    const Color& dome = All<ShieldVisual>().at(0)->Owner().Get<SpriteRenderer>()->Color;
    const Color full = dome;
    HitShip(50);
    // Longer than the second a gauge takes to count to its new value.
    Driver.Sleep(1.2f);
    EXPECT_EQ(heard, "hd") << "hit, then broken";
    EXPECT_EQ(dome.A, 0);
    EXPECT_EQ(Find<WorldText>("ShieldGauge/Current").Text, "0");
    EXPECT_EQ(Find<WorldText>("HullGauge/Current").Text, "70");
    EXPECT_FLOAT_EQ(Scene::Root().Find("HullGauge/Mask")->LocalScale().y, 0.7f);

    Driver.Sleep(6);
    EXPECT_GT(full.A, 0.5f);
    EXPECT_EQ(dome, full);
    // Only the start is compared, because charging may go on adding sounds.
    EXPECT_THAT(heard, testing::StartsWith("hder")) << "up again, and charging";
    AudioRef::Output = output;
}

// The dome goes dark in the time for switching off and lights up in the time for switching on.
TEST_F(ShipsOnScreen, AShieldGoesDarkAndLightsUpInItsOwnTimes)
{
    Start();
    ShieldVisual& visual = *All<ShieldVisual>().at(0);
    const ShieldData& data = *visual.Data;
    // The reading of halfLit comes 0.05 after the switching-off time, so lighting up must last
    // longer than that. With times of 0.2 and 0.5, it is taken at 0.25, halfway up.
    ASSERT_LT(data.ActivateDownDuration + 0.1f, data.ActivateUpDuration);
    const Color& dome = visual.Owner().Get<SpriteRenderer>()->Color;
    ASSERT_GT(dome.A, 0);

    HitShip(50);
    Driver.Sleep(data.ActivateDownDuration / 2);
    EXPECT_GT(dome.A, 0) << "not at once";
    Driver.Sleep(data.ActivateDownDuration / 2 + 0.05f);
    EXPECT_EQ(dome.A, 0);

    visual.SetActive(true, false);
    Driver.Sleep(data.ActivateDownDuration + 0.05f);
    const float halfLit = dome.A;
    // Brings the total to 0.05 past the switching-on time, when the dome should have stopped
    // changing.
    Driver.Sleep(data.ActivateUpDuration - data.ActivateDownDuration);
    const float lit = dome.A;
    EXPECT_LT(halfLit, lit) << "still lighting up";
    Driver.Sleep(0.2f);
    EXPECT_EQ(dome.A, lit);
}

// The limit itself counts as nearly spent: the dome pulses until the share rises above it.
TEST_F(ShipsOnScreen, ANearlySpentShieldPulsesUntilItRecovers)
{
    Start();
    ShieldVisual& visual = *All<ShieldVisual>().at(0);
    const Color& dome = visual.Owner().Get<SpriteRenderer>()->Color;
    Driver.Sleep(1.2f);
    const Color full = dome;

    // 0.25 is the limit itself and still pulses; 0.26 below is just above it and ends the pulse.
    visual.CheckChangeStreinght(0.25f);
    Driver.Sleep(0.4f);
    EXPECT_NE(dome, full);
    Driver.Sleep(0.9f);
    EXPECT_NE(dome, full) << "the pulse goes round again";

    visual.CheckChangeStreinght(0.26f);
    Driver.Sleep(0.6f);
    EXPECT_EQ(dome, full);
    // A second look, a second later, shows that the pulse has stopped and was not merely passing
    // through the full colour.
    Driver.Sleep(1);
    EXPECT_EQ(dome, full);
}
}
