/*
 * Keeps a level's pin in step with its node state and decides what a tap does. Init and ReInit set
 * up the whole pin through SetState, while a user update refreshes only the key and the box. A tap
 * starts the level, shows the tutorial's hint, or just plays a sound if the pin is closed.
 */
#include "screens/map/nodes/LevelButton.h"

#include "app/session/Login.h"
#include "data-assets/audio/AudioRef.h"
#include "data-assets/levels/LevelConfigWrapper.h"
#include "engine/assets/ContentFields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Tweens.h"
#include "model/meta/profile/User.h"
#include "screens/map/MapPanel.h"
#include "tutorial/TutorialManager.h"

namespace Game
{
using namespace Engine;

namespace
{
void GrowIn(SceneObject& icon, Vector3 scale, float duration)
{
    // A growth that is still running would go on writing the scale against the new one, so it is
    // stopped first.
    Tween::StopAll(&icon);
    icon.SetLocalScale(Vector3(0));
    Tweens::Scale(icon, scale, duration);
}
}

DESCRIBE(LevelButton)
{
    BASE(PulsingMapNode);
    FIELDS(_text, activeHeight, highLightHeight, activePos, highLightPos, activeMaterial);
    FIELDS(_keyRenderer, _boxRenderer, _arrowRenderer, keyScalingTime, boxScalingTime);
    FIELDS(openPinSprite, closedPinSprite, _enabledTap, hintLocalData);
}

void LevelButton::Wake()
{
    PulsingMapNode::Wake();
    for (const Ref<SpriteRenderer>& icon : {_keyRenderer, _boxRenderer, _arrowRenderer})
        icon->SetEnabled(false);
    // The scales must be read here, before GrowIn first sets them to 0, as they are the sizes to
    // which the icons grow back.
    keyIconDefaultScale = _keyRenderer->Owner().LocalScale();
    boxIconDefaultScale = _boxRenderer->Owner().LocalScale();
}

void LevelButton::Init(Game::MapPanel& panel, MapTree::LevelNode& levelNode, StatePtr nodeState)
{
    BaseMapNode::Init(panel, levelNode, std::move(nodeState), "Level");
    _levelNode = &levelNode;
    _text->Text = levelNode.Name;
    SetState();
}

void LevelButton::ReInit(StatePtr nodeState)
{
    BaseMapNode::ReInit(std::move(nodeState));
    SetState();
}

void LevelButton::SetState()
{
    UpdateSupportState();
    if (!NodeState->Unlocked)
    {
        SetPinText(false);
        _mainRenderer->Sprite = closedPinSprite;
        return;
    }

    isOpen = true;
    _mainRenderer->Sprite = openPinSprite;
    _text->Effect = activeMaterial;

    const bool highlighted = NodeState->Highlighted();
    _text->Style.Size = highlighted ? highLightHeight : activeHeight;
    _text->Owner().SetLocalPosition(highlighted ? highLightPos : activePos);
    if (highlighted)
    {
        _arrowRenderer->SetEnabled(true);
        StartHighlight();
    }
}

void LevelButton::UpdateSupportState()
{
    // The view listens for user updates from the moment it is enabled, which can be before Init
    // has given it a state.
    if (!NodeState)
        return;

    _keyRenderer->SetEnabled(NodeState->HaveSupportPlaceKey);
    if (NodeState->HaveSupportPlaceKey)
        KeyIconScale();

    // The box stands for two things: a box from a support place, or the main reward of a completed
    // level that has not been received.
    const bool rewardIsLeft = NodeState->Completed && !NodeState->MainRewardReceived;
    _boxRenderer->SetEnabled(NodeState->HaveSupportPlaceLB || rewardIsLeft);
    // Only a box shown for the reward alone is put at full size here. One from a support place
    // keeps its present scale, so that BoxIconScaleUp can let it grow.
    if (rewardIsLeft && !NodeState->HaveSupportPlaceLB)
        _boxRenderer->Owner().SetLocalScale(boxIconDefaultScale);
}

void LevelButton::SetPinText(bool isActive)
{
    _text->SetEnabled(isActive);
}

void LevelButton::KeyIconScale()
{
    GrowIn(_keyRenderer->Owner(), keyIconDefaultScale, keyScalingTime);
}

void LevelButton::BoxIconScaleUp()
{
    GrowIn(_boxRenderer->Owner(), boxIconDefaultScale, boxScalingTime);
}

Vector3 LevelButton::KeyPosition() const
{
    return _keyRenderer->Owner().Position();
}

void LevelButton::ResetHighlight()
{
    _arrowRenderer->SetEnabled(false);
    PulsingMapNode::ResetHighlight();
}

void LevelButton::OnPointerEnter(const PointerEvent&)
{
    isFocus = true;
    // A closed pin stays at normal size, but the focus is still noted, because its tap has a sound
    // to play.
    Enlarge(*_visualTr, isOpen);
}

void LevelButton::OnPointerExit(const PointerEvent&)
{
    isFocus = false;
    Enlarge(*_visualTr, false);
}

void LevelButton::OnPointerUp(const PointerEvent&)
{
    // The release counts only while the pointer is over the pin, so sliding off before letting go
    // cancels the tap.
    if (isFocus)
        OnClick();
}

void LevelButton::OnClick()
{
    // The closed pin is handled first, so the tutorial is asked only about levels that could be
    // started.
    if (!isOpen)
        _disabledTap->Play();
    else if (IsAllowedByTutorial())
        Run();
    else
        ShoWHint();
}

// While it blocks levels, the tutorial allows the one that it points at, and the one that it waits to see completed.
bool LevelButton::IsAllowedByTutorial() const
{
    const TutorialManager& tutorial = *TutorialManager::Instance;
    const GameEngine::NodeGuid level = _levelNode->Unwrap()->NodeGuid();
    if (!tutorial.IsBlockingOtherLevels || level == tutorial.ActiveNeedNodeGuid)
        return true;
    // Once the user has completed that level, this exception ends and the pin answers with the
    // hint again.
    return level == tutorial.NeedCompletedNodeGuid && !Login::RequireUser().IsLevelCompleted(level);
}

void LevelButton::Run()
{
    _enabledTap->Play();
    const auto config = _levelNode->LevelConfig->GetConfig();
    // The config must carry this node's data before the panel gets it. Both flags describe the
    // state before the coming run.
    config->SetRuntimeData(_levelNode->Name, _levelNode->GUID, NodeState->Completed, NodeState->MainRewardReceived);
    MapPanel->RunLevel(_levelNode, config);
}

void LevelButton::ShoWHint()
{
    // Reached only while the tutorial blocks this level, so the hint names the one it points at.
    Refuse(hintLocalData.Value() + " " + MapPanel->NameOfNode(TutorialManager::Instance->ActiveNeedNodeGuid.Level));
}
}
