#pragma once

#include "engine/widgets/Control.h"

namespace Game
{
// The base of components that are a button with a look of their own. A handler is removed by the token that adding
// it gave.
class BaseCustomButton : public Engine::Component
{
public:
    DESCRIBED(BaseCustomButton);

    Engine::Ref<Engine::Button> button;

    virtual Utility::EventToken AddHandler(std::function<void()> handler)
    {
        return button->Clicked.Subscribe(std::move(handler));
    }
    virtual void RemoveHandler(Utility::EventToken handler) { button->Clicked.Unsubscribe(handler); }
    // Calls that content has wired stay.
    virtual void RemoveAllHandlers() { button->Clicked.Clear(); }
};

// A button that hands its handlers the parameter that it has at the time of the tap.
template <class T>
class BaseParameterCustomButton : public BaseCustomButton
{
public:
    using BaseCustomButton::AddHandler;

    T buttonParameter{};

    virtual void Init(T parameter) { buttonParameter = std::move(parameter); }
    virtual Utility::EventToken AddHandler(std::function<void(T)> handler)
    {
        return button->Clicked.Subscribe(this, [this, handler = std::move(handler)] { handler(buttonParameter); });
    }
};
}
