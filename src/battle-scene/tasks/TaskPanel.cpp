#include "battle-scene/tasks/TaskPanel.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(TaskPanel)
{
    BASE(Engine::Component);
    FIELDS(_ref, _taskRoot);
}
}
