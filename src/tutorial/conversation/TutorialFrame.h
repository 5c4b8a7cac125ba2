#pragma once

#include "ui/animation/BaseAnimItem.h"
#include "ui/Fwd.h"

namespace Game
{
// A rectangle to highlight, around `position`, in design pixels from the middle of the screen.
class FrameData : public PositionData
{
public:
    DESCRIBED(FrameData);

    Engine::Vector2 size{0};
    float frameAlpha = 0;
};

// The frame around whatever a conversation talks about. It is hidden by having no size.
class TutorialFrame : public Engine::Component
{
public:
    DESCRIBED(TutorialFrame);

    void SwitchActive(bool isActive);
    void SetFrame(const FrameData& data);
    // Grows from nothing, also while the game is paused.
    Engine::Task<> FrameScale();
    void AnimReset();

    // One scale step of the frame.
    Engine::Task<> FrameStepScale(const SScaleAnimData& data, Engine::CancellationToken ct);

private:
    Engine::Ref<Engine::Image> _frameImage;
    Engine::Ref<Engine::Box> _frameTr;
    Engine::Ref<BaseAnimItem> _frameAnimItem;
};
}
