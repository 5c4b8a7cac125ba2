#include "battle-scene/tasks/TaskPanel.h"

#include "battle-scene/tasks/MovesLeft.h"
#include "engine/assets/ContentFields.h"
#include "model/battle/core/Core.h"
#include "model/battle/enemies/Level.h"

#include <algorithm>

namespace Game
{
DESCRIBE(TaskPanel)
{
    BASE(Engine::Component);
    FIELDS(_ref, _taskRoot, _movesTemplate);
}

void TaskPanel::Follow(GameEngine::Core& core)
{
    _core = &core;
}

// The level is known only once the battle has started, and the battle ends without a word to the panel, so look.
void TaskPanel::Update()
{
    const GameEngine::Core* core = _core.Get();
    const GameEngine::Level* level = core ? core->Level : nullptr;
    const std::optional<int> limit = level && level->Config ? level->Config->MovesLimit : std::nullopt;
    if (!limit || !_movesTemplate)
    {
        if (_moves)
            _moves->Owner().Destroy();
        _moves = nullptr;
        return;
    }
    if (!_moves)
    {
        _moves = _movesTemplate.Instantiate(&Owner());
        _moves->Owner().SetSiblingIndex(0);
    }
    _moves->Show(std::max(0, *limit - core->MoveCount));
}
}
