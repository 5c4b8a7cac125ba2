/*
 * Places a highlighting rectangle and makes it grow into view. SetFrame has to come before
 * FrameScale: it gives the position, size and alpha, while FrameScale touches the scale alone.
 * Hiding sets the scale to 0 and so keeps the placement.
 */
#include "tutorial/conversation/TutorialFrame.h"

#include "engine/assets/ContentFields.h"
#include "engine/widgets/Image.h"

namespace Game
{
using namespace Engine;

DESCRIBE(FrameData)
{
    BASE(PositionData);
    FIELDS(size, frameAlpha);
}

DESCRIBE(TutorialFrame)
{
    BASE(Component);
    FIELDS(_frameImage, _frameTr, _frameAnimItem);
}

void TutorialFrame::SwitchActive(bool isActive)
{
    _frameTr->Owner().SetLocalScale(Vector3(isActive ? 1 : 0));
}

void TutorialFrame::SetFrame(const FrameData& data)
{
    _frameImage->Color.A = data.frameAlpha;
    _frameTr->Owner().SetLocalPosition(data.position);
    _frameTr->SetSizeDelta(data.size);
}

Task<> TutorialFrame::FrameScale()
{
    return FrameStepScale({.scaleUpDuration = 0.3f, .finScale = Vector3(1)}, CancellationToken::OnDestroy(*this));
}

Task<> TutorialFrame::FrameStepScale(const SScaleAnimData& data, CancellationToken ct)
{
    return _frameAnimItem->Scale(data, data.scaleUpDuration, ct, true);
}

void TutorialFrame::AnimReset()
{
    // The scale is set last, so the frame ends hidden whatever the animation's reset leaves.
    _frameAnimItem->AnimReset();
    SwitchActive(false);
}
}
