#include "battle-scene/weapons/WeaponAbilityVisual.h"

#include "battle-scene/ship/CircleProgressBar.h"
#include "battle-scene/weapons/WeaponVisual.h"
#include "data-assets/visuals/ShapeVisualIdWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Box.h"
#include "engine/widgets/Image.h"
#include "model/battle/core/BaseEntity.h"
#include "model/battle/shapes/ShapeConfig.h"
#include "model/battle/ship/WeaponAbilityConfig.h"

namespace Game
{
using namespace Engine;
using GameEngine::ShapeSpawnAbility;

DESCRIBE(WeaponAbilityVisual)
{
    BASE(Component);
    FIELDS(_progressBar);
}

void WeaponAbilityVisual::Init(Game::WeaponVisual& weaponVisual)
{
    WeaponVisual = weaponVisual;
}

void WeaponAbilityVisual::SetActiveProgressBar(bool isActive)
{
    _progressBar->Owner().SetActive(isActive && !_isAbilityHide);
}

void WeaponAbilityVisual::SetAbility(GameEngine::WeaponAbility* ability)
{
    Stop();
    if (!ability)
        return;
    _ability = dynamic_cast<ShapeSpawnAbility*>(ability);
    if (!_ability)
        throw Utility::InvalidOperationException("Unsupported ability type " + GameEngine::ClassName(typeid(*ability)));

    _abilityLife = _ability->LifeToken();
    _ability->Event.Subscribe(this, &WeaponAbilityVisual::OnAbilityEvent);
    UpdateProgress(_ability->Progress(), true);
    if (const auto* config = _ability->Config(); config && config->SpawnShape)
        ShowShape(*config->SpawnShape);
    Owner().SetActive(true);
}

void WeaponAbilityVisual::Stop()
{
    if (!std::exchange(_abilityLife, {}).expired())
        _ability->Event.Unsubscribe(this, &WeaponAbilityVisual::OnAbilityEvent);
    if (_areaIcon)
        _areaIcon->Destroy();
    Owner().SetActive(false);
}

void WeaponAbilityVisual::ShowShape(const GameEngine::ShapeConfig& shape)
{
    const auto* look = Utility::SceneKit::UIDObjectBase::Find<ShapeVisualIdWrapper>(shape.GetVisualId());
    if (!look)
        return;

    const GameEngine::ResourceId resource = shape.ResourceValue.ResourceId;
    Image& fill = _progressBar->Fill();
    fill.Sprite = look->Sprite;
    fill.Color = look->GetColor(resource);
    fill.GetBox().SetSize(look->Sprite->Size);
    fill.GetBox().SetPivot(look->Sprite->Pivot);

    Image& overlay = _progressBar->Overlay();
    overlay.GetBox().SetSize(1.5f * look->Sprite->Size);
    overlay.Owner().SetOffset({look->VisualCenterOffset, 0});

    if (!look->AreaVisualData || !(shape.IsBomb || shape.IsConverter))
        return;
    _areaIcon = SceneObject::Create("Area", &_progressBar->Additional());
    Image& area = _areaIcon->Add<Image>();
    area.KeepAspect = true;
    area.Color = look->AreaVisualData->GetColor(resource);
    area.Sprite = look->AreaVisualData->GetSprite((shape.IsBomb ? shape.BombAreaInfo : shape.ConverterAreaInfo).Type);
}

void WeaponAbilityVisual::OnAbilityEvent(const ShapeSpawnAbility::ShapeAbilitiEventArgs& args)
{
    if (const auto* change = dynamic_cast<const ShapeSpawnAbility::ProgressChangedArgs*>(&args))
        UpdateProgress(change->NewProgress, false);
}

void WeaponAbilityVisual::UpdateProgress(float newProgress, bool instant)
{
    SetActiveProgressBar(newProgress != 0);
    if (!_isAbilityHide)
        _progressBar->SetProgress(newProgress, instant, [this] { SetActiveProgressBar(false); });
}
}
