#pragma once

#include "data-assets/visuals/VisualIdWrapper.h"
#include "engine/assets/Template.h"
#include "engine/math/Color.h"

namespace Game
{
class TaskVisual;
class TaskWrapper;

// The icon of a level's task. CreateVisual is defined with the battle scene.
class TaskVisualIdWrapper : public VisualIdWrapper
{
public:
    DESCRIBED(TaskVisualIdWrapper);

    Engine::Template<TaskVisual> VisualTemplate;
    Engine::Lazy<Engine::Sprite> Sprite;
    Engine::Color Color;

    TaskVisual& CreateVisual(TaskWrapper& taskWrapper) const;
};
}
