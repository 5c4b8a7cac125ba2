/*
 * Describes messagesTr as a field of the component and adds no behaviour.
 */
#include "ui/panels/ChatMessagePanel.h"

#include "engine/assets/ContentFields.h"

namespace Game
{
using namespace Engine;

DESCRIBE(ChatMessagePanel)
{
    BASE(Component);
    FIELDS(messagesTr);
}
}
