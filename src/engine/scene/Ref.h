#pragma once

#include "engine/scene/Object.h"

namespace Engine
{
// A reference to a scene object or a component. It is empty once that is destroyed, and dereferencing an empty one
// throws NullReferenceException. In content it is the name of an object (see docs/SCENES.md); one that a file leaves
// out remembers where, so that the error names the file and the field rather than just the object that failed.
// T may be only forward-declared where a Ref is merely stored.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Unset in content: `field` is "file:line: object: field", kept for the life of the process.
    Ref(std::nullptr_t, const char* field) : _field(field) {}
    template <std::derived_from<T> Derived>
    Ref(Derived* object)
    {
        if (object && !object->IsDestroyed())
        {
            _object = object;
            _life = object->LifeToken();
        }
    }
    template <std::derived_from<T> Derived>
    Ref(Derived& object) : Ref(&object)
    {
    }
    template <class Derived>
        requires(!std::same_as<Derived, T> && std::derived_from<Derived, T>)
    Ref(const Ref<Derived>& other) : Ref(other.Get())
    {
    }

    T* Get() const { return _life.expired() ? nullptr : _object; }
    // Where content left it unset, if it did.
    const char* Field() const { return _field; }
    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const
    {
        return Utility::Require(Get(), _object ? "A destroyed scene object" : _field ? _field : "A scene reference");
    }
    T* operator->() const { return &**this; }

    // Empty if it is not a Derived.
    template <class Derived>
    Ref<Derived> As() const
    {
        return dynamic_cast<Derived*>(Get());
    }

    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* object) const { return Get() == object; }
    bool operator==(std::nullptr_t) const { return !Get(); }

private:
    T* _object = nullptr;
    std::weak_ptr<const void> _life;
    const char* _field = nullptr;
};
}
