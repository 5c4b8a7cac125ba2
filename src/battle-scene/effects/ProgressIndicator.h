#pragma once

#include "battle-scene/effects/UIIndicator.h"
#include "data-assets/base/WindowedDataAsset.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"

namespace Game
{
class EntityProgressIndicatorData : public Utility::SceneKit::WindowedDataAsset
{
public:
    DESCRIBED(EntityProgressIndicatorData);

    // From an enemy's distance to how far below it the bar hangs.
    Engine::Curve ShiftDistanse;
    // How far above the enemy in space the bar is put before that shift, so that it keeps clear of a large hull as
    // it comes closer.
    float Lift = 0;

    float GetBarDistanse(float distance) const { return ShiftDistanse.Evaluate(distance); }
};

// The strength bar of an enemy. It shows once the enemy is hurt, for as long as that is well in front of the ship.
class ProgressIndicator : public UIIndicator
{
public:
    DESCRIBED(ProgressIndicator);

    Engine::AssetRef<EntityProgressIndicatorData> IndicatorData;

    void UpdateValues(float current, float max, bool instant);
    void SetVisible(bool visible, bool instant) override;
    void SetPosition(Engine::Vector3 entityPos, float distance) override;
    void UpdateVisibility() { SetVisible(isShouldVisible(), false); }
    bool isShouldVisible() const { return _hpVisibility && _distanceVisibility && _zVisibility; }

private:
    void Wake() override;
    void ShowProgress(float progress);

    Engine::Ref<Engine::SpriteRenderer> _track;
    float _invisibleDistanse = 0;
    float _progress = 0;
    Engine::Tween _progressAnim;
    bool _hpVisibility = false;
    bool _distanceVisibility = false;
    bool _zVisibility = false;
};
}
