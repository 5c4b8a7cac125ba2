/*
 * Lets content fill the template, sprite and colour of a task's look.
 */
#include "data-assets/visuals/TaskVisualIdWrapper.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(TaskVisualIdWrapper)
{
    BASE(VisualIdWrapper);
    FIELDS(VisualTemplate, Sprite, Color);
}
}
