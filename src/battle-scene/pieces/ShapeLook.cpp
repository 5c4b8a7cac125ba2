// How a piece looks: its picture, and how it answers the path that is being drawn.

#include "battle-scene/pieces/ShapeData.h"
#include "battle-scene/pieces/ShapeWrapper.h"
#include "data-assets/visuals/AreadVisualData.h"
#include "data-assets/visuals/ShapeVisualIdWrapper.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "model/battle/board/Board.h"
#include "model/battle/board/MatchingRules.h"
#include "model/battle/core/Core.h"
#include "scene-toolkit/animations/SpriteAnimation.h"
#include "utility/Log.h"

namespace Game
{
using namespace Engine;
using namespace GameEngine;
using enum MatchPath::MatchEventType;

// Only a converter or bomb rotation modifier brings a full redraw here. A modifier that merely
// changes the highlight shows up at the next UpdateVisualState.
void ShapeWrapper::OnModifierEvent(const ModifierArgs& args)
{
    if (ConvertModifier::Is(*args.Modifier) || RotateBombModifier::Is(*args.Modifier))
        UpdateVisual();
}

void ShapeWrapper::OnMatchEvent(IEventSender* sender, const MatchPath::MatchEventArgs& args)
{
    // Availability depends on the path being drawn, so an event from another kind of sender is
    // left alone. Entity and its cell are tested because the view can outlive the model's hold on
    // the piece. Only a piece in a main cell has a place that can be compared with the path's
    // cells.
    const auto* path = dynamic_cast<const MatchPath*>(sender);
    if (!path || !Entity || !Entity->Cell || Entity->Cell->CellType != CellType::Main)
        return;

    const std::vector<Utility::int2>& cells = path->Path();
    const Utility::int2 pos = Entity->Cell->MainPos();
    switch (args.EventType)
    {
    // Only the piece at the path's end when the event arrives swells, whether the path grows or
    // steps back.
    case AfterStart:
    case AfterAdd:
    case BeforeBack:
        if (!cells.empty() && cells.back() == pos)
            Bubble();
        break;
    case BeforeClear:
        // A cleared path makes all of its pieces swell, not just the last.
        if (std::ranges::find(cells, pos) != cells.end())
            Bubble();
        break;
    // From here the availability is held by Data->AvailabilityLockType, and OnChainState lets go
    // of it when the replay reaches Complete. The flag is set before the update below, so that
    // update already obeys it.
    case AfterApply: _useLastAvailability = true; break;
    default: break;
    }
    UpdateVisualState(path, &args);
}

// Sets the undimmed base look. Dimming and the highlight come on top in UpdateVisualState, which
// is why OnStarted calls the two in that order.
void ShapeWrapper::UpdateVisual()
{
    const Shape& shape = *Entity;
    VisualWrapper = VisualIdExtensions::Get<ShapeVisualIdWrapper>(shape.VisualId());
    if (!VisualWrapper)
    {
        Utility::Log::E(shape.ToString() + " has no visual " + shape.VisualId().ToString());
        return;
    }

    const ResourceId resource = shape.ResourceValue().ResourceId;
    _mainColor = VisualWrapper->GetColor(resource);
    _background->Color = _mainColor;
    _background->Sprite = VisualWrapper->GetSprite(shape.Cell ? shape.Cell->CellType : CellType::Main);

    _areaModule->SetEnabled(ShowsArea());
    if (!ShowsArea())
        return;
    // A config that is both a bomb and a converter shows its bomb area.
    const AreaInfo area = shape.Config->IsBomb ? shape.BombAreaInfo() : shape.Config->ConverterAreaInfo;
    _areaColor = VisualWrapper->AreaVisualData->GetColor(resource);
    _areaModule->Color = _areaColor;
    _areaModule->Sprite = VisualWrapper->AreaVisualData->GetSprite(area.Type);
}

void ShapeWrapper::UpdateVisualState(const MatchPath* path, const MatchPath::MatchEventArgs* args)
{
    // The old value is read inside CalculateAvailability before it is overwritten, so under
    // LockCurrent it simply carries over from call to call.
    _lastAvailability = CalculateAvailability(path, args);
    const float alpha = _lastAvailability ? 1 : Data->UnavailableAlpha;

    if (VisualWrapper && Entity->Cell)
    {
        const bool lit = VisualWrapper->Highlight && IsHighlighted();
        _background->Sprite = lit ? VisualWrapper->Highlight : VisualWrapper->GetSprite(Entity->Cell->CellType);
    }
    _areaModule->SetEnabled(ShowsArea());
    // The factor is applied to the stored base colour, not to the colour on screen, so repeated
    // calls don't fade the piece further: a base alpha of 0.8 with a factor of 0.5 gives 0.4 each
    // time.
    _background->Color = _mainColor.WithAlpha(_mainColor.A * alpha);
    _areaModule->Color = _areaColor.WithAlpha(_areaColor.A * alpha);
}

// The order of the tests is the rule: a finished game outranks the lock, and the lock outranks
// AlwaysAvailable and the path.
bool ShapeWrapper::CalculateAvailability(const MatchPath* path, const MatchPath::MatchEventArgs* args) const
{
    const Shape& shape = *Entity;
    if (shape.Core->GameEnded)
        return false;
    if (_useLastAvailability && Data->AvailabilityLockType == AvailabilityLockType::ForceUnavailable)
        return false;
    if (_useLastAvailability && Data->AvailabilityLockType == AvailabilityLockType::LockCurrent)
        return _lastAvailability;
    if (!path || !args || shape.Config->AlwaysAvailable || !path->Started() || args->EventType == BeforeClear)
        return true;
    // A piece with a MatchModifier stays available even where the matching rules would not let the
    // path go on with it.
    return shape.HasModifier<MatchModifier>() || MatchingRules::CanContinueMatchWith(path->Board(), shape);
}

bool ShapeWrapper::IsHighlighted() const
{
    return Entity->HasModifier<MatchModifier>() ||
           (!Entity->Config->IgnoreNearActions && Entity->HasModifier<INearModifier>());
}

bool ShapeWrapper::ShowsArea() const
{
    // UpdateVisual reads AreaVisualData without a check of its own once this returns true.
    return VisualWrapper && VisualWrapper->AreaVisualData && (Entity->Config->IsBomb || Entity->Config->IsConverter);
}

void ShapeWrapper::Bubble()
{
    // The swell is reckoned from the current scale, so an earlier one must end first; otherwise a
    // half-swollen size would become the new resting size. The two yoyo loops go out and back, for
    // example 1 to 1.2 to 1.
    Tween::StopAll(_dynamic.Get(), true);
    Tweens::Scale(*_dynamic, _dynamic->LocalScale() + Data->BubbleScale, Data->BubbleLenght)
        .SetLoops(2, LoopKind::Yoyo);
}

void ShapeWrapper::PlayAnimation(const PosData& posData, AssetRef<Animation> animation) const
{
    if (!animation)
        return;
    auto& player = _shapeEffectTemplate.Instantiate();
    posData.Place(player.Owner());
    player.Animation = animation;
    player.Play(true);
}
}
