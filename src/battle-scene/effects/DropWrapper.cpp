/*
 * Fills a label from a drop, places it in the flat world over the wrapper of the drop's source,
 * and plays one sequence that ends by destroying the label's object.
 */
#include "battle-scene/effects/DropWrapper.h"

#include "battle-scene/cameras/CameraData.h"
#include "battle-scene/entity/BaseEntityWrapper.h"
#include "data-assets/visuals/EnemyVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/platform/Screen.h"
#include "engine/tween/Tweens.h"
#include "model/battle/enemies/Drop.h"
#include "utility/text/Format.h"

namespace Game
{
using namespace Engine;

namespace
{
constexpr float Rise = 100 / Screen::PixelsPerUnit;
}

DESCRIBE(DropWrapper)
{
    BASE(Component);
    FIELDS(_spriteRenderer, _amountText, _cameraData);
}

void DropWrapper::Init(const GameEngine::Drop& drop, const DropVisualIdWrapper& visual)
{
    const BaseEntityWrapper* source = BaseEntityExtensions::GetWrapper(drop.Source);
    // Without a wrapper for the source there is no place to show the label, so it goes before
    // anything is set.
    if (!source)
        return Owner().Destroy();

    _spriteRenderer->Sprite = visual.Sprite;
    _spriteRenderer->Color = visual.Tint;
    _spriteRenderer->Owner().SetLocalScale(Vector3(visual.Scale));
    _amountText->Text = Utility::Format("×{0:N0}", drop.Amount);
    Owner().SetLocalPosition(_cameraData->Transform3DTo2DScreen(source->Owner().LocalPosition()));

    // The rise runs from 0 to 1 and both fades from 0.5 to 1, so all three end together.
    Sequence(*this)
        .Append(Tweens::MoveBy(Owner(), {0, Rise, 0}, 1))
        .Insert(0.5f, Tweens::Fade(*_spriteRenderer, 0, 0.5f))
        .Insert(0.5f, Tweens::Fade(*_amountText, 0, 0.5f))
        .OnComplete([this] { Owner().Destroy(); });
}
}
