#pragma once

#include "engine/scene/Ref.h"
#include "utility/Event.h"

namespace Engine
{
// A call that content has wired to an event: "Object.Method", where the method is one of the ACTIONS of a component
// on that object, or Activate or Deactivate.
struct WiredCall
{
    using Invoker = void (*)(Object& target, const void* argument);

    Ref<Object> Target;
    Invoker Invoke = nullptr;
};

// An event with at most one argument that content can wire calls to. They run before the handlers that code has
// subscribed, and Clear spares them.
template <class... Argument>
class WiredEvent : public Utility::Event<Argument...>
{
public:
    static_assert(sizeof...(Argument) <= 1);

    std::vector<WiredCall> Wired;

    void Invoke(Argument... argument) const
    {
        const void* const arguments[] = {&argument..., nullptr};
        for (const WiredCall& call : std::vector(Wired))
            if (call.Target)
                call.Invoke(*call.Target, arguments[0]);
        Utility::Event<Argument...>::Invoke(argument...);
    }
    void operator()(Argument... argument) const { Invoke(argument...); }
};
}
