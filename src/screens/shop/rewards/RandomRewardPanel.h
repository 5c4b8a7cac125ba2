#pragma once

#include "engine/assets/Template.h"
#include "screens/shop/rewards/RewardCarousel.h"
#include "ui/localization/Localization.h"
#include "ui/navigation/NavigationData.h"

namespace GameEngine
{
class CurrencyItem;
}

namespace Game
{
class CommonTimerShortCutData;
class CostCustomButton;
struct CommonAnswerLocalData;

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
