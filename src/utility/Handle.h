#pragma once

#include "utility/Errors.h"
#include "utility/Mortal.h"

#include <concepts>

namespace Utility
{
// A long-lived reference to a pooled object. The pool keeps the address valid for ever, but hands it to the next
// user; a handle remembers which life it meant and is empty once that has ended. T may be only forward-declared
// where a handle is merely stored and read.
template <class T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _object(object), _mortal(object), _generation(object ? _mortal->Generation() : 0) {}
    template <class Derived>
        requires(!std::same_as<Derived, T> && std::convertible_to<Derived*, T*>)
    Handle(const Handle<Derived>& other) : Handle(other.Get())
    {
    }

    T* Get() const { return _mortal && _mortal->Generation() == _generation ? _object : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // Both throw NullReferenceException when the handle is empty.
    T& operator*() const { return Require(Get(), "The handle's object"); }
    T* operator->() const { return &**this; }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* object) const { return Get() == object; }

private:
    T* _object = nullptr;
    const Mortal* _mortal = nullptr;
    std::uint32_t _generation = 0;
};
}
