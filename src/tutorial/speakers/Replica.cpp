/*
 * Switches a bubble between its two looks: SwitchActive shows either the name and glow or the
 * separator, and SetData picks the look by whether a name was given.
 */
#include "tutorial/speakers/Replica.h"

#include "engine/assets/ContentFields.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace Game
{
DESCRIBE(Replica)
{
    BASE(Engine::Component);
    FIELDS(_glowImage, _split, _personName, _message);
}

void Replica::Init()
{
    _personName->Owner().SetActive(false);
}

void Replica::SetData(std::string message, std::string name)
{
    _message->SetText(std::move(message));
    SwitchActive(!name.empty());
    _personName->SetText(std::move(name));
}

void Replica::SwitchActive(bool isActive)
{
    _personName->Owner().SetActive(isActive);
    if (_glowImage)
        _glowImage->Owner().SetActive(isActive);
    _split->Owner().SetActive(!isActive);
}

void Replica::SetTextTransparent(float alpha)
{
    // Fades the message alone; the name and the separator keep their own alpha.
    _message->Color.A = alpha;
}
}
