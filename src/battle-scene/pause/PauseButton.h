#pragma once

#include "engine/scene/Component.h"
#include "ui/Refs.h"

namespace Engine
{
class Button;
}

namespace Game
{
// Opens the pause panel. It slides in from the edge of the screen for the length of a battle.
class PauseButton : public Engine::Component
{
public:
    DESCRIBED(PauseButton);

    void SetVisible(bool visible, bool instant);
    void Show() { SetVisible(true, false); }
    void Hide() { SetVisible(false, false); }
    void SetPause();

private:
    void Wake() override;

    Engine::AssetRef<PauseButtonRef> _ref;
    Engine::AssetRef<PausePanelRef> _pausePanelRef;
    Engine::Ref<Engine::Button> _button;
    // Local x.
    float _hidePos = 0;
    float _showPos = 0;
};
}
