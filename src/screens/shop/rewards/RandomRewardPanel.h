#pragma once

#include "engine/assets/Template.h"
#include "engine/tween/Ease.h"
#include "ui/localization/Localization.h"
#include "ui/navigation/NavigationData.h"

namespace GameEngine
{
class CurrencyItem;
class CurrencyPrototype;
}

namespace Game
{
class CommonTimerShortCutData;
class CostCustomButton;
struct CommonAnswerLocalData;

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

// The random reward place: what can come turns on a carousel, and a draw costs an ad or, after that, crystals.
// The server picks the prize.
class RandomRewardPanel : public BasePanel
{
public:
    DESCRIBED(RandomRewardPanel);

    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    // Rebuilds it from the user's current draw.
    void UpdateState();
    void OnGetRewardClick(bool isPaid);
    void OnBackClick();

    // The steps of a refresh, of the carousel and of a draw.
    void DataUpdate();
    void ControlUpdate(const std::shared_ptr<GameEngine::CurrencyItem>& currItem);
    void TimerUpdate(const std::shared_ptr<GameEngine::CurrencyItem>& currItem);
    void UpdateWatchButtonState(bool isInteractable);
    void SetLaunchButton();
    void UpdateLaunchButton() { SetLaunchButton(); }
    CarouselItem& CreateCarouselItem(int index, float rigtLimitX, float leftLimitX);
    void CarouselRotate();
    Engine::Task<> GetRewardRoutine(bool isPaid);
    void ErrorHandler(bool displayError);
    Engine::Task<> RunErrorMessagePanel();

private:
    void Wake() override;
    void Update() override;
    void ApplyRule(RuleContext& context);

    void BuildCarousel();
    bool IsCenter(int index) const { return _isOddCount && index == _centerElementIndex; }
    // False, with the screen closed, if the ad was not watched.
    Engine::Task<bool> WatchAd();

    Engine::AssetRef<GenericPanelRef> _ref, _noResourcePanelRef;
    Engine::Ref<Engine::Button> _backButton, _getRewardButton;
    Engine::Ref<Engine::Label> _watchTimer, _hint;
    Engine::Ref<Engine::AlphaGroup> _getRewardButtonCG;
    Engine::Template<CarouselItem> _carouselItemTemplate;
    Engine::Ref<Engine::SceneObject> _carouselItemContainerTr, _watchTimerGo, _watchButtonGo;
    Engine::Ref<CostCustomButton> _boostRewardButton;
    Engine::AssetRef<CommonAnswerLocalData> _answerLocal;
    LocalizedText _errorLocal, _invalidRewardLocal;
    Engine::AssetRef<CommonTimerShortCutData> _timeShortCutData;
    float watchButtonDefaultAlpha = 1;
    float watchButtonDisableAlpha = 0;
    Engine::AssetRef<RewardCarouselData> carouselData;

    bool isActive = false; // the last refresh built a valid screen
    // Made by the first refresh; from then on the screen keeps up its controls every frame, even after an error.
    std::optional<std::vector<Engine::Ref<CarouselItem>>> _carouselList;
    ExecutionType _prevHideAction = ExecutionType::Execute;
    int _rewardBoostCost = 0;
    int _rewardCount = 0;
    // With an odd count, the prize in the middle stands enlarged.
    bool _isOddCount = false;
    int _centerElementIndex = 0;
    float _timer = 0; // until the next step
    float _step = 0;
    std::string _currGUID; // the currency of a free draw
};
}
