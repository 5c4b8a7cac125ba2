#pragma once

#include "utility/Mortal.h"
#include "utility/SubAction.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace Utility
{
// Identifies one subscription. 0 is none.
using EventToken = std::uint64_t;

// A multicast event. Raising it calls the handlers that were subscribed at that moment, in order, so a handler may
// subscribe, unsubscribe or destroy the event. The same handler may be subscribed twice; unsubscribing removes the
// later one. A handler whose owner is a Mortal is never called once that life has ended.
template <class... Args>
class Event
{
public:
    using Function = std::function<void(Args...)>;

    // A method of `owner`, or a lambda that lives as long as `owner` does. A result is ignored.
    template <class Owner, class Callable>
    EventToken Subscribe(Owner* owner, Callable callable)
    {
        Handler handler;
        if constexpr (std::is_member_function_pointer_v<Callable>)
        {
            handler.Method = BytesOf(callable);
            handler.Call = [owner, callable](Args... args) { (void)(owner->*callable)(args...); };
        }
        else
            handler.Call = std::move(callable);
        handler.Owner = owner;
        if constexpr (std::is_base_of_v<Mortal, Owner>)
            handler.Life = owner->LifeToken();
        return Add(std::move(handler));
    }

    // A handler without an owner, which stays until its token removes it.
    EventToken Subscribe(Function function) { return Add({.Call = std::move(function)}); }

    template <class Owner, class Method>
    void Unsubscribe(Owner* owner, Method method)
    {
        RemoveLast([&](const Handler& handler) { return handler.Is(owner, method); });
    }

    // Of two equal subscriptions, the earlier one.
    template <class Owner, class Method>
    void UnsubscribeFirst(Owner* owner, Method method)
    {
        if (!_handlers)
            return;
        const auto first = std::ranges::find_if(
            *_handlers, [&](const Handler& handler) { return handler.IsAlive() && handler.Is(owner, method); });
        if (first != _handlers->end())
            Unsubscribe(first->Token);
    }

    void Unsubscribe(EventToken token)
    {
        RemoveLast([&](const Handler& handler) { return handler.Token == token; });
    }

    template <class Owner, class Method>
    void Sub(SubAction action, Owner* owner, Method method)
    {
        if (action == SubAction::Subscribe)
            Subscribe(owner, method);
        else
            Unsubscribe(owner, method);
    }

    void Clear() { _handlers.reset(); }
    std::size_t Count() const { return _handlers ? std::ranges::count_if(*_handlers, &Handler::IsAlive) : 0; }
    bool HasHandlers() const { return _handlers && std::ranges::any_of(*_handlers, &Handler::IsAlive); }

    void Invoke(Args... args) const
    {
        if (const auto snapshot = _handlers)
            for (const Handler& handler : *snapshot)
                if (handler.IsAlive())
                    handler.Call(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    using MethodBytes = std::array<char, 2 * sizeof(void*)>;

    struct Handler
    {
        Function Call;
        const void* Owner = nullptr;
        MethodBytes Method{};
        std::optional<std::weak_ptr<const void>> Life;
        EventToken Token = 0;

        bool IsAlive() const { return !Life || !Life->expired(); }
        bool Is(const void* owner, auto method) const { return Owner == owner && Method == BytesOf(method); }
    };

    template <class Method>
    static MethodBytes BytesOf(Method method)
    {
        static_assert(sizeof(Method) == sizeof(MethodBytes));
        MethodBytes bytes;
        std::memcpy(bytes.data(), &method, sizeof method);
        return bytes;
    }

    // The list is copied only while a raising holds it, which is what makes the snapshot free.
    std::vector<Handler>& Edit()
    {
        if (!_handlers)
            _handlers = std::make_shared<std::vector<Handler>>();
        else if (_handlers.use_count() > 1)
            _handlers = std::make_shared<std::vector<Handler>>(*_handlers);
        std::erase_if(*_handlers, [](const Handler& handler) { return !handler.IsAlive(); });
        return *_handlers;
    }

    EventToken Add(Handler handler)
    {
        handler.Token = ++_lastToken;
        Edit().push_back(std::move(handler));
        return _lastToken;
    }

    template <class Test>
    void RemoveLast(Test matches)
    {
        if (!_handlers)
            return;
        std::vector<Handler>& handlers = Edit();
        if (const auto found = std::find_if(handlers.rbegin(), handlers.rend(), matches); found != handlers.rend())
            handlers.erase(std::prev(found.base()));
    }

    std::shared_ptr<std::vector<Handler>> _handlers;
    EventToken _lastToken = 0;
};
}
