#pragma once

#include "engine/scene/Component.h"
#include "ui/Fwd.h"

namespace Engine
{
class Column;
}

namespace Game
{
// The parts of a hint's panel, which the hint speaker fills.
class TutorialMessagePanel : public Engine::Component
{
public:
    DESCRIBED(TutorialMessagePanel);

    Engine::Ref<Engine::SceneObject> imageBlockGo;
    Engine::Ref<Engine::SceneObject> messagesTr;
    Engine::Ref<Engine::SceneObject> messagePanelTr;
    Engine::Ref<Engine::Box> backGroundRtr;
    Engine::Ref<Engine::Column> textBlockLayoutGroup;
    Engine::Ref<Engine::Image> contextImage;
    Engine::Ref<Engine::Image> buttonImage;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Label> buttonText;

    void SwitchActive(bool isActive) { Owner().SetActive(isActive); }
    void RemoveAllButtonListeners();
    void ResetPanel();
    // The background reaches from below the text block to just above its newest bubble.
    void FitBackground(float bubbleHeight);
};
}
