#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine
{
class Label;
}

namespace Game
{
// The chip that says how many paths a level with a move limit still allows. The task panel puts it before the
// tasks and takes it away with them.
class MovesLeft : public Engine::Component
{
public:
    DESCRIBED(MovesLeft);

    void Show(int left);

private:
    Engine::Ref<Engine::Label> _countText;
    // From this many moves down, the count warns.
    int _warnAt = 5;
    Engine::Color _warnColor{1, 0.28f, 0.34f, 1};

    std::optional<Engine::Color> _restColor;
    int _shown = -1;
};
}
