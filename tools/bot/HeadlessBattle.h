#pragma once

#include "model/battle/core/Core.h"
#include "model/battle/enemies/EnemyShip.h"
#include "tools/bot/BattleSetup.h"

namespace Bot
{
// One battle without a screen. It does for the model what the scene otherwise does: it reports each enemy's arrival
// after its flight time, and keeps asking for the target, which is what stores the focus.
class HeadlessBattle : public Utility::Mortal
{
public:
    // The battle is created but not started, so that the caller can subscribe to its bus first.
    HeadlessBattle(BattleSetup setup, int seed);
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;
    ~HeadlessBattle();

    GameEngine::Core& operator*() const { return *_core; }
    GameEngine::Core* operator->() const { return _core; }

    void Start();
    void Tick();
    // At least one step, and none after the one that ends the game.
    void Wait(float seconds);

    // Moves the finger over these main cells.
    void Draw(const std::vector<Utility::int2>& path);
    void Release();

private:
    struct Flight
    {
        Utility::Handle<GameEngine::EnemyShip> Ship;
        GameEngine::PathNode* Destination;
        bool IsFirst;
        float ArrivalTime;
    };

    void OnShipCreated(GameEngine::IEventSender* sender,
                       const GameEngine::BaseEntity::CreatedEventArgs<GameEngine::EnemyShip>& args);
    void OnShipEvent(GameEngine::EnemyShip& ship, const GameEngine::EnemyShip::EventArgs& args);

    BattleSetup _setup;
    GameEngine::Core* _core;
    std::vector<Flight> _flights;
};
}
