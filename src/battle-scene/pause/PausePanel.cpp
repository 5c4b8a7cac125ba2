/*
 * Shows the pause panel, pauses through Bootstrap and gives the two buttons their work. Both
 * buttons end in Continue, which fades the panel out and lifts the pause; the exit button then
 * also sets the battle's result. The panel stays active all along, so its alpha and BlocksRaycasts
 * alone decide whether it is seen and takes taps.
 */
#include "battle-scene/pause/PausePanel.h"

#include "app/Bootstrap.h"
#include "engine/assets/ContentFields.h"
#include "engine/tween/Tweens.h"
#include "engine/widgets/Control.h"
#include "engine/widgets/Label.h"
#include "model/battle/core/Core.h"
#include "model/battle/enemies/Level.h"
#include "model/battle/enemies/LevelConfig.h"
#include "ui/EswitchMode.h"

namespace Game
{
using namespace Engine;

DESCRIBE(PausePanel)
{
    BASE(BasePanel);
    FIELDS(_ref, _exitButton, _continueButton, _canvasGroup, _levelTitleText, LevelTitleLocal);
}

void PausePanel::Pause()
{
    SetVisible(true, {}, false);
    // SetVisible only ever clears this, so showing the panel must turn it on here.
    _canvasGroup->BlocksRaycasts = true;
    Bootstrap::Instance->SetPause(EswitchMode::On);
    _levelTitleText->SetText(LevelTitle());
}

void PausePanel::Continue()
{
    SetVisible(false, {}, false);
    Bootstrap::Instance->SetPause(EswitchMode::Off);
}

void PausePanel::ExitMission()
{
    // The pause is lifted before the result is set, and also when there is no battle left to lose.
    Continue();
    // The button can still be tapped while it slides out after a battle.
    if (GameEngine::Core* core = Bootstrap::Instance->Core())
        core->SetGameResult(GameEngine::GameResultType::Defeat);
}

void PausePanel::PanelReset()
{
    _canvasGroup->BlocksRaycasts = false;
}

void PausePanel::Init()
{
    _exitButton->Clicked.Subscribe(this, &PausePanel::ExitMission);
    _continueButton->Clicked.Subscribe(this, &PausePanel::Continue);
    SetVisible(false, {}, true);
}

Task<> PausePanel::SetVisible(bool visible, Callback callback, bool instant)
{
    // Taps pass through as soon as hiding begins, so the buttons can't be pressed again during the
    // fade.
    if (!visible)
        PanelReset();
    Tween::StopAll(_canvasGroup.Get());

    const float alpha = visible ? 1 : 0;
    // Only the fade takes the callback; an instant change is done on return.
    if (instant)
    {
        _canvasGroup->Alpha = alpha;
        return {};
    }
    const float duration = visible ? _panelData->visibleOutTime : _panelData->visibleInTime;
    return Tweens::Fade(*_canvasGroup, alpha, duration).SetRealTime().OnComplete(std::move(callback));
}

void PausePanel::Wake()
{
    _ref->Init(this);
    Init();
}

// Empty without a configured level. With the word "Level", title "3" and guid "ab" it gives "Level
// 3", and below it "(ab)", small and half transparent.
std::string PausePanel::LevelTitle() const
{
    const GameEngine::Core* core = Bootstrap::Instance->Core();
    if (!core || !core->Level || !core->Level->Config)
        return {};
    const GameEngine::LevelConfig& level = *core->Level->Config;
    return LevelTitleLocal.Value() + " " + level.Title + "\n<#FFFFFF7F><size=20>(" + level.LevelNodeGuid + ")";
}
}
