#pragma once

#include "ui/animation/BaseAnimItem.h"

namespace Game
{
class CameraData;

// One stop of the hand, in design pixels from the middle of the screen.
struct PointerPositionData
{
    DESCRIBED(PointerPositionData);

    Engine::Vector3 position{0};
    bool isNeedClick = false;
    // It presses and stays down, as for a drag.
    bool isNeedPressDown = false;
};

class PointerData : public WindowedDataAsset
{
public:
    DESCRIBED(PointerData);

    float stepMoveDuration = 0;
    std::vector<PointerPositionData> movePositions;
};

// The hand that shows where to touch. It walks its path, vanishes, and starts again a second later, all in real time.
// It becomes visible with its first press.
class TutorialPointer : public Engine::Component
{
public:
    DESCRIBED(TutorialPointer);

    Engine::AssetRef<Game::CameraData> CameraData;

    // Runs until AnimReset. Given an object in space, the hand taps that instead of following the path, for as long as
    // the object exists.
    Engine::Task<> PointerActionCycle(const PointerData& data, Engine::Ref<Engine::SceneObject> movingObject);
    void AnimReset();
    void SwitchActive(bool isActive);

private:
    using Token = Engine::CancellationToken;

    std::vector<PointerPositionData> GetPointerPositionDataFromGO(const Engine::SceneObject& movingObject) const;
    Engine::Task<> PointerMove(std::vector<PointerPositionData> path, float stepDuration, Token token);
    Engine::Task<> Click(Token token);
    Engine::Task<> PressDown(Token token);
    Engine::Task<> PointerClick(Token token);
    Engine::Task<> PointerStepScale(const SScaleAnimData& data, Token token);
    Engine::Task<> ClickStepScale(const SScaleAnimData& data, Token token);

    Engine::Ref<Engine::SceneObject> _pointerTr;
    Engine::Ref<Engine::SceneObject> _clickTr;
    Engine::Ref<BaseAnimItem> _pointerAnimItem;
    Engine::Ref<BaseAnimItem> _pointerClickItem;
    Engine::CancellationSource _cts;
};
}
