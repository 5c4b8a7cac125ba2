/*
 * Gives panels a default behaviour and the animations from which subclasses build SetVisible. The
 * canvas fade and the slide stop the tweens running on their target, then jump or animate to the
 * value that PanelData holds for the wanted state, and call back at the end. Navigator resolves
 * the manager through its reference asset on each call.
 */
#include "ui/panels/BasePanel.h"

#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Widget.h"
#include "ui/animation/RendererGroup.h"
#include "utility/ScopedFlag.h"

namespace Game
{
using namespace Engine;

namespace
{
constexpr float Moment = 0.001f;
}

DESCRIBE(BasePanel)
{
    BASE(Component);
    FIELDS(_panelData, _navigationManagerRef, HudDisplayType);
}

NavigationManager& BasePanel::Navigator() const
{
    return *_navigationManagerRef->Value;
}

Task<> BasePanel::SetVisible(bool, Callback, bool instant)
{
    // The callback is not used here, so SwitchObject calls its own before it comes here.
    return instant ? Task<>() : Delay(Moment);
}

Task<> BasePanel::SwitchObject(bool visible, Callback callback, bool instant)
{
    Owner().SetActive(visible);
    if (callback)
        callback();
    // Named with its class on purpose: a virtual call would reach the subclass's SetVisible, which
    // may itself be built on SwitchObject, and never end.
    return BasePanel::SetVisible(visible, {}, instant);
}

void BasePanel::RebuildPanel()
{
    // Previous panels can form a circle.
    if (_isRebuilding)
        return;
    // If A and B are each other's previous panel, the calls go A, B, A and stop there, since A's
    // flag is still set.
    const Utility::ScopedFlag rebuilding(_isRebuilding);
    if (PreviousPanelRef && PreviousPanelRef->Value)
        PreviousPanelRef->Value->RebuildPanel();
}

Task<> BasePanel::CanvasGroupeFade(Ref<AlphaGroup> group, bool visible, Callback callback, bool instant,
                                   bool isIgnoreTimeScale)
{
    Tween::StopAll(group.Get());
    group->Interactable = group->BlocksRaycasts = false;
    const auto finish = [=, this] {
        group->Interactable = group->BlocksRaycasts = visible;
        if (callback)
            callback();
        // Comes last, so the callback still finds the panel active.
        if (!visible)
            Owner().SetActive(false);
    };

    if (visible)
    {
        Owner().SetActive(true);
        co_await (isIgnoreTimeScale ? RealDelay(Moment) : Delay(Moment));
        // The group may be destroyed during the wait; the task then ends without calling back.
        if (!group)
            co_return;
    }

    if (instant)
    {
        // Only the fade is skipped: an instant show has still waited the moment above.
        group->Alpha = _panelData->AlphaFor(visible);
        finish();
        co_return;
    }
    co_await Tweens::Fade(*group, _panelData->AlphaFor(visible), _panelData->TimeFor(visible))
        .SetRealTime(isIgnoreTimeScale)
        .OnComplete(finish);
}

void BasePanel::RendererGroupeFade(Ref<RendererGroup> group, bool visible, bool instant)
{
    group->Fade(visible, instant);
}

Task<> BasePanel::TransformSlide(Ref<SceneObject> tr, bool visible, Callback callback, bool instant)
{
    Tween::StopAll(tr.Get());
    Vector3 target = tr->LocalPosition();
    // Only y is replaced, so the slide keeps the object's other coordinates.
    target.y = _panelData->PositionFor(visible);
    if (!instant)
        return Tweens::MoveLocal(*tr, target, _panelData->TimeFor(visible)).OnComplete(std::move(callback));

    tr->SetLocalPosition(target);
    if (callback)
        callback();
    return {};
}
}
