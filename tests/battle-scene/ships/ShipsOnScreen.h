#pragma once

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "model/battle/core/Core.h"
#include "model/battle/enemies/MetaEntityConfig.h"
#include "tools/bot/SampleBattle.h"
#include "tools/drive/Driver.h"
#include "utility/Errors.h"

#include <gmock/gmock.h>

namespace Game
{
// The sample battle's ships in the game's own templates, without a board on screen: the tests hand the ship its
// resources and its hits themselves.
class ShipsOnScreen : public testing::Test
{
protected:
    explicit ShipsOnScreen(std::filesystem::path shots = {});
    ~ShipsOnScreen() override { End(); }

    // Of an asset under content/visuals.
    static GameEngine::VisualId Look(const std::string& name);
    GameEngine::EnemyShipConfig& AddShips(int count, float strength, const std::string& look = "raider-fighter");
    GameEngine::AsteroidConfig& AddAsteroids(int count, float strength);

    void Start();
    void End();
    void Feed(char colour, float amount);
    void HitShip(float amount);

    GameEngine::MetaEnitity& Enemy(std::size_t index) const { return *Core->MetaEnitities.at(index); }
    static Engine::SceneObject& ViewOf(const GameEngine::BaseEntity& entity);
    static Engine::Vector2 OnScreen(const GameEngine::BaseEntity& entity);

    template <class T>
    static std::vector<T*> All()
    {
        return Engine::Scene::Root().GetAllInChildren<T>();
    }

    // The component of the object at a path from the root of the scene, which must be there.
    template <class T>
    static T& Find(std::string_view path)
    {
        return Utility::Require(Utility::Require(Engine::Scene::Root().Find(path), path).Get<T>(), path);
    }

    Drive::Driver Driver;
    Bot::SampleBattle Sample;
    // The board too, for the tests of what its pieces send to the ship. Nothing replays its chains.
    bool ShowBoard = false;
    // With the board, a root view of this data, which replays the chains as the game does.
    std::string RootData;
    GameEngine::Core* Core = nullptr;

private:
    template <class Entity, class Data>
    void ShowEach(const std::string& data);
};
}
