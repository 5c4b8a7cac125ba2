/*
 * Shows the player a gesture by moving a hand along a path, pressing at the marked points and
 * starting over after a pause. The path is either written in the content or worked out from an
 * object in the scene. PointerActionCycle runs until AnimReset cancels its token, the component is
 * destroyed, or the object it follows is gone.
 */
#include "tutorial/conversation/TutorialPointer.h"

#include "battle-scene/cameras/CameraData.h"
#include "engine/assets/ContentFields.h"
#include "engine/async/Wait.h"

namespace Game
{
using namespace Engine;

namespace
{
constexpr float StepTime = 0.3f;
constexpr float PressedScale = 0.8f;
constexpr float PauseBetweenPasses = 1;
// The hand comes in from the side: for a target at (100, 50) it starts at (120, 30).
constexpr Vector2 Approach{20, -20};

SScaleAnimData Step(float from, float to, float duration = StepTime)
{
    return {.scaleUpDuration = duration, .startScale = Vector3(from), .finScale = Vector3(to)};
}
}

DESCRIBE(PointerPositionData)
{
    FIELDS(position, isNeedClick, isNeedPressDown);
}

DESCRIBE(PointerData)
{
    BASE(WindowedDataAsset);
    FIELDS(stepMoveDuration, movePositions);
}

DESCRIBE(TutorialPointer)
{
    BASE(Component);
    FIELDS(CameraData, _pointerTr, _clickTr, _pointerAnimItem, _pointerClickItem);
}

Task<> TutorialPointer::PointerActionCycle(const PointerData& data, Ref<SceneObject> movingObject)
{
    _cts = CancellationSource({Token::OnDestroy(*this)});
    const Token token = _cts.Token();
    // Decided once, at the start: later an empty reference would no longer tell an object that was
    // destroyed from one that was never given.
    const bool follows = static_cast<bool>(movingObject);

    // PointerMove takes the front of the path, so an empty one must not get past this test.
    while (!token.IsCancellationRequested() && (follows ? movingObject != nullptr : !data.movePositions.empty()))
    {
        // The object's place is read anew for each pass, so the hand keeps up with it between
        // passes but not during one.
        co_await PointerMove(follows ? GetPointerPositionDataFromGO(*movingObject) : data.movePositions,
                             data.stepMoveDuration, token);
        // A step of no duration from 0 to 0 hides the hand for the pause. The delay is given no
        // token, so a cancellation during it is noticed at the loop's test.
        co_await PointerStepScale(Step(0, 0, 0), token);
        co_await RealDelay(PauseBetweenPasses);
    }
}

void TutorialPointer::AnimReset()
{
    _cts.Cancel();
    _pointerAnimItem->AnimReset();
    _pointerClickItem->AnimReset();
}

void TutorialPointer::SwitchActive(bool isActive)
{
    _pointerTr->SetLocalScale(Vector3(isActive ? 1 : 0));
    _clickTr->SetLocalScale(Vector3(isActive ? 1 : 0));
}

std::vector<PointerPositionData> TutorialPointer::GetPointerPositionDataFromGO(const SceneObject& movingObject) const
{
    const Vector2 target = _pointerTr->Parent()->ToLocal(CameraData->Transform3DTo2DScreen(movingObject.Position()));
    return {{.position = {target + Approach, 0}}, {.position = {target, 0}, .isNeedClick = true}};
}

Task<> TutorialPointer::PointerMove(std::vector<PointerPositionData> path, float stepDuration, Token token)
{
    // The first move starts and ends at the first point, so the hand rests there for one step
    // before it travels.
    Vector3 from = path.front().position;
    for (const PointerPositionData& point : path)
    {
        co_await _pointerAnimItem->Move(point.position, stepDuration, from, token, true, Ease::Default);
        from = point.position;
        if (point.isNeedClick)
            co_await Click(token);
        if (point.isNeedPressDown)
            co_await PressDown(token);
    }
}

Task<> TutorialPointer::Click(Token token)
{
    // The hand shrinks from 1 to 0.8, the ring grows and shrinks, and the hand returns to 1: four
    // steps of 0.3, or 1.2 in all. PressDown alone leaves the hand at 0.8.
    co_await PressDown(token);
    co_await PointerStepScale(Step(PressedScale, 1), token);
}

Task<> TutorialPointer::PressDown(Token token)
{
    co_await PointerStepScale(Step(1, PressedScale), token);
    co_await PointerClick(token);
}

Task<> TutorialPointer::PointerClick(Token token)
{
    co_await ClickStepScale(Step(0, 1), token);
    co_await ClickStepScale(Step(1, 0), token);
}

// The hand...
Task<> TutorialPointer::PointerStepScale(const SScaleAnimData& data, Token token)
{
    return _pointerAnimItem->Scale(data, data.scaleUpDuration, token, true);
}

// ...and the ring around it.
Task<> TutorialPointer::ClickStepScale(const SScaleAnimData& data, Token token)
{
    return _pointerClickItem->Scale(data, data.scaleUpDuration, token, true);
}
}
