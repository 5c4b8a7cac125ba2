#pragma once

#include "utility/Errors.h"
#include "utility/Mortal.h"

#include <concepts>
#include <memory>

namespace Engine
{
// The base of scene objects, components and assets: whatever a Ref can point at and a tween can target.
class Object : public Utility::Mortal, public std::enable_shared_from_this<Object>
{
public:
    Object() = default;
    Object(const Object&) = delete;
    virtual ~Object() = default;

    // A running task keeps its object's memory valid, so it can still ask.
    bool IsDestroyed() const { return _destroyed; }

protected:
    void MarkDestroyed()
    {
        _destroyed = true;
        EndLife();
    }

private:
    bool _destroyed = false;
};
}
