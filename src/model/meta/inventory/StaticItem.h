#pragma once

#include "model/meta/inventory/InventoryItem.h"

namespace GameEngine
{
// An item without a quantity: the player has it or has not.
class StaticItem : public InventoryItem
{
public:
    DESCRIBED(StaticItem);

    StaticItem() = default;
    explicit StaticItem(std::shared_ptr<GameEngine::Prototype> prototype) : InventoryItem(std::move(prototype)) {}

    bool HasUsablePrototype() const override { return Prototype() != nullptr; }
};
}
