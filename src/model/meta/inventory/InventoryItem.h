#pragma once

#include "model/meta/database/Prototype.h"
#include "utility/Errors.h"

#include <memory>

namespace GameEngine
{
// One thing that a player owns: an instance of a prototype, which the stored profile names by its GUID.
class InventoryItem : public ISubtypes
{
public:
    DESCRIBED(InventoryItem);

    // Each subclass hides this with a getter of its own kind of prototype.
    const std::shared_ptr<GameEngine::Prototype>& Prototype() const { return _prototype; }
    // The prototype's GUID.
    const std::string& Key() const;

    template <class T>
    std::shared_ptr<T> GetPrototype() const
    {
        return std::dynamic_pointer_cast<T>(_prototype);
    }

    template <class T>
    bool TryGetPrototype(std::shared_ptr<T>& prototype) const
    {
        prototype = GetPrototype<T>();
        return prototype != nullptr;
    }

    // Throws where GetPrototype gives null.
    template <class T>
    const T& RequirePrototype() const
    {
        return Utility::Require(dynamic_cast<const T*>(_prototype.get()), "The item's prototype");
    }

    // False for a stored item whose prototype has left the database or has become something else.
    virtual bool HasUsablePrototype() const = 0;

protected:
    InventoryItem() = default;
    explicit InventoryItem(std::shared_ptr<GameEngine::Prototype> prototype) : _prototype(std::move(prototype)) {}

private:
    std::shared_ptr<GameEngine::Prototype> _prototype;
};
}
