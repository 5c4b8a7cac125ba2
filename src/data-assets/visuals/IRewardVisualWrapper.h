#pragma once

#include "data-assets/visuals/VisualIdWrapper.h"
#include "engine/assets/Template.h"

namespace Game
{
class RewardDisplay;

// The look of anything that can be a reward, through which the reward screens show every kind alike.
class IRewardVisualWrapper
{
public:
    virtual Engine::Lazy<Engine::Sprite> GetRewardSprite() const = 0;
    virtual Engine::Template<RewardDisplay> GetRewardDisplayTemplate() const = 0;

protected:
    ~IRewardVisualWrapper() = default;
};
}
