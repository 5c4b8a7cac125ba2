/*
 * Shows how far a weapon's ability has charged, with the picture of the piece it will make.
 * SetAbility stops the handler of the last ability and gets one that fits the type of the new one.
 * The handler listens to the ability and turns its progress into calls on the progress bar, until
 * Stop unsubscribes it and hides the visual. Handler and visual share the bar, the area icon and
 * _isAbilityHide, which keeps the bar out of sight whatever the progress.
 */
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

// Charges towards a piece, whose picture it shows over the turret.
class WeaponAbilityVisual::ShapeSpawnAbilityHandler : public AbilityHandler
{
public:
    ShapeSpawnAbilityHandler(WeaponAbilityVisual& visual, ShapeSpawnAbility& ability)
        : AbilityHandler(visual), _ability(ability), _abilityLife(ability.LifeToken()),
          _onProgressEndCallback([&visual] { visual.SetActiveProgressBar(false); })
    {
        // Owned by the visual, so that no event reaches a handler that went with it.
        _subscription = _ability.Event.Subscribe(
            &visual, [this](const ShapeSpawnAbility::ShapeAbilitiEventArgs& args) { OnAbilityEvent(args); });
        // Instant, so that a charge already under way appears at its present value and does not
        // count up from nothing.
        UpdateProgress(_ability.Progress(), true);
        if (const auto* config = _ability.Config(); config && config->SpawnShape)
            visual.ShowShape(*config->SpawnShape);
        visual.Owner().SetActive(true);
    }

    void Stop() override
    {
        // _ability is a bare reference, and the ability may be gone by now; the expired token
        // tells so without touching it.
        if (!_abilityLife.expired())
            _ability.Event.Unsubscribe(_subscription);
        // ShowShape makes this icon anew for a shape that has an area, so the old one must not
        // stay for the next ability.
        if (_visual._areaIcon)
            _visual._areaIcon->Destroy();
        _visual.Owner().SetActive(false);
    }

private:
    void OnAbilityEvent(const ShapeSpawnAbility::ShapeAbilitiEventArgs& args)
    {
        // Other kinds of event give a null pointer here and are ignored.
        if (const auto* change = dynamic_cast<const ShapeSpawnAbility::ProgressChangedArgs*>(&args))
            UpdateProgress(change->NewProgress, false);
    }

    // A change that is still under way ends first, and its end hides the ring; so a change that follows closely is
    // shown only after that. One set at once hides the ring at once.
    void UpdateProgress(float newProgress, bool instant)
    {
        const bool draws = !_visual._isAbilityHide;
        if (draws && !instant)
            _visual._progressBar->SetProgress(newProgress, false, _onProgressEndCallback);
        // Stands between the two calls because SetProgress can run the callback that hides the
        // bar. For an animated change to 0.4, the bar is shown after the callback of an earlier
        // change; for an instant one, it is shown first and the callback has the last word.
        // Progress 0 hides it either way.
        _visual.SetActiveProgressBar(newProgress != 0);
        if (draws && instant)
            _visual._progressBar->SetProgress(newProgress, true, _onProgressEndCallback);
    }

    ShapeSpawnAbility& _ability;
    std::weak_ptr<const void> _abilityLife;
    // Captures the visual and not the handler, so a late call does not reach into a handler that
    // has been replaced.
    std::function<void()> _onProgressEndCallback;
    Utility::EventToken _subscription = 0;
};

// Picks the handler by the ability's runtime type. A new kind of ability needs a branch here, or
// SetAbility throws.
std::unique_ptr<WeaponAbilityVisual::AbilityHandler> WeaponAbilityVisual::AbilityHandler::GetHandler(
    WeaponAbilityVisual& visual, GameEngine::WeaponAbility& ability)
{
    if (auto* shapeSpawn = dynamic_cast<ShapeSpawnAbility*>(&ability))
        return std::make_unique<ShapeSpawnAbilityHandler>(visual, *shapeSpawn);
    throw Utility::InvalidOperationException("Unsupported ability type " + GameEngine::ClassName(typeid(ability)));
}

void WeaponAbilityVisual::SetAbility(GameEngine::WeaponAbility* ability)
{
    // The old handler is stopped and freed before the new one is made. The other way round, its
    // Stop would switch off the visual that the new one had just switched on. With a null ability,
    // the visual simply stays off.
    if (const auto handler = std::exchange(_abilityHandler, nullptr))
        handler->Stop();
    if (ability)
        _abilityHandler = AbilityHandler::GetHandler(*this, *ability);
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
    // The box takes the size and pivot of the sprite, so pieces of different shapes keep their
    // proportions.
    fill.GetBox().SetSize(look->Sprite->Size);
    fill.GetBox().SetPivot(look->Sprite->Pivot);

    Image& overlay = _progressBar->Overlay();
    // Half as large again as the picture: a sprite 80 wide gets an overlay 120 wide.
    overlay.GetBox().SetSize(1.5f * look->Sprite->Size);
    overlay.Owner().SetOffset({look->VisualCenterOffset, 0});

    // Only bombs and converters act on an area, and the icon also needs pictures for it. A shape
    // that is both shows the area of the bomb.
    if (!look->AreaVisualData || !(shape.IsBomb || shape.IsConverter))
        return;
    _areaIcon = SceneObject::Create("Area", &_progressBar->Additional());
    Image& area = _areaIcon->Add<Image>();
    area.KeepAspect = true;
    area.Color = look->AreaVisualData->GetColor(resource);
    area.Sprite = look->AreaVisualData->GetSprite((shape.IsBomb ? shape.BombAreaInfo : shape.ConverterAreaInfo).Type);
}
}
