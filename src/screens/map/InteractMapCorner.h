#pragma once

#include "engine/assets/Lazy.h"
#include "engine/scene/Component.h"
#include "ui/Fwd.h"

namespace Game
{
class SimplePopup;

// A button in a corner of the map. It glows when it is ready, and otherwise shows a timer.
class InteractMapCorner : public Engine::Component
{
public:
    DESCRIBED(InteractMapCorner);

    Engine::Ref<SimplePopup> popUp;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Label> timer;

    // Makes it not ready. The picture and the timer stay as they were authored.
    void Init() { SetReady(false); }
    // Acts only on a change. Without a sprite the picture stays.
    void SetData(bool isActive, Engine::Lazy<Engine::Sprite> sprite);

private:
    void SetReady(bool isActive);

    bool _isActive = false;
    Engine::Ref<Engine::Image> cornerGlow;
    Engine::Ref<Engine::Image> adsIcon;
    Engine::Ref<Engine::Image> buttonImage;
};
}
