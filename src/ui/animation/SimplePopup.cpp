/*
 * Plays a popup as one sequence of scale tweens on its own object, which is active only while the
 * sequence runs. The shown flag is set at the start and cleared on completion, and guards both
 * ways of showing it.
 */
#include "ui/animation/SimplePopup.h"

#include "engine/assets/ContentFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Label.h"

namespace Game
{
using namespace Engine;

DESCRIBE(SimplePopup)
{
    BASE(Component);
    FIELDS(_text);
}

DESCRIBE(MaskedSimplePopup)
{
    BASE(SimplePopup);
    FIELDS(_renderer);
}

void SimplePopup::Show()
{
    if (std::exchange(_shown, true))
        return;

    using Tweens::Axis;
    constexpr float folded = 0.01f;
    _animation.Stop();
    Owner().SetActive(true);
    Owner().SetLocalScale({folded, folded, 1});
    // Opens in height, then in width, and folds in the same order, 1.7 seconds in all.
    _animation = Sequence(*this)
                     .Append(Tweens::Scale(Owner(), Axis::Y, 1, 0.15f))
                     .Append(Tweens::Scale(Owner(), Axis::X, 1, 0.2f))
                     .AppendPause(1)
                     .Append(Tweens::Scale(Owner(), Axis::Y, folded, 0.2f))
                     .Append(Tweens::Scale(Owner(), Axis::X, folded, 0.15f));
    _animation.OnComplete([this] {
        _shown = false;
        Owner().SetActive(false);
    });
}

void SimplePopup::Show(std::string text)
{
    // Tested before the text is written, so a popup that is up keeps its words.
    if (_shown)
        return;
    _text->Text = std::move(text);
    Show();
}

void MaskedSimplePopup::Setup()
{
    SimplePopup::Setup();
    if (_renderer)
        _renderer->Masked = true;
}
}
