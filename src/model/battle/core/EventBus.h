#pragma once

#include "model/battle/core/UnmanagedEntity.h"
#include "utility/text/Format.h"

namespace GameEngine
{
// Whether a publication that nobody hears is worth a warning (EventBus::LogNoListeners), and the warning.
bool LogsNoListeners();
void WarnNoListeners(const std::type_info& event, const std::string& message);

// The base of the classes that name a kind of battle event:
//
//     struct GameResultEvent : BusEvent<GameResultEventArgs> {};
//
// Handlers take (IEventSender* sender, const TArgs& args). The arguments are valid only during the call.
template <class TArgs>
class BusEvent : public UnmanagedEntity
{
public:
    using Args = TArgs;

    Utility::Event<IEventSender*, const TArgs&> Subscribers;

    template <class... Handler>
    Utility::EventToken Subscribe(Handler... handler)
    {
        return Subscribers.Subscribe(std::move(handler)...);
    }

    // Removes the first subscription of this method on this owner, if any.
    template <class Owner, class Method>
    void UnSubscribe(Owner* owner, Method method)
    {
        Subscribers.UnsubscribeFirst(owner, method);
    }

    void UnSubscribe(Utility::EventToken token) { Subscribers.Unsubscribe(token); }

    void Publish(IEventSender* sender, const TArgs& message) const
    {
        if (LogsNoListeners() && !Subscribers.HasHandlers())
        {
            const std::type_info& event = typeid(*this);
            if constexpr (requires { message.ToString(); })
                WarnNoListeners(event, message.ToString());
            else
                WarnNoListeners(event, ClassName(typeid(message)));
        }
        Subscribers.Invoke(sender, message);
    }

protected:
    void OnDestroyed() override { Subscribers.Clear(); }
};

// Where the parts of one battle, and its views, hear of each other. Every subscription ends with the battle.
class EventBus : public UnmanagedEntity
{
public:
    // Warns of every publication that nobody hears.
    static inline bool LogNoListeners = false;

    static EventBus* Create() { return ClassPool<EventBus>::Get(); }

    // This bus's instance of an event class, made on first use.
    template <class TEvent>
    TEvent& GetBusEvent()
    {
        static const std::size_t slot = NextSlot();
        if (slot >= _mapping.size())
            _mapping.resize(slot + 1);
        if (!_mapping[slot])
            _mapping[slot] = ClassPool<TEvent>::Get();
        return static_cast<TEvent&>(*_mapping[slot]);
    }

    // Takes what Utility::Event takes: (owner, method), (owner, lambda) or (lambda).
    template <class TEvent, class... Handler>
    Utility::EventToken Subscribe(Handler... handler)
    {
        return GetBusEvent<TEvent>().Subscribers.Subscribe(std::move(handler)...);
    }

    // Of two equal subscriptions, the earlier one goes.
    template <class TEvent, class Owner, class Method>
    void UnSubscribe(Owner* owner, Method method)
    {
        GetBusEvent<TEvent>().Subscribers.UnsubscribeFirst(owner, method);
    }

    template <class TEvent>
    void UnSubscribe(Utility::EventToken token)
    {
        GetBusEvent<TEvent>().Subscribers.Unsubscribe(token);
    }

    template <class TEvent, class Owner, class Method>
    void Sub(Utility::SubAction subAction, Owner* owner, Method method)
    {
        GetBusEvent<TEvent>();
        if (subAction == Utility::SubAction::Subscribe)
            Subscribe<TEvent>(owner, method);
        else if (subAction == Utility::SubAction::UnSubscribe)
            UnSubscribe<TEvent>(owner, method);
    }

    // Hears the next publication only.
    template <class TEvent>
    void SingleSub(std::function<void(IEventSender*, const typename TEvent::Args&)> action)
    {
        const auto token = std::make_shared<Utility::EventToken>();
        *token = Subscribe<TEvent>([this, token, action](IEventSender* sender, const typename TEvent::Args& args) {
            // An earlier handler may have published again, and then the outer publication still lists this one.
            if (*token == 0)
                return;
            UnSubscribe<TEvent>(std::exchange(*token, 0));
            if (action)
                action(sender, args);
        });
    }

    template <class TEvent>
    void Publish(IEventSender* sender, const typename TEvent::Args& args)
    {
        GetBusEvent<TEvent>().Publish(sender, args);
    }

protected:
    void OnDestroyed() override;

private:
    static std::size_t NextSlot();

    // Each event class has one slot, the same on every bus.
    std::vector<UnmanagedEntity*> _mapping;
};

// Announces a new entity of class T, before it starts. The sender is its creator.
template <class T>
struct BaseEntity::CreatedEvent : BusEvent<BaseEntity::CreatedEventArgs<T>>
{
};
}
