#pragma once

#include "engine/math/Color.h"
#include "model/battle/core/GameResultType.h"
#include "ui/panels/BasePanel.h"

namespace Game
{
class CostCustomButton;
class LevelTargetPanel;

class ResultPanelData : public PanelData
{
public:
    DESCRIBED(ResultPanelData);

    std::string winResultText;
    std::string defeatResultText;
    Engine::Color winBackColor;
    Engine::Color defeatBackColor;
};

// Shown after every battle: won or lost, the tasks with their marks, and the way on.
class ResultPanel : public BasePanel
{
public:
    DESCRIBED(ResultPanel);

    GameEngine::GameResultType ResultType() const { return _resultType; }
    // Before the navigator shows it. The list says for each task whether it was completed.
    void SetResult(GameEngine::GameResultType type, const std::vector<bool>& targetResultLst);
    // Has the emblem of that outcome read ahead, while the battle ends.
    void PrefetchPictures(GameEngine::GameResultType type) const;

    void Init() override;
    Engine::Task<> SetVisible(bool visible, Callback callback = {}, bool instant = false) override;

    // The buttons: accept after a win, return after a defeat (both go back to the map), and replay.
    void GetReward() { ReturnMainPanel(); }
    void ReturnMainPanel();
    Engine::Task<> Replay();

private:
    void Wake() override;
    void FitTasksFrame();
    void Update() override;
    void ResetResult();
    void UpdateReplayButton();

    Engine::AssetRef<ResultPanelRef> _ref;
    Engine::AssetRef<HudRef> _hudRef;
    Engine::AssetRef<GenericPanelRef> _noResourcePanelRef;
    Engine::Ref<Engine::Image> _backResultTextImage, _rewardGlowImage, _rewardLockImage;
    Engine::Ref<Engine::Button> _acceptButton, _returnButton;
    Engine::Ref<CostCustomButton> _replayButton;
    Engine::Ref<Engine::Label> _winText, _defeatText;
    Engine::AssetRef<ResultPanelData> _resultpanelData;
    Engine::Ref<LevelTargetPanel> _levelTargetPanel;
    // The frame around the tasks takes the breadth of their row, with this much to spare, and never less than the
    // least.
    Engine::Ref<Engine::Box> _tasksFrame;
    float _tasksFrameMargin = 0;
    float _tasksFrameLeast = 0;
    Engine::Ref<Engine::AlphaGroup> _canvasGroup;
    GameEngine::GameResultType _resultType{};
};
}
