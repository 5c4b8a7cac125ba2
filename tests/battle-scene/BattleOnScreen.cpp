/*
 * Puts the sample battle on screen for the tests and records its sounds. The constructor loads the
 * content, the cameras and the interface; Start builds a battle from Sample, so changes to Sample
 * belong before it. End takes the battle down, and Start may then be called again. The sound hooks
 * are static and point at this fixture, so only one can listen at a time.
 */
#include "tests/battle-scene/BattleOnScreen.h"

#include "app/GameTypes.h"
#include "battle-scene/root/CoreData.h"
#include "battle-scene/root/CoreWrapper.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Scene.h"
#include "model/battle/board/Board.h"
#include "model/battle/board/BoardCommodConfig.h"

namespace Game
{
using namespace Engine;
using GameEngine::AudioId;

BattleOnScreen::BattleOnScreen()
{
    RegisterGameTypes();
    Assets::AddFolder("tests/battle-scene/content");
    for (const std::string& look : Assets::ListAssets("sample-looks"))
        Assets::Load<Asset>(look);
    Scene::Load("battle/cameras/cameras");
    Scene::Load("battle/interface");

    // Each event gets its own id, so a test can tell from SoundIds what was played. A sound played
    // without a pitch is recorded with 1.
    GameEngine::BoardCommodConfig& sounds = *Sample.Common->BoardCommodConfig;
    sounds.ForwardMatchAudio = AudioId(Forward);
    sounds.BackMatchAudio = AudioId(Back);
    sounds.ApplyMatchAudio = AudioId(Apply);
    sounds.CancelMatchAudio = AudioId(Cancel);
    Sample.Pieces['H']->BombActivationAudio = AudioId(Blast);
    AudioId::PlayImplementation = [this](AudioId id) { Sounds.push_back({id, 1}); };
    AudioId::PlayPitchImplemetation = [this](AudioId id, float pitch) { Sounds.push_back({id, pitch}); };
}

BattleOnScreen::~BattleOnScreen()
{
    // The battle ends while the hooks are still set; they are then cleared because they capture
    // this fixture.
    End();
    AudioId::PlayImplementation = nullptr;
    AudioId::PlayPitchImplemetation = nullptr;
}

void BattleOnScreen::Start()
{
    Core = GameEngine::Core::Create(Sample.Common, Sample.Runtime);
    // The views are made before the battle starts, so they exist when it begins.
    Assets::Load<CoreData>("board-only").CreateWrapper(*Core);
    Core->Start(Sample.Fit, Sample.Level, Sample.Episode, Sample.Player);
    Driver.Step();
}

void BattleOnScreen::End()
{
    // Core is emptied before the teardown runs, so a second End, even from a listener, finds
    // nothing to do.
    if (Core)
        std::exchange(Core, nullptr)->DestroyToPool();
}

void BattleOnScreen::Play(const std::vector<Utility::int2>& path)
{
    Player.Draw(path);
    Driver.Release();
    Player.WaitForChain();
    Driver.Sleep(0.3f);
}

ShapeWrapper& BattleOnScreen::PieceAt(Utility::int2 pos) const
{
    return Utility::Require(BaseEntityExtensions::GetWrapper<ShapeWrapper>(Board().Field.GetMainCell(pos)->Shape),
                            "The piece's view");
}

std::vector<SceneObject*> BattleOnScreen::ObjectsNamed(std::string_view prefix)
{
    std::vector<SceneObject*> found;
    // Only direct children of the root are looked at, in their order there.
    for (const auto& object : Scene::Root().Children())
        if (object->Name.starts_with(prefix))
            found.push_back(object.get());
    return found;
}

std::vector<int> BattleOnScreen::SoundIds() const
{
    std::vector<int> ids;
    for (const Sound& sound : Sounds)
        ids.push_back(sound.Id);
    return ids;
}
}
