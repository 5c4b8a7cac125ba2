#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "utility/collections/LiveSequence.h"
#include "utility/Event.h"
#include "utility/time/FpsValue.h"

#include <algorithm>

namespace Utility::SceneKit::inline Animations
{
// One picture of a sprite animation and how long it stays.
struct AnimationFrame
{
    Engine::Lazy<Engine::Sprite> Sprite;
    float FrameLength = 0;
    Engine::Color Tint;
    float Scale = 1;
    float Rotation = 0; // carried, not applied
};

// The frames of an animation, however a designer writes them down.
class SpriteAnimationDataBase : public WindowedDataAsset
{
public:
    DESCRIBED(SpriteAnimationDataBase);

    struct FrameSource
    {
        const SpriteAnimationDataBase* Animation = nullptr;

        std::size_t Count() const
        {
            return Animation ? static_cast<std::size_t>(std::max(0, Animation->GetFrameCount())) : 0;
        }
        AnimationFrame At(std::size_t index) const { return Animation->GetFrame(static_cast<int>(index)); }
    };
    using FrameSequence = Utility::LiveSequence<FrameSource>;

    // Every frame in order. The count is read again at each step, so frames added before or during a walk are met.
    virtual FrameSequence Frames() const;
    // An index outside the animation throws.
    virtual AnimationFrame GetFrame(int i) const = 0;
    virtual int GetFrameCount() const = 0;
    virtual float GetTotalLength() const = 0;
};

// One frame per sprite, all alike in length, tint and scale.
class SpriteAnimationData : public SpriteAnimationDataBase
{
public:
    DESCRIBED(SpriteAnimationData);

    FpsValue FrameLength{0.016666668f};
    Engine::Color Tint;
    float Scale = 1;
    float Rotation = 0;
    std::vector<Engine::Lazy<Engine::Sprite>> Sprites;

    AnimationFrame GetFrame(int i) const override
    {
        return {Sprites.at(i), FrameLength.FrameTime(), Tint, Scale, Rotation};
    }
    int GetFrameCount() const override { return static_cast<int>(Sprites.size()); }
    float GetTotalLength() const override { return FrameLength.FrameTime() * static_cast<float>(Sprites.size()); }
};

enum class PlayerEventType
{
    Play = 0,
    Stop = 1,
    Pause = 2,
    Resume = 3,
    Loop = 4
};

// Shows an animation's frames on a sprite renderer, advancing at most one per frame of the game.
class SpriteAnimationPlayer : public Engine::Component
{
public:
    DESCRIBED(SpriteAnimationPlayer);

    using PlayerEvent = Utility::Event<SpriteAnimationPlayer&, PlayerEventType>;

    Engine::AssetRef<SpriteAnimationDataBase> Animation;
    bool Loop = false;
    bool PlayOnWake = false;
    bool DestroyOnStop = false;
    bool IgnoreTimeScale = false;
    PlayerEvent Event;

    bool IsPlaying() const { return _isPlaying; }
    bool IsPaused() const { return _isPaused; }
    // -1 before the first play, and one past the end after the last frame.
    int CurrentFrameIndex() const { return _frameIndex; }
    float CurrentFrameTime() const { return _frameTime; }
    const AnimationFrame& CurrentFrame() const { return _frame; }
    float DeltaTime() const;

    void Play(bool restart = true, bool pause = false);
    void Stop();
    void Pause() { SetPaused(true); }
    void Resume() { SetPaused(false); }

private:
    void Wake() override;
    void Update() override;
    void SetPaused(bool paused);
    void ShowFrame();

    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    bool _isPlaying = false;
    bool _isPaused = false;
    int _frameIndex = -1;
    float _frameTime = 0;
    AnimationFrame _frame;
};
}
