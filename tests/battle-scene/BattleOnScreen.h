#pragma once

#include "battle-scene/pieces/ShapeWrapper.h"
#include "model/battle/core/Core.h"
#include "tools/bot/SampleBattle.h"
#include "tools/drive/Driver.h"
#include "tools/drive/game/BattlePlayer.h"

#include <gmock/gmock.h>

namespace Game
{
// The sample battle's board and tasks, shown with the game's own templates and played with a real finger. Its ships
// have no views.
class BattleOnScreen : public testing::Test
{
protected:
    struct Sound
    {
        int Id;
        float Pitch;
    };

    static constexpr int Forward = 1, Back = 2, Apply = 3, Cancel = 4, Blast = 5;

    BattleOnScreen();
    ~BattleOnScreen() override;

    void Start();
    void End();
    // Draws the path, lets go and waits until the screen is at rest.
    void Play(const std::vector<Utility::int2>& path);

    GameEngine::Board& Board() const { return *Core->Board; }
    ShapeWrapper& PieceAt(Utility::int2 pos) const;
    static std::vector<Engine::SceneObject*> ObjectsNamed(std::string_view prefix);
    std::vector<int> SoundIds() const;

    Drive::Driver Driver;
    Drive::BattlePlayer Player{Driver};
    Bot::SampleBattle Sample;
    GameEngine::Core* Core = nullptr;
    std::vector<Sound> Sounds;
};
}
