#pragma once

#include "battle-scene/entity/WaitEvent.h"
#include "model/battle/core/BattleEvents.h"

namespace Game
{
// A state of a matching chain, published again at the moment when the scene plays it. The model is by then long done
// with the whole chain.
struct MatchingChainViewEvent : GameEngine::BusEvent<GameEngine::MatchingChainEventArgs>
{
    static WaitEvent Wait(GameEngine::EventBus& eventBus, WaitEvent::Stop<GameEngine::MatchingChainEvent> stop)
    {
        return WaitEvent::Get<MatchingChainViewEvent>(eventBus, std::move(stop));
    }

    static WaitEvent Wait(GameEngine::EventBus& eventBus, GameEngine::MatchingChainState state)
    {
        return Wait(eventBus, [state](GameEngine::IEventSender*, const Args& args) { return args.State == state; });
    }
};
}
