/*
 * Shows the outcome of a battle and takes the player on, to the map or into the same level again.
 * SetResult and ResetResult work as a pair: the first only switches on the texts and buttons of
 * the outcome, so the second, run by Init and by each hide, must have cleared the previous ones.
 * While the replay button is active, Update keeps its price and colour in step with the current
 * stamina, and Replay makes the same comparison again at the click. Both ways out also hide the
 * panel of tasks, which has its own visibility.
 */
#include "screens/shop/rewards/ResultPanel.h"

#include "app/Bootstrap.h"
#include "engine/assets/ContentFields.h"
#include "engine/render/SceneDrawer.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "model/battle/enemies/LevelConfig.h"
#include "model/meta/inventory/StaminaCurrencyItem.h"
#include "screens/hangar/LevelTargetPanel.h"
#include "screens/shop/NoResourcePanel.h"
#include "screens/UICurrencyUtils.h"
#include "ui/controls/CostCustomButton.h"
#include "ui/navigation/HudController.h"
#include "ui/navigation/NavigationManager.h"

namespace Game
{
using namespace Engine;

namespace
{
int ReplayCost()
{
    return Bootstrap::Instance->LastLevelStartInfo().StaminaCost;
}
}

DESCRIBE(ResultPanelData)
{
    BASE(PanelData);
    FIELDS(winResultText, defeatResultText, winBackColor, defeatBackColor);
}

DESCRIBE(ResultPanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _hudRef, _noResourcePanelRef, _backResultTextImage, _rewardGlowImage, _rewardLockImage, _acceptButton,
           _replayButton, _returnButton, _winText, _defeatText, _resultpanelData, _levelTargetPanel, _tasksFrame,
           _tasksFrameMargin, _tasksFrameLeast, _canvasGroup);
}

void ResultPanel::Wake()
{
    _ref->Init(this);
    Init();
    _levelTargetPanel->SetVisible(false, {}, true);
    SetVisible(false, {}, true);
}

void ResultPanel::Init()
{
    _returnButton->Clicked.Subscribe(this, &ResultPanel::ReturnMainPanel);
    _acceptButton->Clicked.Subscribe(this, &ResultPanel::GetReward);
    _replayButton->AddHandler([this] { Replay(); });
    _winText->Text = _resultpanelData->winResultText;
    _defeatText->Text = _resultpanelData->defeatResultText;
    _backResultTextImage->SetEnabled(false);
    ResetResult();
}

// Leaves the other outcome's texts and buttons alone: a win set straight over a defeat, with no
// hide between them, would show both. The images need no such care, as each is set either way.
void ResultPanel::SetResult(GameEngine::GameResultType type, const std::vector<bool>& targetResultLst)
{
    _resultType = type;
    const bool won = type == GameEngine::GameResultType::Win;
    _backResultTextImage->Color = won ? _resultpanelData->winBackColor : _resultpanelData->defeatBackColor;
    _backResultTextImage->SetEnabled(won);
    _rewardGlowImage->SetEnabled(won);
    _rewardLockImage->SetEnabled(!won);
    (won ? _winText : _defeatText)->SetEnabled(true);
    (won ? _acceptButton : _returnButton)->Owner().SetActive(true);
    if (!won)
    {
        _replayButton->SwitchActive(true);
        UpdateReplayButton();
    }
    _canvasGroup->BlocksRaycasts = true;

    if (const auto& level = Bootstrap::Instance->LastUsedLevelConfig())
    {
        _levelTargetPanel->TaskLabelsInit(level->TaskConfigs, targetResultLst);
        FitTasksFrame();
        _levelTargetPanel->SetVisible(true);
    }
}

void ResultPanel::PrefetchPictures(GameEngine::GameResultType type) const
{
    Engine::SceneDrawer::Prefetch(
        (type == GameEngine::GameResultType::Win ? _rewardGlowImage : _rewardLockImage)->Owner());
}

// The labels have just changed, so the row is laid out again before its size is read. With a
// margin of 40 and a least breadth of 400, a row of 300 gives a frame of 400 and a row of 500 one
// of 540; the height stays.
void ResultPanel::FitTasksFrame()
{
    Layout::RebuildNow(_levelTargetPanel->Owner());
    const Box& row = Utility::Require(Box::Of(&_levelTargetPanel->Owner()), "The row of tasks' box");
    const float breadth = std::max(row.Size().x + _tasksFrameMargin, _tasksFrameLeast);
    _tasksFrame->SetSize({breadth, _tasksFrame->Size().y});
}

Task<> ResultPanel::SetVisible(bool visible, Callback callback, bool instant)
{
    // Comes before the fade, so the texts and buttons go at once instead of staying usable while
    // the panel fades out.
    if (!visible)
        ResetResult();
    return CanvasGroupeFade(_canvasGroup, visible, std::move(callback), instant);
}

void ResultPanel::ResetResult()
{
    _winText->SetEnabled(false);
    _defeatText->SetEnabled(false);
    _canvasGroup->BlocksRaycasts = false;
    _acceptButton->Owner().SetActive(false);
    _returnButton->Owner().SetActive(false);
    _replayButton->SwitchActive(false);
}

void ResultPanel::Update()
{
    if (_replayButton->Owner().IsActiveSelf())
        UpdateReplayButton();
}

void ResultPanel::UpdateReplayButton()
{
    // Without a stamina item the price is hidden, and Replay counts the stamina as zero. A
    // quantity equal to the price is enough: at a price of 5, 5 can replay and 4 opens the
    // no-resource panel.
    const auto stamina = UICurrencyUtils::Stamina();
    _replayButton->SwitchActiveCostObject(stamina != nullptr);
    if (!stamina)
        return;
    _replayButton->SwitchColor(stamina->Quantity() >= ReplayCost());
    _replayButton->Set(ReplayCost(), CurrencyIcon(*stamina->Prototype()));
}

Task<> ResultPanel::Replay()
{
    if (const auto stamina = UICurrencyUtils::Stamina(); (stamina ? stamina->Quantity() : 0) < ReplayCost())
        co_return _noResourcePanelRef->GetPanel<NoResourcePanel>()->SetPanel(EProductType::ENERGY, ReplayCost());

    co_await Navigator().Navigate(this, nullptr);
    Bootstrap::Instance->RestartLastUsedLevel();
    _hudRef->Value->SetDisplay(HudDisplayType::None);
    _levelTargetPanel->Hide();
}

void ResultPanel::ReturnMainPanel()
{
    // The root ignores the request while the level is still ending, and hiding then would leave no screen at all.
    const bool wasStarted = Bootstrap::Instance->GameStarted;
    Bootstrap::Instance->ToMainMenu();
    // Hides only if this call took the game from started to not started; a click that finds it
    // already stopped hides nothing.
    if (!wasStarted || Bootstrap::Instance->GameStarted)
        return;
    SetVisible(false);
    _levelTargetPanel->Hide();
}
}
