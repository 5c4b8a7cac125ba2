/*
 * Shows a chest's state on the map and turns taps into sounds, hints, a dialog or calls to the map
 * panel. Init, ReInit and user updates all lead to UpdateSupportState, which blanks the view,
 * waits a moment, computes the state anew and switches on the parts that belong to it. An open
 * chest gets a row of key icons and a pulse; once the state moves on to collecting keys, those
 * icons fly to their level pins and are then destroyed. The node state holds the computed info,
 * which taps refresh as well.
 */
#include "screens/map/nodes/SupportPlace.h"

#include "app/session/Login.h"
#include "data-assets/audio/AudioRef.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"
#include "engine/input/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "model/meta/profile/User.h"
#include "screens/map/MapPanel.h"
#include "screens/map/MapPanelData.h"
#include "screens/map/nodes/LevelButton.h"
#include "screens/map/nodes/SpriteProgressBar.h"
#include "screens/map/SupportPlaceOpenModalPanel.h"
#include "ui/animation/RendererGroup.h"

namespace Game
{
using namespace Engine;
using GameEngine::SupportPlaceStateInfo;
using enum GameEngine::SupportPlaceState;

DESCRIBE(SupportPlace)
{
    BASE(PulsingMapNode);
    FIELDS(_spOpenPanelPanelRef, _defaultSprite, _boxReadySprite, _lockRenderer, _boxRenderer);
    FIELDS(_keyProgressBar, _timeProgressBar, _rewardReadyTap, _openTap, _openingTap, hintLocalData);
    FIELDS(_keypTemplate, _keysTr, temporaryIconStartSortingOrder, keyIconShift, temporaryIconMovingTime);
}

void SupportPlace::Wake()
{
    PulsingMapNode::Wake();
    ResetState();
}

void SupportPlace::Init(Game::MapPanel& panel, MapTree::SupportPlaceNode& node, StatePtr nodeState)
{
    // _node has to be set before UpdateSupportState, which reads the number of keys from it.
    _isItemFlying = false;
    BaseMapNode::Init(panel, node, std::move(nodeState), "SP");
    _node = &node;
    UpdateSupportState();
}

void SupportPlace::ReInit(StatePtr nodeState)
{
    BaseMapNode::ReInit(std::move(nodeState));
    UpdateSupportState();
}

void SupportPlace::OnUserUpdate(const GameEngine::UserUpdateEventArgs& e)
{
    if (!NodeState || !e.User)
        return;
    // The stored info takes in the changed user first, so that the redraw below starts from it.
    NodeState->SupportPlaceStateInfo.OnUserChanged(*e.User);
    UpdateSupportState();
}

void SupportPlace::SetInteractable(bool interactable)
{
    _collider->SetEnabled(interactable);
}

SupportPlaceStateInfo SupportPlace::Info() const
{
    return NodeState ? NodeState->SupportPlaceStateInfo : SupportPlaceStateInfo();
}

SupportPlaceStateInfo SupportPlace::UpdateInfo()
{
    // Nobody is signed in while the game restarts.
    if (State() != Unknown && Login::User)
        NodeState->SupportPlaceStateInfo.Update(*Login::User);
    return Info();
}

void SupportPlace::ResetState()
{
    // The pulse and the row of keys are left alone here. They outlast a redraw, and ResetHighlight
    // is what ends them.
    _temporaryIconSortOrder = temporaryIconStartSortingOrder;
    _lockRenderer->SetEnabled(false);
    _boxRenderer->Sprite = _defaultSprite;
    _boxRenderer->SetEnabled(false);
    _keyProgressBar->Owner().SetActive(false);
    _timeProgressBar->Owner().SetActive(false);
}

Task<> SupportPlace::UpdateSupportState()
{
    ResetState();
    co_await Delay(0.001f);
    // The node may have been destroyed during the wait, and everything below touches its parts.
    if (IsDestroyed())
        co_return;

    // Read after the wait, so that the view is drawn from the state as it is now and not as it was
    // when the call was made.
    const SupportPlaceStateInfo info = UpdateInfo();
    switch (info.State)
    {
    case Locked:
        _boxRenderer->SetEnabled(true);
        _lockRenderer->SetEnabled(true);
        break;
    case Opening:
        _timeProgressBar->Owner().SetActive(true);
        _timeProgressBar->SetProgressValue(info.RemainingTime, info.TotalTime);
        break;
    case Open:
        _boxRenderer->SetEnabled(true);
        // Each update of an open chest comes through here again; without this check every one
        // would add another row of keys.
        if (!isHighlight)
        {
            CreateKeyIcons(_node->KeysCount);
            StartHighlight();
        }
        break;
    case CollectingKeys:
        _boxRenderer->SetEnabled(true);
        _keyProgressBar->Owner().SetActive(true);
        _keyProgressBar->SetProgressValue(info.CollectedKeys, info.TotalKeys, "");
        // The row made while the chest was open is used up here. Later updates in this state find
        // no icons and return from the flight at once.
        co_await HandOutKeys(info);
        break;
    case RewardReady:
        _boxRenderer->Sprite = _boxReadySprite;
        _boxRenderer->SetEnabled(true);
        break;
    case Unknown:
    case Unlocked: break;
    }
}

// The pins learn of their keys only after the flight, so that none shows a key that is still on its way.
Task<> SupportPlace::HandOutKeys(SupportPlaceStateInfo info)
{
    _isItemFlying = true;
    co_await RunKeyFlaying(std::move(info));
    _isItemFlying = false;
    if (IsDestroyed())
        co_return;

    if (MapPanel->IsNeedUpdate() && Login::User)
        MapPanel->NodesReinit();
    // This override also destroys the icons, so it has to wait until the flight is over.
    ResetHighlight();
}

Task<> SupportPlace::RunKeyFlaying(SupportPlaceStateInfo info)
{
    // There is no row of keys if the chest was opened before the map was.
    if (_keyIcons.empty())
        co_return;

    const auto& keys = info.SupportPlaceProgress->LevelKeys;
    // The progress and the row may differ in length, so the shorter one sets the limit: 3 keys and
    // 2 icons make 2 flights.
    for (std::size_t i = 0; i < std::min(keys.size(), _keyIcons.size()); ++i)
    {
        MapTree::BaseNode* node = nullptr;
        BaseMapNode* view = nullptr;
        MapPanel->TryFindNode(keys[i].LevelNodeGuid, node, view);
        const Ref<LevelButton> pin = dynamic_cast<LevelButton*>(view);
        // A key whose node has no view, or a view that is no level pin, does not fly; its icon
        // goes with the rest of the row.
        if (!pin)
            continue;

        // The pin is held as a Ref and tested again on landing, as it may be gone by then.
        Tweens::Move(_keyIcons[i]->Owner(), pin->KeyPosition(), temporaryIconMovingTime).OnComplete([pin] {
            if (pin)
                pin->UpdateSupportState();
        });
    }
    // The flights start together and last equally long, so one wait covers them all.
    co_await Delay(temporaryIconMovingTime);
}

void SupportPlace::CreateKeyIcons(int count)
{
    for (int i = 0; i < count; ++i)
    {
        SpriteRenderer& icon = _keypTemplate.Instantiate(_keysTr.Get());
        icon.Masked = true;
        icon.SortingOrder = _temporaryIconSortOrder + i;
        // Centres the row on its parent: 3 keys with a shift of 40 stand at -40, 0 and 40, and a
        // single key at 0.
        icon.Owner().SetLocalPosition({keyIconShift * i - keyIconShift * (count - 1) / 2, 0, 0});
        // The group holds the icon from here on, so DestroyTemporaryIcons has to take it out again
        // before destroying it.
        renderGroup->AddSpriteRenderer(icon);
        _keyIcons.emplace_back(icon);
    }
}

void SupportPlace::DestroyTemporaryIcons()
{
    // The list is emptied before the loop starts, so nothing called from it can find an icon that
    // is being destroyed. Tweens are stopped before their object goes, since an icon may still be
    // in flight.
    for (const Ref<SpriteRenderer>& icon : std::exchange(_keyIcons, {}))
    {
        renderGroup->RemoveSpriteRenderer(icon);
        Tween::StopAll(&icon->Owner());
        icon->Owner().Destroy();
    }
}

void SupportPlace::ResetHighlight()
{
    // The base hides the glow and restores the scale. Hiding the chest comes through here too, by
    // way of Fade, and so removes the row of keys.
    PulsingMapNode::ResetHighlight();
    DestroyTemporaryIcons();
}

void SupportPlace::OnClick()
{
    // A finger that was already down lifts after the map has begun to hide, for the hangar or another tab, and has
    // switched the chest off, or after a screen has begun to open over the map: a dialog, a request or a reward now
    // would come up over the next screen.
    if (!_collider->IsEnabled() || MapPanel->IsNavigating())
        return;
    OnCommonAnyAction({});

    // Computed anew, so that the tap acts on the chest as it is now, even if its timer has moved
    // on since it was last drawn.
    const SupportPlaceStateInfo info = UpdateInfo();
    switch (info.State)
    {
    case Locked:
        // The hint ends with the name of the node that the chest points to.
        Refuse(hintLocalData->supportPlaceLockedLocal.Value() + " " + MapPanel->NameOfNode(_node->HintNode));
        break;
    case Opening:
        _openingTap->Play();
        OfferToOpenNow(info);
        break;
    case Open:
        _openTap->Play();
        MapPanel->OpenSupportPlaceFree(info, Owner().Position());
        break;
    case CollectingKeys: Refuse(hintLocalData->supportPlaceNeedKeysLocal.Value()); break;
    case RewardReady:
        _rewardReadyTap->Play();
        MapPanel->GetReward(info, Owner().Position());
        break;
    case Unknown:
    case Unlocked: break;
    }
}

bool SupportPlace::IsOfferShown() const
{
    const auto modal = _spOpenPanelPanelRef->GetPanel<SupportPlaceOpenModalPanel>();
    // The panel may not exist yet, which counts as not shown.
    return modal && modal->Owner().IsActive();
}

void SupportPlace::OfferToOpenNow(const SupportPlaceStateInfo& info)
{
    const auto modal = _spOpenPanelPanelRef->GetPanel<SupportPlaceOpenModalPanel>();
    modal->SetPanel(info, Owner().Position());
    // The handler holds the map and not this chest, and takes the state and position from the
    // dialog, so it does not depend on this view.
    modal->AddButtonHandlers([map = MapPanel](SupportPlaceStateInfo current, Vector3 position) {
        map->OpenSupportPlaceForCrystals(std::move(current), position);
    });
}
}
