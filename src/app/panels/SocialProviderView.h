#pragma once

#include "app/session/ExternalPlatform.h"
#include "engine/scene/Component.h"
#include "ui/localization/Localization.h"

namespace Game
{
// One platform's row on the account panel: a button that links or unlinks it.
class SocialProviderView : public Engine::Component
{
public:
    DESCRIBED(SocialProviderView);

    struct State
    {
        DESCRIBED(State);

        LocalizedText TextLocal;
        Engine::Lazy<Engine::Sprite> Sprite;
    };

    // With the row's place in the world.
    Utility::Event<SocialProviderView&, Engine::Vector3> Clicked;

    Game::ExternalPlatform ExternalPlatform() const { return _externalPlatform; }
    bool Linked() const { return _linked; }
    void SetState(bool linked, bool available, bool interactable, bool debug);

private:
    void Wake() override;

    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Label> _text;
    Game::ExternalPlatform _externalPlatform = Game::ExternalPlatform::Credentials;
    // Marks a linked platform that this device cannot use.
    Engine::Ref<Engine::SceneObject> _debugHint;
    State _linkedState;
    State _unlinkedState;
    bool _linked = false;
};
}
