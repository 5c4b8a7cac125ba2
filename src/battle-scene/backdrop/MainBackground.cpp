/*
 * Fades the backdrop by blending a second texture over the first in the renderer's own material.
 * CrossFadeTo loads the new picture into the second slot and animates _Cross from 0 to 1;
 * OnCrossComplete then moves the picture to the main slot and turns the blending off. An instant
 * change goes straight to that last step.
 */
#include "battle-scene/backdrop/MainBackground.h"

#include "battle-scene/backdrop/ShaderProperties.h"
#include "data-assets/visuals/BackgroundVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"

namespace Game
{
using namespace Engine;

DESCRIBE(MainBackground)
{
    BASE(Component);
    FIELDS(_meshRenderer);
}

void MainBackground::CrossFadeTo(const BackgroundVisualIdWrapper& backgroundData, bool instant)
{
    // Must come before _backgroundData changes: finishing the old fade runs OnCrossComplete, which
    // reads that pointer and has to find the old picture there.
    _anim.Stop(true);
    // Not owned, and read again when the fade ends, so the backdrop data must outlive the fade.
    _backgroundData = &backgroundData;
    if (instant)
        return OnCrossComplete();

    Material& material = _meshRenderer->OwnMaterial();
    material.SetKeyword(ShaderProperties::CROSS_ENABLED, true);
    material.Properties.SetTexture(ShaderProperties::_SecondTex, backgroundData.MainBackgroundTexture.Get());
    material.Properties.SetVector(ShaderProperties::_SecondTex_ST,
                                  ShaderProperties::ToScaleOffset(backgroundData.BackgroundScaleOffset));
    // Starts the blend at 0 at once, without waiting for the tween's first step.
    OnCrossUpdate(0);
    _anim = Tweens::Value(*this, 0.f, 1.f, 1, [this](float value) { OnCrossUpdate(value); });
    _anim.OnComplete([this] { OnCrossComplete(); });
}

void MainBackground::OnCrossUpdate(float value)
{
    _meshRenderer->OwnMaterial().Properties.SetFloat(ShaderProperties::_Cross, value);
}

void MainBackground::OnCrossComplete()
{
    Material& material = _meshRenderer->OwnMaterial();
    material.Properties.SetTexture(ShaderProperties::_MainTex, _backgroundData->MainBackgroundTexture.Get());
    material.Properties.SetVector(ShaderProperties::_MainTex_ST,
                                  ShaderProperties::ToScaleOffset(_backgroundData->BackgroundScaleOffset));
    // The main slot now holds the new picture, so the blend can return to 0, ready for the next
    // fade.
    OnCrossUpdate(0);
    material.SetKeyword(ShaderProperties::CROSS_ENABLED, false);
}
}
