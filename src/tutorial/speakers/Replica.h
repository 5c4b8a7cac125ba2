#pragma once

#include "engine/scene/Component.h"
#include "ui/Fwd.h"

namespace Game
{
// The bubble of one line. The newest carries the speaker's name and a glow; the one before it, a separator.
class Replica : public Engine::Component
{
public:
    DESCRIBED(Replica);

    void Init();
    // Without a name it looks like an older bubble.
    void SetData(std::string message, std::string name);
    void SwitchActive(bool isActive);
    void SetTextTransparent(float alpha);

private:
    Engine::Ref<Engine::Image> _glowImage; // optional
    Engine::Ref<Engine::Label> _split;
    Engine::Ref<Engine::Label> _personName;
    Engine::Ref<Engine::Label> _message;
};
}
