#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "ui/panels/PanelData.h"

#include <functional>

namespace Engine
{
class Image;
class Label;
}

namespace GameEngine
{
class CurrencyPrototype;
}

namespace Game
{
class RewardCarouselData : public WindowedDataAsset
{
public:
    DESCRIBED(RewardCarouselData);

    float centerElementScale = 1;
    float carouselIndent = 0; // the gap between two items
    float carouselStepDuration = 0;
    float carouselTimerPeriod = 0; // longer than a step
    float fault = 0;               // how far past the end an item must be to wrap: less than a step
    Engine::Ease ease = Engine::Ease::Default;
};

// One prize on the carousel. Stepping past the left end, it comes in again on the right.
class CarouselItem : public Engine::Component
{
public:
    DESCRIBED(CarouselItem);

    int index = 0;

    void SetMovingData(float startLimit, float destLimit, bool isScale);
    void SetScale(float scale);
    void SetData(const GameEngine::CurrencyPrototype& currencyPrototype, int amount);
    // It grows if it arrives at the centre, and shrinks back if it leaves it. `callback` runs when it has arrived,
    // before an item past the end goes round.
    void Move(Engine::Vector3 dest, bool isScale, std::function<void()> callback = {});
    // Past the left end, it goes back to the right.
    void CheckAndRestartPosition();
    bool CheckLimitDestination() const;
    void ReplaceReturn();

private:
    float _destLimitX = 0;
    float _startLimitX = 0;
    Engine::Ref<Engine::Image> rewardImage;
    Engine::Ref<Engine::Label> amountText;
    Engine::AssetRef<RewardCarouselData> carouselData;
    // Marks fragments, whose picture alone would read as the weapon itself.
    Engine::Ref<Engine::SceneObject> _fragmentsMark;
};
}
