#pragma once

#include "engine/scene/Component.h"

namespace Game
{
// Holds the bubbles of a chat in the story.
class ChatMessagePanel : public Engine::Component
{
public:
    DESCRIBED(ChatMessagePanel);

    Engine::Ref<Engine::SceneObject> messagesTr;
};
}
