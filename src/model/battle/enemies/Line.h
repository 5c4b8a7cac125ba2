#pragma once

#include "model/battle/core/Entity.h"

namespace GameEngine
{
struct LineConfig
{
    float InitialDistance = 0;
};

// A lane: one direction from which enemies approach the player's ship.
class Line : public Entity
{
public:
    std::shared_ptr<const LineConfig> Config;
    // In degrees.
    float Angle = 0;

    static Line* Create(const EntityCreateArgs& entityCreateArgs, std::shared_ptr<const LineConfig> config)
    {
        Line* line = Init<Line>(entityCreateArgs);
        line->Config = std::move(config);
        line->Angle = 0;
        return line;
    }

    void Start(float angle) { Angle = angle; }
};
}
