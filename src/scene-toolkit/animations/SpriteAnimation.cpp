/*
 * Steps through an animation's frames by elapsed time and copies each one to a sprite renderer,
 * which is visible only during play. Play, Stop and the pause calls change state first and then
 * raise an event, so listeners see the new state. Update does nothing while stopped or paused.
 */
#include "scene-toolkit/animations/SpriteAnimation.h"

#include "engine/assets/ContentFields.h"
#include "engine/scene/Time.h"

namespace Utility::SceneKit::inline Animations
{
DESCRIBE(SpriteAnimationDataBase)
{
    BASE(WindowedDataAsset);
}

DESCRIBE(SpriteAnimationData)
{
    BASE(SpriteAnimationDataBase);
    FIELDS(FrameLength, Tint, Scale, Rotation, Sprites);
}

DESCRIBE(SpriteAnimationPlayer)
{
    BASE(Engine::Component);
    FIELDS(_spriteRenderer, Animation, Loop, PlayOnWake, DestroyOnStop, IgnoreTimeScale);
}

SpriteAnimationDataBase::FrameSequence SpriteAnimationDataBase::Frames() const
{
    return FrameSequence({this});
}

float SpriteAnimationPlayer::DeltaTime() const
{
    return IgnoreTimeScale ? Engine::Time::RealDelta() : Engine::Time::Delta();
}

void SpriteAnimationPlayer::Wake()
{
    _spriteRenderer->SetEnabled(false);
    if (PlayOnWake)
        Play();
}

void SpriteAnimationPlayer::Play(bool restart, bool pause)
{
    if (restart || !_isPlaying)
    {
        _frameTime = 0;
        // The index is -1 before the first play, so frame 0 is loaded then. If it is already 0,
        // that frame is still in place and need not be shown again.
        if (std::exchange(_frameIndex, 0) != 0)
            ShowFrame();
    }
    if (!std::exchange(_isPlaying, true))
    {
        _spriteRenderer->SetEnabled(true);
        Event(*this, PlayerEventType::Play);
    }
    // Runs even if already playing, so a plain Play also resumes a paused player.
    SetPaused(pause);
}

void SpriteAnimationPlayer::Stop()
{
    // Cleared before the event, so a listener that calls Stop again returns here. Destruction
    // comes last, after listeners have been told.
    if (!std::exchange(_isPlaying, false))
        return;
    _spriteRenderer->SetEnabled(false);
    Event(*this, PlayerEventType::Stop);
    if (DestroyOnStop)
        Owner().Destroy();
}

void SpriteAnimationPlayer::SetPaused(bool paused)
{
    if (std::exchange(_isPaused, paused) != paused)
        Event(*this, paused ? PlayerEventType::Pause : PlayerEventType::Resume);
}

void SpriteAnimationPlayer::Update()
{
    if (!_isPlaying || _isPaused)
        return;
    _frameTime += DeltaTime();
    if (_frameTime <= _frame.FrameLength)
        return;

    // The excess is carried over to keep the pace: 0.13 spent on a frame of 0.1 leaves 0.03 for
    // the next.
    _frameTime -= _frame.FrameLength;
    if (++_frameIndex >= Animation->GetFrameCount())
    {
        // The index stays one past the end here, which makes the next restart load frame 0.
        if (!Loop)
            return Stop();
        Event(*this, PlayerEventType::Loop);
        _frameIndex = 0;
    }
    ShowFrame();
}

void SpriteAnimationPlayer::ShowFrame()
{
    // The frame is kept as a copy, and Update reads its length from that copy until the next one
    // is shown.
    _frame = Animation->GetFrame(_frameIndex);
    _spriteRenderer->Owner().SetLocalScale(Engine::Vector3(_frame.Scale));
    _spriteRenderer->Sprite = _frame.Sprite;
    _spriteRenderer->Color = _frame.Tint;
}
}
