#pragma once

#include "engine/assets/Template.h"
#include "model/meta/rewards/RewardReport.h"
#include "model/meta/rewards/RewardSourceContext.h"
#include "ui/panels/BasePanel.h"

namespace Engine
{
class Grid;
}

namespace GameEngine
{
class CurrencyItem;
class User;
}

namespace Game
{
class CommonTimerShortCutData;
class LootBoxAnimItem;
class RewardDisplay;
class RewardPanel;
class RewardVisualModule;

class RewardGridData : public WindowedDataAsset
{
public:
    DESCRIBED(RewardGridData);

    // As many rewards as these two make room for get the big cells; more get one more column of small ones.
    int minColumnLimit = 0;
    int rowLimit = 0;
    Engine::Vector2 x8Grid{0}; // a small cell
    Engine::Vector2 x6Grid{0}; // a big one
};

// One cell of the closing grid, which may offer to double its reward.
class RewardGridDisplay : public Engine::Component
{
public:
    DESCRIBED(RewardGridDisplay);

    GameEngine::RewardInfo RewardInfo;
    int Index = 0; // of its line in the report

    void Init(RewardPanel& rewardPanel, const RewardDisplay& rewardDisplay, int index, bool adsAvailable);
    void UpdateState(bool adsAvailable);
    void InitVisualModule(const RewardVisualModule& module);

    void OnDoubleButtonClick();

private:
    void Wake() override;

    Engine::Ref<RewardVisualModule> visualModule;
    Engine::Ref<Engine::SceneObject> _canDoubleModule;
    Engine::Ref<Engine::Button> _doubleButton;
    Engine::Ref<RewardPanel> _rewardPanel;
};

// Presents one report: a card for each reward with a tap after it, framed by the box's opening if it came from one,
// and then all of them in a grid, where single ones may be doubled for an ad. A report of one reward that cannot be
// doubled ends with its card.
class RewardPanel : public BasePanel
{
public:
    DESCRIBED(RewardPanel);

    // Done when the player has finished with the screen.
    Engine::Task<> ShowRewards(std::shared_ptr<GameEngine::User> user,
                               std::shared_ptr<GameEngine::RewardReport> rewardReport,
                               GameEngine::RewardSourceContext context);
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;
    void ResetPanel() override;

    const GameEngine::RewardInfo& GetRewardInfo(int index) const { return _rewardReport->Rewards.at(index); }
    // `pos` is where the spinner goes.
    // Once the player has chosen to collect, no more doubling starts.
    void GetDoubleReward(int index, Engine::Vector3 pos);

    // The three buttons.
    void OnContinue();
    void OnWatchAdClick();
    void OnCollectClick() { _collect = true; }

    // The steps of a show.
    void SetRewardGrid(int count);
    // The new card, or null for a reward that has none.
    RewardDisplay* ShowReward(const GameEngine::User& user, const GameEngine::RewardInfo& rewardInfo);
    Engine::Task<> PlayFirstRewardAnim(int counter, GameEngine::RewardSourceContext context);
    Engine::Task<> PlaySecondRewardAnim(GameEngine::RewardSourceContext context);
    void CheckAdsAvailable();
    void UpdateWatchButtonState();
    void UpdateGridItems();
    int GetDoubleRewardCount() const;

private:
    void Wake() override;
    void Update() override;

    Engine::Task<> ShowQueue(std::shared_ptr<GameEngine::User> user);
    Engine::Task<> WaitFor(bool& flag);
    void ClearShow();
    Engine::Task<> GetDoubleRewardRoutine(int index, Engine::Vector3 pos);
    void SetWatchButton(bool usable);

    Engine::AssetRef<GenericPanelRef> _ref;
    Engine::Ref<Engine::Button> _blockerButton, _watchAdButton, _collectButton;
    Engine::Ref<Engine::SceneObject> _rewardVisualHolder, _rewardGrid, _doubleRewardModule;
    Engine::Ref<LootBoxAnimItem> _lootBoxAnimItem;
    Engine::Ref<Engine::Label> _tapToGetRewardHint, _doubleRewardHint, _doubleRewardTimerHint, _doubleRewardTimer;
    Engine::Ref<Engine::AlphaGroup> _watchAdButtonCG;
    Engine::Template<RewardGridDisplay> _rewardGridDisplaySmallTemplate, _rewardGridDisplayBigTemplate;
    Engine::AssetRef<RewardGridData> _rewardGridData;
    Engine::Ref<Engine::Grid> _gridLayout;
    Engine::AssetRef<CommonTimerShortCutData> _timeShortCutData;
    float watchButtonDefaultAlpha = 1;
    float watchButtonDisableAlpha = 0;

    bool _collect = false;
    bool _continue = false;
    bool _running = false;
    bool _isAnimProgress = false;
    bool _isAdsAwailable = false;
    bool _isAdsTimer = false;
    Engine::Template<RewardGridDisplay> _rewardGridDisplayTemplate;
    std::shared_ptr<GameEngine::RewardReport> _rewardReport;
    std::shared_ptr<GameEngine::CurrencyItem> _doubleRewardCurrencyItem;
    std::vector<Engine::Ref<RewardGridDisplay>> _rewardGridDisplays;
};
}
