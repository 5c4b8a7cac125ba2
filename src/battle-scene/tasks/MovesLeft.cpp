/*
 * Writes the count of moves left and picks its colour, touching the label only when the number
 * changes.
 */
#include "battle-scene/tasks/MovesLeft.h"

#include "engine/assets/ContentFields.h"
#include "engine/widgets/Label.h"

#include <string>
#include <utility>

namespace Game
{
DESCRIBE(MovesLeft)
{
    BASE(Engine::Component);
    FIELDS(_countText, _warnAt, _warnColor);
}

void MovesLeft::Show(int left)
{
    if (std::exchange(_shown, left) == left)
        return;
    // Taken once, before the first write can put the warning colour in its place. With _warnAt at
    // 5, a count of 5 warns and 6 does not.
    if (!_restColor)
        _restColor = _countText->Color;
    _countText->Text = std::to_string(left);
    _countText->Color = left <= _warnAt ? _warnColor : *_restColor;
}
}
