#pragma once

#include "data-assets/base/WindowedDataAsset.h"
#include "engine/text/WorldText.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Gradient.h"
#include "scene-toolkit/animations/Enabler.h"
#include "utility/collections/IndexedQueue.h"

namespace Utility::SceneKit::inline Animations
{
class FlyingTextData : public WindowedDataAsset
{
public:
    DESCRIBED(FlyingTextData);

    // The bounds that all flying texts keep within. Whoever uses them sets these.
    static inline Engine::Vector2 LeftRight{0};
    static inline Engine::Vector2 BotTop{0};

    float Time = 0;
    // These three run over the flight, from 0 to 1.
    Engine::Gradient Color;
    Engine::Curve Distance;
    Engine::Curve Scale;
    float RandomDistance = 0; // the distance is scaled by 2 to a random power within this
    float RandomAngle = 0;    // the full width of the random turn, in degrees
    float leftBoardOffset = 0, rightBoardOffset = 0, topBoardOffset = 0, bottomBoardOffset = 0;
    std::string Prefix;

    Engine::Vector3 Clamp(Engine::Vector3 v) const;
};

// A text that flies off and destroys itself. A sixth one stops the oldest.
class FlyingText : public Engine::Component
{
public:
    DESCRIBED(FlyingText);

    Engine::WiredEvent<Engine::Color> OnAlphaChanged;

    void Fly(Engine::Vector2 position, Engine::Vector2 direction, const std::string& text, bool rotate);
    void Stop();

private:
    static constexpr int _MAX = 5;
    static inline IndexedQueue<Engine::Ref<FlyingText>> _FLYING_TEXTS{_MAX};

    void Wake() override;
    void Update() override;

    Engine::Ref<Engine::WorldText> _text;
    Engine::AssetRef<FlyingTextData> _data;
    Engine::Ref<Engine::SceneObject> _tr;
    Enabler _animation;
    Engine::Vector2 _position{0};
    Engine::Vector2 _direction{0};
    bool _destroyed = false;
};
}
