#pragma once

#include "engine/async/Task.h"
#include "model/battle/core/EventBus.h"
#include "utility/Handle.h"

namespace Game
{
// Holds a routine until a bus event passes a test: `co_await WaitEvent::Get<SomeEvent>(bus, test)`. It stops listening
// when the event has come, and when it is destroyed with a routine that never saw it.
class WaitEvent
{
public:
    template <class TEvent>
    using Stop = std::function<bool(GameEngine::IEventSender*, const typename TEvent::Args&)>;

    template <class TEvent>
    static WaitEvent Get(GameEngine::EventBus& eventBus, Stop<TEvent> stop)
    {
        const auto state = std::make_shared<State>();
        const auto token = eventBus.Subscribe<TEvent>([state, stop](GameEngine::IEventSender* sender, auto& args) {
            if (!state->Unsubscribe || !stop(sender, args))
                return;
            state->Dispose();
            state->Arrival.SetResult();
        });
        state->Unsubscribe = [bus = Utility::Handle(&eventBus), token] {
            if (bus)
                bus->UnSubscribe<TEvent>(token);
        };
        return WaitEvent(state);
    }

    WaitEvent(const WaitEvent&) = delete;
    ~WaitEvent() { Dispose(); }

    bool IsWaiting() const { return !_state->Arrival.IsDone(); }
    void Dispose() { _state->Dispose(); }
    Engine::Task<> operator co_await() const { return _state->Arrival.GetTask(); }

private:
    struct State
    {
        Engine::TaskSource<> Arrival;
        std::function<void()> Unsubscribe;

        void Dispose()
        {
            if (const auto unsubscribe = std::exchange(Unsubscribe, nullptr))
                unsubscribe();
        }
    };

    explicit WaitEvent(std::shared_ptr<State> state) : _state(std::move(state)) {}

    std::shared_ptr<State> _state;
};
}
