#pragma once

#include "utility/ClassName.h"
#include "utility/Event.h"
#include "utility/GameEngineException.h"
#include "utility/Handle.h"
#include "utility/Mortal.h"

#include <any>
#include <typeinfo>
#include <utility>

namespace GameEngine
{
class Modifier;

// Whatever can publish on the battle's bus. A handler finds out what it is with dynamic_cast.
class IEventSender
{
public:
    virtual ~IEventSender() = default;
};

// A class's name without its namespace, for diagnostics only.
using Utility::ClassName;

// The base of every object of a battle: a lifecycle event for others to follow, and a link to the object's view.
class BaseEntity : public IEventSender, public Utility::Mortal
{
public:
    enum class BaseEventType
    {
        Started = 50,
        Loaded = 75,
        ModifierAdded = 100,
        ModifierRemoved = 101,
        Stopped = 175,
        Destroyed = 200
    };

    struct BaseEntityEventArgs
    {
        explicit BaseEntityEventArgs(BaseEventType eventType) : EventType(eventType) {}
        virtual ~BaseEntityEventArgs() = default;

        BaseEventType EventType;
    };

    // The arguments of ModifierAdded and ModifierRemoved.
    struct ModifyerEventArgs : BaseEntityEventArgs
    {
        ModifyerEventArgs(BaseEventType eventType, std::shared_ptr<GameEngine::Modifier> modifier)
            : BaseEntityEventArgs(eventType), Modifier(std::move(modifier))
        {
        }

        std::shared_ptr<GameEngine::Modifier> Modifier;
    };

    template <class T>
    struct CreatedEventArgs
    {
        T* Entity = nullptr;
    };

    // Defined beside the bus.
    template <class T>
    struct CreatedEvent;

    BaseEntity() = default;
    BaseEntity(const BaseEntity&) = delete;
    BaseEntity& operator=(const BaseEntity&) = delete;

    // The entity's view. The model neither reads nor clears it.
    std::any Wrapper;
    // Survives pooling: whoever subscribes must unsubscribe, at the latest on Destroyed.
    Utility::Event<BaseEntity&, const BaseEntityEventArgs&> BaseEntityEvent;

    virtual std::string ToString() const { return ClassName(typeid(*this)); }
    GameEngineException GetException(std::string_view message, std::string_view method) const;

    void NotifyBaseEntityEvent(BaseEventType eventType) { NotifyBaseEntityEvent(BaseEntityEventArgs(eventType)); }
    void NotifyBaseEntityEvent(const BaseEntityEventArgs& args) { BaseEntityEvent(*this, args); }
};
ENUM_NAMES(BaseEntity::BaseEventType, Started, Loaded, ModifierAdded, ModifierRemoved, Stopped, Destroyed)
}
