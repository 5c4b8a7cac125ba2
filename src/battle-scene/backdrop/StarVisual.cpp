/*
 * Applies a backdrop's star settings. Sprite and corona change at once, then the object's scale is
 * set or tweened to its new size.
 */
#include "battle-scene/backdrop/StarVisual.h"

#include "data-assets/visuals/BackgroundVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"

namespace Game
{
using namespace Engine;

DESCRIBE(StarVisual)
{
    BASE(Component);
    FIELDS(_mainParticleSystem, _spriteRenderer);
}

void StarVisual::CrossFadeTo(const BackgroundVisualIdWrapper& data, bool instant)
{
    _anim.Stop(true);
    SetStarData(data);
    const float size = data.StarEnabled ? data.StarScale : 0;
    if (instant)
        Owner().SetLocalScale(Vector3(size));
    else
        _anim = Tweens::Scale(Owner(), size, 1);
}

void StarVisual::SetStarData(const BackgroundVisualIdWrapper& data)
{
    // A star that is switched off keeps its old sprite, so there is still a picture while it
    // shrinks to 0.
    if (data.StarEnabled)
        _spriteRenderer->Sprite = data.StarSprite;

    ParticleSystem& corona = *_mainParticleSystem;
    if (!data.StarCoronaEnabled)
    {
        corona.Stop();
        corona.Clear();
        // The corona's last scale and colours stay until one is enabled again.
        return;
    }
    corona.Play();
    corona.Owner().SetLocalScale(Vector3(data.StarCoronaScale));
    corona.StartColor = data.StarCoronaColor;
    corona.ColorOverLifetime = data.StarCoronaGradient;
}
}
