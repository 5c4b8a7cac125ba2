/*
 * Lists the button reference as a content field of the class.
 */
#include "ui/controls/BaseCustomButton.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
DESCRIBE(BaseCustomButton)
{
    BASE(Engine::Component);
    FIELDS(button);
}
}
