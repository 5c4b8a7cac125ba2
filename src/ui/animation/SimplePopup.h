#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "ui/Fwd.h"

namespace Game
{
// A short note that unfolds, stays for a second and folds away. While it is up, showing it again is ignored.
class SimplePopup : public Engine::Component
{
public:
    DESCRIBED(SimplePopup);

    void Show();
    void Show(std::string text);

protected:
    virtual void Setup() { Owner().SetActive(false); }

private:
    void Wake() override { Setup(); }

    Engine::Ref<Engine::Label> _text;
    Engine::Sequence _animation;
    bool _shown = false;
};

// One whose sprite shows only inside a mask.
class MaskedSimplePopup : public SimplePopup
{
public:
    DESCRIBED(MaskedSimplePopup);

private:
    void Setup() override;

    Engine::Ref<Engine::SpriteRenderer> _renderer;
};
}
