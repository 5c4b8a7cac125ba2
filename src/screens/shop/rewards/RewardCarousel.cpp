/*
 * Fills, moves and wraps one prize of a turning carousel. The limits from SetMovingData must be in
 * place before the first Move, because its arrival ends in a check of the position against them,
 * and an item past the end jumps back to its start limit. The slide and the change of scale are
 * separate tweens with the same duration and ease, so they run in step.
 */
#include "screens/shop/rewards/RewardCarousel.h"

#include "data-assets/visuals/MetaVisualIds.h"
#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "model/meta/inventory/CurrencyPrototype.h"
#include "utility/text/Format.h"

#include <cmath>

namespace Game
{
using GameEngine::CurrencyPrototype;

DESCRIBE(RewardCarouselData)
{
    BASE(WindowedDataAsset);
    FIELDS(centerElementScale, carouselIndent, carouselStepDuration, carouselTimerPeriod, fault, ease);
}

DESCRIBE(CarouselItem)
{
    BASE(Engine::Component);
    FIELDS(rewardImage, amountText, carouselData, _fragmentsMark);
}

void CarouselItem::SetMovingData(float startLimit, float destLimit, bool isScale)
{
    _startLimitX = startLimit;
    _destLimitX = destLimit;
    if (isScale)
        SetScale(carouselData->centerElementScale);
}

void CarouselItem::SetScale(float scale)
{
    Owner().SetLocalScale(Engine::Vector3(scale));
}

void CarouselItem::SetData(const CurrencyPrototype& currencyPrototype, int amount)
{
    const auto* visual = VisualIdExtensions::Get<CurrencyVisualIdWrapper>(currencyPrototype.VisualId);
    // Without a visual for the currency the image is hidden, while the amount is still written.
    rewardImage->Sprite = visual ? visual->RewardSprite : nullptr;
    rewardImage->SetEnabled(visual != nullptr);
    amountText->Text = Utility::Format("×{0}", amount);
    if (_fragmentsMark)
        _fragmentsMark->SetActive(currencyPrototype.IsFragments);
}

void CarouselItem::Move(Engine::Vector3 dest, bool isScale, std::function<void()> callback)
{
    const RewardCarouselData& data = *carouselData;
    Engine::Tweens::MoveLocal(Owner(), dest, data.carouselStepDuration)
        .SetEase(data.ease)
        .OnComplete([this, callback = std::move(callback)] {
            if (callback)
                callback();
            CheckAndRestartPosition();
        });
    // The current scale, not a stored flag, tells whether the item stands enlarged, and that wins
    // over `isScale`: at 1.5 it goes back to 1, and at 1 it grows only if `isScale` is set.
    const bool enlarged = std::abs(Owner().LocalScale().x - 1) > 1e-5f;
    if (enlarged || isScale)
        Engine::Tweens::Scale(Owner(), enlarged ? 1 : data.centerElementScale, data.carouselStepDuration)
            .SetEase(data.ease);
}

void CarouselItem::CheckAndRestartPosition()
{
    if (CheckLimitDestination())
        ReplaceReturn();
}

bool CarouselItem::CheckLimitDestination() const
{
    // With a destination limit of -300 and a fault of 10 the bound is 310: an item at -300 stays,
    // one at -400 goes round.
    return std::abs(Owner().LocalPosition().x) >= std::abs(_destLimitX - carouselData->fault);
}

void CarouselItem::ReplaceReturn()
{
    const Engine::Vector3 place = Owner().LocalPosition();
    Owner().SetLocalPosition({_startLimitX, place.y, place.z});
}
}
