#pragma once

namespace GameEngine
{
struct FilterableValues;

// Decides whether one event counts for a task. TaskFilterConfig.h lists the kinds.
class TaskFilter
{
public:
    virtual ~TaskFilter() = default;
    virtual bool IsPass(const FilterableValues& values) const = 0;
};
}
