#pragma once

#include "model/battle/core/Ids.h"
#include "model/meta/database/Prototype.h"

#include <memory>

namespace GameEngine
{
class User;

// A question about a player, which gates a shop slot, a feature or a badge. Client and server both ask it.
class ConditionPrototype : public Prototype
{
public:
    DESCRIBED(ConditionPrototype);

    // Conditions nest, and content may make one contain itself.
    static constexpr int MaxDepth = 32;

    // With a visual, a gated shop slot is locked, which the energy shelf shows as for sale; without one it is hidden.
    GameEngine::VisualId VisualId;

    virtual GameEngine::VisualId GetDefaultVisualId() const { return VisualId; }
    virtual bool IsMet(const User& user, int depth = 0) const = 0;

protected:
    void CheckDepth(int& depth) const;
};

// An unset condition gates nothing.
bool IsUnsetOrMet(const std::shared_ptr<ConditionPrototype>& condition, const User& user);

// Never met: for what is announced but not there yet.
class ComingSoonConditionPrototype : public ConditionPrototype
{
public:
    DESCRIBED(ComingSoonConditionPrototype);

    bool IsMet(const User& user, int depth = 0) const override;
};
}
