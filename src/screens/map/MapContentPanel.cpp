/*
 * Moves the map board by drag, glide or direct shift, and works out where nodes appear in the
 * faked perspective. Init must set the vertical bounds before a shift or drag can be clamped to an
 * episode. Each frame, Update advances a glide and then passes mouse or touch input to
 * FollowPointer, which drags the board or starts a new glide. Shifts and moves end in
 * UpdateElementScale, so the nodes are rescaled for the board's new height.
 */
#include "screens/map/MapContentPanel.h"

#include "engine/assets/ContentFields.h"
#include "engine/input/Collider.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Time.h"
#include "screens/map/MapPanel.h"
#include "screens/map/MapPanelData.h"
#include "tutorial/TutorialManager.h"

namespace Game
{
using namespace Engine;

namespace
{
constexpr float SmallestScale = 0.01f;

// Unlike std::clamp, it tolerates the crossed bounds of a very short episode.
float Clamp(float value, float low, float high)
{
    // With crossed bounds, low 5 and high 3, a value of 4 gives 5 and a value of 6 gives 3.
    return value < low ? low : std::min(value, high);
}

// 0 when there is no such node.
template <class Node>
float HeightOfFirst(const std::vector<std::shared_ptr<MapTree::BaseNode>>& nodes)
{
    for (const auto& node : nodes)
        if (dynamic_cast<const Node*>(node.get()))
            return node->Pos.y;
    return 0;
}
}

DESCRIBE(MapContentPanel)
{
    BASE(Component);
    FIELDS(_touchZoneCollider, _panelData, _mapPanel, contentBoardTr, _limitShiftX, _limitShiftY, _heightCoeff, _ySize);
    FIELDS(_mouseSens, _touchSens, Interia, InteriaDeadZoneSqr);
}

void MapContentPanel::Wake()
{
    _defaultPos = contentBoardTr->LocalPosition();
    _mapHeight = std::abs(_touchZoneCollider->Bounds().Height);
    _maxX = _defaultPos.x + _limitShiftX;
    _minX = _defaultPos.x - _limitShiftX;
}

// The tutorial is made in the same scene, so it is looked up once everything has woken.
void MapContentPanel::FirstFrame()
{
    _tutorialMnager = TutorialManager::Instance;
}

void MapContentPanel::Init(const std::vector<std::shared_ptr<MapTree::BaseNode>>& nodes)
{
    contentBoardTr->SetLocalPosition(_defaultPos);

    const float margin = _mapHeight / _heightCoeff;
    // With a margin of 100, _limitShiftY 50, _ySize 20, the entry at -300 and the exit at 2000,
    // the board's y runs from -2150 to 230.
    _maxY = _limitShiftY + std::abs(std::abs(HeightOfFirst<MapTree::EntryNode>(nodes)) - margin) - _ySize;
    _minY = -std::abs(HeightOfFirst<MapTree::ExitNode>(nodes) + margin) - _limitShiftY;
    UpdateElementScale();
}

void MapContentPanel::SetInteractable(bool interactable)
{
    _touchZoneCollider->SetEnabled(interactable);
    // Drops a drag in progress, so its release starts no glide.
    _started = false;
}

void MapContentPanel::ResetPosition()
{
    contentBoardTr->SetLocalPosition(Vector3(0));
}

void MapContentPanel::ShiftPosition(float shift)
{
    ResetPosition();
    contentBoardTr->SetLocalPosition({0, Clamp(-shift, _minY, _maxY), 0});
    UpdateElementScale();
}

void MapContentPanel::UpdatePosition(float dx, float dy)
{
    const Vector3 from = contentBoardTr->LocalPosition();
    contentBoardTr->SetLocalPosition({Clamp(from.x + dx, _minX, _maxX), Clamp(from.y + dy, _minY, _maxY), from.z});
    UpdateElementScale();
}

void MapContentPanel::UpdateElementScale()
{
    _mapPanel->UpdateElementScale(contentBoardTr->LocalPosition().y);
}

MapContentPanel::Placement MapContentPanel::ContentScaleUpdate(float boardY, Vector2 position) const
{
    const float focus = _panelData->focusedCoordY;
    // This is 1 at the focus height and 0 at eye height. With focus 100, eye height 1100 and a
    // node at 600 on screen, it is 0.5: half size, and half as far from the middle.
    const float nearness = 1 - (position.y + boardY - focus) / (_panelData->eyeHeight - focus);
    return {{nearness * position.x, position.y}, std::max(nearness, SmallestScale)};
}

void MapContentPanel::Update()
{
    if (!Enabled || _tutorialMnager->CommonBlockingMap())
        return;
    if (_intertia)
        Glide();

    // The mouse goes first; touches are read only in frames without mouse button activity, and
    // then just the first touch.
    if (Input::MouseWentDown(0) || Input::MouseWentUp(0) || Input::IsMouseHeld(0))
    {
        FollowPointer(Input::MouseWentDown(0), Input::MouseWentUp(0), Input::MouseDelta() * _mouseSens);
    }
    else if (!Input::Touches().empty())
    {
        const Touch& touch = Input::Touches().front();
        const Vector2 delta = touch.Delta / Vector2(Screen::Width, Screen::Height) * _touchSens;
        FollowPointer(touch.Phase == TouchPhase::Began, !touch.IsHeld(), delta);
    }
}

void MapContentPanel::Glide()
{
    const float seconds = Time::Delta();
    UpdatePosition(seconds * _speed.x, seconds * _speed.y);
    // The exponent makes the slowdown independent of frame rate: two frames of 0.05 s leave the
    // same speed as one of 0.1 s.
    _speed *= std::pow(Interia, 10 * seconds);
    if (glm::dot(_speed, _speed) < InteriaDeadZoneSqr)
    {
        _speed = Vector2(0);
        _intertia = false;
    }
}

void MapContentPanel::FollowPointer(bool wentDown, bool wentUp, Vector2 delta)
{
    if (wentUp)
    {
        // A frame that took no time gives no speed.
        if (std::exchange(_started, false) && Time::RealDelta() > 0)
        {
            // Only the last frame's movement counts: 10 units in 0.02 s give a glide of 500 units
            // a second.
            _speed = delta / Time::RealDelta();
            _intertia = true;
        }
        return;
    }

    if (wentDown)
    {
        // A press starts afresh: a drag whose release went unseen, while the map was held still, is over.
        _started = _canStart;
        if (!_started)
            return;
    }

    if (_started)
    {
        _speed = Vector2(0);
        _intertia = false;
        UpdatePosition(delta.x, delta.y);
    }
}
}
