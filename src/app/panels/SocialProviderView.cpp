/*
 * Draws one row from the flags SetState is given and passes its button's clicks on through its own
 * event, without linking or unlinking anything itself.
 */
#include "app/panels/SocialProviderView.h"

#include "engine/assets/ContentFields.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

namespace Game
{
DESCRIBE(SocialProviderView::State)
{
    FIELDS(TextLocal, Sprite);
}

DESCRIBE(SocialProviderView)
{
    BASE(Engine::Component);
    FIELDS(_button, _image, _text, _externalPlatform, _debugHint, _linkedState, _unlinkedState);
}

void SocialProviderView::Wake()
{
    _button->Clicked.Subscribe(this, [this] { Clicked(*this, Owner().Position()); });
}

void SocialProviderView::SetState(bool linked, bool available, bool interactable, bool debug)
{
    _linked = linked;
    Owner().SetActive(available);
    _button->SetInteractable(interactable);
    _debugHint->SetActive(debug);
    // Only the linked flag picks the look; an unavailable row is filled in as well, though hidden.
    const State& look = linked ? _linkedState : _unlinkedState;
    _image->Sprite = look.Sprite;
    _text->Text = look.TextLocal.Value();
}
}
