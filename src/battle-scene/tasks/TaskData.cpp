/*
 * Lists the fields of TaskData that content can set, on top of those of BaseEntityData.
 */
#include "battle-scene/tasks/TaskData.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(TaskData)
{
    BASE(BaseEntityData);
    FIELDS(_wrapperTemplate, TaskPanelRef, DestroySpriteEnabled, BubbleSize, BubbleDuration, BubbleVibratto);
}
}
